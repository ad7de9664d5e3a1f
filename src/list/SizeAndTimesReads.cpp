// SPDX-License-Identifier: GPL-3.0-or-later
#include "list/SizeAndTimesReads.h"

#include "list/Columns.h"
#include "platform/FolderLookups.h"
#include "platform/PathInfo.h"

#include <QCoreApplication>
#include <cerrno>
#include <cstring>

namespace {

// Often enough for a window to paint, rarely enough to cost nothing beside a statx each.
constexpr int kLateReadsPerReport = 256;

// Whether what the path names now is the file the row was gathered as. Rows whose identity
// was never known (0, 0) are taken as they are, as a gathering by name would take them.
bool IsGatheredFile(const FileEntry& entry, const PathInfo& info) {
    if ((entry.isDirectory != 0) != info.isDirectory)
        return false;
    if (entry.device == 0 && entry.inode == 0)
        return true;
    return entry.device == info.device && entry.inode == info.inode;
}

} // namespace

std::vector<int> RowsWithoutSizeAndTimes(const FileList& list) {
    std::vector<int> rows;
    for (int row = 0; row < list.RowCount(); ++row)
        if (!list.ItemData(row)->sizeAndTimesRead)
            rows.push_back(row);
    return rows;
}

SizeAndTimesReport ReadSizesAndTimes(FileList& list, const std::vector<int>& rows,
                                     std::uint32_t columnBits, const WorkProgress& progress) {
    SizeAndTimesReport report;
    const std::uint32_t shown = SizeAndTimeColumnBits(columnBits);
    const auto total = static_cast<qint64>(rows.size());
    FolderLookups lookups;
    FileList::Batch batch(list);
    for (size_t at = 0; at < rows.size(); ++at) {
        if (at % kLateReadsPerReport == 0 && !progress.Report(static_cast<qint64>(at), total)) {
            report.stopped = true;
            return report;
        }
        const int row = rows[at];
        FileEntry* entry = list.ItemData(row);
        if (!entry || entry->sizeAndTimesRead)
            continue;
        PathInfo info;
        if (!ReadPathInfo(entry->path, info, lookups)) {
            report.problems.push_back({row, entry->path, errno, false});
            continue;
        }
        if (!IsGatheredFile(*entry, info)) {
            report.problems.push_back({row, entry->path, 0, true});
            continue;
        }
        entry->size = info.size;
        entry->creationTime = info.creationTime;
        entry->lastWriteTime = info.lastWriteTime;
        entry->sizeAndTimesRead = true;
        ++report.read;
        for (int column = COL_SIZE; shown != 0 && column <= COL_CREATED; ++column)
            if (IsBitSet(shown, column))
                list.SetText(row, column, OptionalColumnText(*entry, column));
    }
    progress.Report(total, total);
    return report;
}

SizeAndTimesReport ReadMissingSizesAndTimes(FileList& list, std::uint32_t columnBits,
                                            const WorkProgress& progress) {
    return ReadSizesAndTimes(list, RowsWithoutSizeAndTimes(list), columnBits, progress);
}

QString SizeAndTimesProblemReason(const SizeAndTimesProblem& problem) {
    const QString reason =
        problem.replaced ? QCoreApplication::translate("Core", "다른 파일이 그 자리에 있습니다")
                         : QString::fromLocal8Bit(std::strerror(problem.errnum));
    return QCoreApplication::translate("Core", "크기와 시각을 읽지 못했습니다 (not read): ") +
           reason;
}

QString SizeAndTimesProblemText(const SizeAndTimesProblem& problem) {
    return problem.path + QStringLiteral(": ") + SizeAndTimesProblemReason(problem);
}

QString SizeAndTimesProblemsMessage(const std::vector<SizeAndTimesProblem>& problems) {
    // A message box is no place for thousands of lines: the first ones, then the count.
    constexpr size_t kShownProblems = 10;
    //: %1 is the number of rows whose size and times could not be read; one line per row
    //: follows.
    QString text =
        QCoreApplication::translate(
            "Core", "크기와 시각을 읽지 못한 항목이 %1개 있습니다. 그 칸은 비워 둡니다.\n")
            .arg(problems.size());
    for (size_t at = 0; at < problems.size() && at < kShownProblems; ++at)
        text += u'\n' + SizeAndTimesProblemText(problems[at]);
    if (problems.size() > kShownProblems)
        text += QStringLiteral(u"\n...");
    return text;
}
