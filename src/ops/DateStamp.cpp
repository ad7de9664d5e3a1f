// SPDX-License-Identifier: GPL-3.0-or-later
#include "ops/DateStamp.h"

#include "ops/NamePass.h"
#include "platform/PhotoTime.h"

namespace {

// Often enough to keep a window painting, rarely enough to cost nothing beside a file read.
constexpr int kRowsPerReport = 32;

// With `behind` the text is appended to the stem, which the caller joins back before the
// extension, so it lands between stem and extension; otherwise it goes at the very front of the
// stem.
void PlaceInStem(QString& stem, const QString& text, bool behind) {
    if (behind)
        stem += text;
    else
        stem.prepend(text);
}

} // namespace

bool IsPhotoTimeChoice(int choice) {
    return choice == DATE_PHOTO_FRONT || choice == DATE_PHOTO_BEHIND;
}

bool IsDateBehindChoice(int choice) {
    return choice == DATE_MODIFIED_BEHIND || choice == DATE_PHOTO_BEHIND;
}

// Ticks become whole milliseconds rounded down, and then the 1601-to-1970 offset constant, in
// milliseconds, is subtracted to give the count that fromMSecsSinceEpoch expects.
QDateTime LocalTimeFromTicks(FileTicks ticks) {
    constexpr FileTicks kTicksPerMillisecond = kTicksPerSecond / 1000;
    FileTicks milliseconds = ticks / kTicksPerMillisecond;
    // Integer division truncates toward zero, so a negative tick count with a remainder would
    // round up. Stepping down one keeps the floor: ticks of -1 give a quotient of 0 and a
    // remainder of -1, so the result becomes -1 ms.
    if (ticks % kTicksPerMillisecond < 0)
        --milliseconds;
    return QDateTime::fromMSecsSinceEpoch(milliseconds - kSecondsFrom1601To1970 * 1000,
                                          Qt::LocalTime);
}

RowTimes ReadRowTimes(const FileList& list, bool photos, const WorkProgress& progress) {
    RowTimes result;
    const int rows = list.RowCount();
    result.times.reserve(static_cast<size_t>(rows));
    for (int row = 0; row < rows; ++row) {
        // Progress is reported only when photos are read, at rows 0, 32, 64 and so on. A false
        // answer stops the loop at once with `stopped` set and `times` holding only the rows
        // before it.
        if (photos && row % kRowsPerReport == 0 && !progress.Report(row, rows)) {
            result.stopped = true;
            return result;
        }
        const FileEntry* entry = list.ItemData(row);
        QDateTime time;
        // Folders are never opened for a photo time; they go straight to the modification-time
        // fallback.
        if (entry && photos && !entry->isDirectory)
            time = ReadPhotoTakenTime(entry->path);
        // Only a valid photo time is counted. Without one, the modification time is used only if
        // it was gathered; otherwise the time stays invalid.
        if (time.isValid())
            ++result.fromPhotos;
        else if (entry && entry->sizeAndTimesRead)
            time = LocalTimeFromTicks(entry->lastWriteTime);
        // Every row pushes a time, even an invalid one, so `times[row]` always lines up with its
        // row.
        result.times.push_back(time);
    }
    // The closing report's answer is ignored, since the work is already done.
    if (photos)
        progress.Report(rows, rows);
    return result;
}

QString PlaceDateText(const QString& name, int isDirectory, const QString& text, bool behind) {
    ProposedNameParts parts = SplitProposedName(name, isDirectory);
    PlaceInStem(parts.stem, text, behind);
    return parts.Join();
}

int InsertTimesInNames(FileList& list, const QString& format, const RowTimes& times, bool behind) {
    return RewriteEveryStem(list, [&](int row, ProposedNameParts& parts) {
        // This guards against a list that has grown past the times read, and against rows with no
        // time; returning leaves the stem as it was.
        if (row >= static_cast<int>(times.times.size()) || !times.times[size_t(row)].isValid())
            return;
        PlaceInStem(parts.stem, times.times[size_t(row)].toString(format), behind);
    });
}

NameOpResult InsertDatesInNames(FileList& list, const QString& format, int choice,
                                const WorkProgress& progress) {
    NameOpResult result;
    if (format.isEmpty())
        return result;
    // A choice index outside 0..3 matches neither predicate, so it reads modification times and
    // places them in front.
    const RowTimes times = ReadRowTimes(list, IsPhotoTimeChoice(choice), progress);
    if (times.stopped)
        return result;
    result.changed = InsertTimesInNames(list, format, times, IsDateBehindChoice(choice));
    return result;
}
