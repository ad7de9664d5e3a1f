// SPDX-License-Identifier: GPL-3.0-or-later
// The journal reader against the writer's records. Whatever the reader takes is what the writer
// writes: the plan written again from what was read is the same bytes, and the records after it
// read back the same. Moves made from the input, written by the writer's records, read back
// exactly. Anything refused names the file and a line.
#include "FuzzProperty.h"
#include "platform/PathCodec.h"
#include "rename/JournalReader.h"
#include "rename/JournalRecords.h"

#include <QByteArray>
#include <QString>
#include <cstdint>
#include <vector>

namespace {

// The path the reader is given; every refusal must begin with it followed by ", line ".
const QString kPath = QStringLiteral("/fuzz/20260131-081500-123456.journal");

// Rebuilds the plan from what was read, using the writer's records in the writer's order: head,
// pass, the optional undo-of and continues paths, each new folder, each move, then the planned
// mark. The fuzz target requires the input to begin with exactly these bytes.
QByteArray WritePlan(const JournalContents& read) {
    QByteArray out;
    AppendHeadRecord(out, read.version);
    AppendPassRecord(out, read.time.toLatin1(), static_cast<std::uint64_t>(read.plannedCount),
                     read.folder);
    if (!read.undoOf.isEmpty())
        AppendJournalPathRecord(out, "undo-of", read.undoOf);
    if (!read.continues.isEmpty())
        AppendJournalPathRecord(out, "continues", read.continues);
    for (std::size_t i = 0; i < read.newFolders.size(); ++i)
        AppendFolderRecord(out, i, read.newFolders[i].path, read.folder);
    for (std::size_t i = 0; i < read.moves.size(); ++i)
        AppendMoveRecord(out, i, read.moves[i].move, read.moves[i].crossesDevice, read.folder,
                         read.version == 1);
    // Before version 3 the plan ends with a bare planned line. From version 3 on it ends with a
    // hash of every byte written before it, so this record has to come last.
    if (read.version < 3) {
        out += "planned\n";
    } else {
        PlanHash hash;
        hash.Add(out);
        AppendPlannedRecord(out, hash.Value());
    }
    return out;
}

// Writes the records that follow the plan: for each folder, its start and then its result; for
// each move, its partial copies, copied, hide and done records; then the end, undone, continued
// and seen marks.
QByteArray WriteRecords(const JournalContents& read) {
    QByteArray out;
    for (std::size_t i = 0; i < read.newFolders.size(); ++i) {
        const NewFolderRecord& folder = read.newFolders[i];
        // A folder whose outcome is NotRecorded writes nothing. An outcome that is neither Made
        // nor NotMade writes the start record alone.
        if (folder.outcome != NewFolderRecord::Outcome::NotRecorded)
            AppendFolderStartRecord(out, i);
        if (folder.outcome == NewFolderRecord::Outcome::Made ||
            folder.outcome == NewFolderRecord::Outcome::NotMade)
            AppendFolderMadeRecord(out, i, folder.outcome == NewFolderRecord::Outcome::Made,
                                   folder.device, folder.inode, folder.birth);
    }
    for (std::size_t i = 0; i < read.moves.size(); ++i) {
        const JournalMove& move = read.moves[i];
        for (const QString& partial : move.PartialCopies())
            AppendStepPathRecord(out, kCopyRecord, i, partial);
        if (move.copyRecorded)
            AppendCopiedRecord(out, i, move.doneDevice, move.doneInode, move.doneBirth);
        if (!move.HiddenSource().isEmpty())
            AppendStepPathRecord(out, kHideRecord, i, move.HiddenSource());
        // The identity flag is true when any of the three done numbers is nonzero. With all three
        // zero, the done record is written without them.
        if (move.recordedDone)
            AppendDoneRecord(out, i, move.doneDevice || move.doneInode || move.doneBirth,
                             move.doneDevice, move.doneInode, move.doneBirth);
    }
    if (read.finished)
        AppendEndRecord(out, static_cast<std::uint64_t>(read.doneCount));
    // A value of "-" is written as the mark with an empty QString; any other value is written as
    // it is.
    if (!read.undoneBy.isEmpty())
        out += MarkRecord(kUndoneRecord, read.undoneBy == u'-' ? QString() : read.undoneBy) + '\n';
    if (!read.continuedBy.isEmpty())
        out +=
            MarkRecord(kContinuedRecord, read.continuedBy == u'-' ? QString() : read.continuedBy) +
            '\n';
    if (read.seen)
        out += QByteArray(kSeenRecord) + '\n';
    return out;
}

// Compares moves by position, field by field, including partial copies and the hidden source;
// lists of different sizes never match.
bool SameMoves(const JournalContents& a, const JournalContents& b) {
    if (a.moves.size() != b.moves.size())
        return false;
    for (std::size_t i = 0; i < a.moves.size(); ++i) {
        const JournalMove& x = a.moves[i];
        const JournalMove& y = b.moves[i];
        if (x.move.row != y.move.row || x.move.from != y.move.from || x.move.to != y.move.to ||
            x.move.device != y.move.device || x.move.inode != y.move.inode ||
            x.move.birth != y.move.birth || x.move.toTemporary != y.move.toTemporary ||
            x.crossesDevice != y.crossesDevice || x.recordedDone != y.recordedDone ||
            x.doneDevice != y.doneDevice || x.doneInode != y.doneInode ||
            x.doneBirth != y.doneBirth || x.PartialCopies() != y.PartialCopies() ||
            x.copyRecorded != y.copyRecorded || x.HiddenSource() != y.HiddenSource())
            return false;
    }
    return true;
}

// Compares new folders by position: path, outcome and the three identity numbers.
bool SameFolders(const JournalContents& a, const JournalContents& b) {
    if (a.newFolders.size() != b.newFolders.size())
        return false;
    for (std::size_t i = 0; i < a.newFolders.size(); ++i) {
        const NewFolderRecord& x = a.newFolders[i];
        const NewFolderRecord& y = b.newFolders[i];
        if (x.path != y.path || x.outcome != y.outcome || x.device != y.device ||
            x.inode != y.inode || x.birth != y.birth)
            return false;
    }
    return true;
}

// The input as bytes to draw from.
class Draw {
public:
    Draw(const std::uint8_t* data, std::size_t size) : m_data(data), m_size(size) {}
    // Returns 0 once the input runs out, so even an empty input still yields a whole journal.
    std::uint8_t Byte() { return m_at < m_size ? m_data[m_at++] : 0; }
    // Eight bytes, most significant first; for example, bytes 01 02 and then nothing give
    // 0x0102000000000000.
    std::uint64_t Number() {
        std::uint64_t value = 0;
        for (int i = 0; i < 8; ++i)
            value = value << 8 | Byte();
        return value;
    }
    // A name of file-system bytes: no '/' and no NUL inside, never empty.
    QString Name() {
        QByteArray bytes;
        // Gives 1 to 12 bytes; a byte of 25 gives 1 + 25 % 12 = 2.
        const int length = 1 + Byte() % 12;
        for (int i = 0; i < length; ++i) {
            const char c = static_cast<char>(Byte());
            bytes += c == '/' || c == '\0' ? 'n' : c;
        }
        // "." and ".." become ".n" and "..n", so a name never stands for the folder itself or its
        // parent.
        if (bytes == "." || bytes == "..")
            bytes += 'n';
        return DecodeFileName(bytes);
    }

private:
    const std::uint8_t* m_data;
    std::size_t m_size;
    std::size_t m_at = 0;
};

// Builds a journal from the input, writes it with the writer's records and requires the reader to
// give it back. This runs on every input, whether or not the raw bytes parsed.
void CheckRoundTrip(const std::uint8_t* data, std::size_t size) {
    Draw draw(data, size);
    const QString folder = QStringLiteral("/f/") + draw.Name();
    // There is always at least one move, as the main target requires of any journal the reader
    // accepts.
    const std::size_t count = 1 + draw.Byte() % 6;
    JournalContents written;
    written.version = kJournalVersion;
    written.time = QStringLiteral("2026-01-31T08:15:00.123456Z");
    written.plannedCount = static_cast<qint64>(count);
    written.folder = folder;
    if (draw.Byte() & 1)
        written.undoOf = QStringLiteral("/j/") + draw.Name();
    // A pass that makes folders writes the version that names them.
    const std::size_t folders = draw.Byte() % 4;
    if (folders > 0)
        written.version = kJournalVersionWithFolders;
    for (std::size_t i = 0; i < folders; ++i) {
        NewFolderRecord made;
        const std::uint8_t how = draw.Byte();
        // Bit 0 puts the folder inside the pass folder or under /g. Then how / 2 % 3 picks the
        // outcome: how = 5 gives inside the folder and 2, that is NotMade.
        made.path = (how & 1 ? folder : QStringLiteral("/g")) + u'/' + draw.Name();
        // A folder left about to be made ends the records, so it is not drawn here.
        constexpr NewFolderRecord::Outcome kOutcomes[] = {NewFolderRecord::Outcome::NotRecorded,
                                                          NewFolderRecord::Outcome::Made,
                                                          NewFolderRecord::Outcome::NotMade};
        made.outcome = kOutcomes[how / 2 % 3];
        // Only a made folder gets identity numbers; the others keep their defaults.
        if (made.outcome == NewFolderRecord::Outcome::Made) {
            made.device = draw.Number();
            made.inode = draw.Number();
            made.birth = static_cast<std::int64_t>(draw.Number());
        }
        written.newFolders.push_back(made);
    }
    for (std::size_t i = 0; i < count; ++i) {
        JournalMove move;
        move.move.row = static_cast<int>(draw.Byte());
        move.move.from = folder + u'/' + draw.Name();
        // Bits of where: 1 puts the target inside the folder, 2 sets toTemporary, 4 crossesDevice,
        // 8 recordedDone, and 16 draws done identity numbers. For example, 29 sets everything
        // except toTemporary.
        const std::uint8_t where = draw.Byte();
        move.move.to = (where & 1 ? folder : QStringLiteral("/g")) + u'/' + draw.Name();
        move.move.device = draw.Number();
        move.move.inode = draw.Number();
        move.move.birth = static_cast<std::int64_t>(draw.Number());
        move.move.toTemporary = where & 2;
        move.crossesDevice = where & 4;
        move.recordedDone = where & 8;
        if (move.recordedDone && move.crossesDevice && (where & 16)) {
            // The | 1 makes the device nonzero, so WriteRecords always writes these numbers with
            // the done record, and they read back as drawn.
            move.doneDevice = draw.Number() | 1;
            move.doneInode = draw.Number();
            move.doneBirth = static_cast<std::int64_t>(draw.Number());
        }
        // Matches the count the end record carries, which the reader is required to give back as
        // doneCount.
        written.doneCount += move.recordedDone ? 1 : 0;
        written.moves.push_back(move);
    }
    written.finished = draw.Byte() & 1;
    const QByteArray bytes = WritePlan(written) + WriteRecords(written);
    JournalContents read;
    QString error;
    // The writer's own output must always parse.
    FUZZ_REQUIRE(ParseJournal(bytes, kPath, read, error));
    FUZZ_REQUIRE(SameMoves(read, written) && SameFolders(read, written));
    FUZZ_REQUIRE(read.folder == written.folder && read.undoOf == written.undoOf &&
                 read.finished == written.finished && read.doneCount == written.doneCount);
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const QByteArray bytes(reinterpret_cast<const char*>(data), static_cast<qsizetype>(size));
    JournalContents read;
    QString error;
    if (ParseJournal(bytes, kPath, read, error)) {
        // Any journal accepted here has a complete plan and at least one move.
        FUZZ_REQUIRE(read.planComplete && !read.moves.empty());
        const QByteArray plan = WritePlan(read);
        // The reader accepts a plan only in exactly the form WritePlan produces from it.
        FUZZ_REQUIRE(bytes.startsWith(plan));
        JournalContents again;
        // The rewritten plan plus rewritten records must read back with the same moves, folders
        // and marks.
        FUZZ_REQUIRE(ParseJournal(plan + WriteRecords(read), kPath, again, error));
        FUZZ_REQUIRE(SameMoves(read, again) && SameFolders(read, again) &&
                     again.finished == read.finished && again.doneCount == read.doneCount &&
                     again.seen == read.seen && again.undoneBy == read.undoneBy &&
                     again.continuedBy == read.continuedBy);
        // Read for a listing, the same journal tells the same.
        JournalContents listed;
        // With the last argument false the moves come back empty, but the done count and finished
        // state must match the full read.
        FUZZ_REQUIRE(ParseJournal(bytes, kPath, listed, error, false));
        FUZZ_REQUIRE(listed.moves.empty() && listed.doneCount == read.doneCount &&
                     listed.finished == read.finished);
    } else {
        FUZZ_REQUIRE(error.startsWith(kPath + QStringLiteral(", line ")));
    }
    // Runs whatever the raw input did, so every input also exercises the writer's own round trip.
    CheckRoundTrip(data, size);
    return 0;
}
