// SPDX-License-Identifier: GPL-3.0-or-later
#include "rename/Journal.h"

#include "list/PathParts.h"
#include "platform/PathInfo.h"
#include "rename/FileIdentity.h"
#include "rename/JournalFolder.h"
#include "rename/JournalRecords.h"
#include "rename/JournalText.h"

#include <QCoreApplication>
#include <QDateTime>
#include <QDir>
#include <QHash>
#include <QSet>
#include <QTimeZone>
#include <algorithm>
#include <cerrno>
#include <cstring>
#include <ctime>
#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

// Completed moves are written in groups and synced in larger ones: the pass stays fast (on a
// journalling file system each sync also commits every rename made so far), and what a crash
// loses is found again on disk by the undo.
constexpr std::size_t kRecordsPerWrite = 256;
constexpr std::size_t kRecordsPerSync = 16384;

QString ErrorText(int error) {
    return qt_error_string(error);
}

bool WriteAll(int fd, QByteArrayView bytes, int& error) {
    const char* data = bytes.constData();
    qsizetype left = bytes.size();
    while (left > 0) {
        const ssize_t put = write(fd, data, static_cast<size_t>(left));
        if (put < 0) {
            if (errno == EINTR)
                continue;
            error = errno;
            return false;
        }
        data += put;
        left -= put;
    }
    return true;
}

// Where the journal's last line begins: size when it ends with a line break, -1 when no line
// break is found within the longest record a pass writes.
off_t StartOfLastLine(int fd, off_t size) {
    constexpr off_t kLongestRecord = 1 << 16;
    char block[4096];
    for (off_t end = size; end > 0 && size - end < kLongestRecord;) {
        const off_t begin = std::max<off_t>(0, end - static_cast<off_t>(sizeof block));
        const ssize_t got = pread(fd, block, static_cast<size_t>(end - begin), begin);
        if (got != end - begin)
            return -1;
        for (off_t at = end; at-- > begin;)
            if (block[at - begin] == '\n')
                return at + 1;
        end = begin;
    }
    return -1;
}

// The new journal's folder entry must be on disk too, or a crash could keep its contents and
// lose its name.
int SyncFolder(const QString& folder) {
    const int fd = open(EncodePath(folder).constData(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0)
        return errno;
    const int error = fsync(fd) == 0 || errno == EINVAL ? 0 : errno;
    close(fd);
    return error;
}

QString FolderOf(const QString& path) {
    const qsizetype slash = FindLastSlash(path);
    return slash <= 0 ? QStringLiteral("/") : path.left(slash);
}

// The same without a copy.
QStringView FolderView(QStringView path) {
    const qsizetype slash = FindLastSlash(path);
    return slash <= 0 ? QStringView(u"/") : path.first(slash);
}

// Whether two folders' texts are the same, told where they are read once per move.
bool SameFolderText(QStringView a, QStringView b) {
    return a.size() == b.size() &&
           (a.isEmpty() ||
            std::memcmp(a.data(), b.data(), static_cast<size_t>(a.size()) * sizeof(QChar)) == 0);
}

// The deepest folder holding every source: the folder of the pass, for listings.
QString CommonFolder(const MoveList& moves) {
    QString common = FolderOf(moves.From(0));
    for (std::size_t index = 0; index < moves.size(); ++index) {
        const QString& from = moves.From(index);
        while (common != QStringLiteral("/") &&
               !(from.startsWith(common) && from.size() > common.size() &&
                 from[common.size()] == u'/'))
            common = FolderOf(common);
    }
    return common;
}

// The time the journal is named after, to the microsecond, in UTC.
struct PassTime {
    QDateTime time;
    int microseconds = 0;
};

PassTime Now() {
    struct timespec now {};
    clock_gettime(CLOCK_REALTIME, &now);
    PassTime pass;
    pass.time = QDateTime::fromSecsSinceEpoch(now.tv_sec, QTimeZone::utc());
    pass.microseconds = static_cast<int>(now.tv_nsec / 1000);
    return pass;
}

QByteArray TimeField(const PassTime& pass) {
    return (pass.time.toString(QStringLiteral("yyyy-MM-ddTHH:mm:ss.")) +
            QStringLiteral("%1Z").arg(pass.microseconds, 6, 10, QLatin1Char('0')))
        .toLatin1();
}

void NextMicrosecond(PassTime& pass) {
    if (++pass.microseconds == 1000000) {
        pass.microseconds = 0;
        pass.time = pass.time.addSecs(1);
    }
}

// Errors by which a file system says it has no RENAME_NOREPLACE.
bool LacksNoReplace(int error) {
    return error == EINVAL || error == ENOSYS || error == ENOTTY || error == EOPNOTSUPP;
}

// Gives the whole plan the journal's name without replacing a journal of another pass.
int PlaceWithoutReplacing(const QString& from, const QString& to) {
    const QByteArray source = EncodePath(from);
    const QByteArray target = EncodePath(to);
    if (renameat2(AT_FDCWD, source.constData(), AT_FDCWD, target.constData(), RENAME_NOREPLACE) ==
        0)
        return 0;
    if (!LacksNoReplace(errno))
        return errno;
    if (link(source.constData(), target.constData()) != 0)
        return errno;
    unlink(source.constData());
    return 0;
}

// Whether two paths in pieces view the very same texts: then they are the same path, told
// without reading them.
bool SamePieceViews(const SplitPath& a, const SplitPath& b) {
    return a.joined == b.joined && a.head.data() == b.head.data() &&
           a.head.size() == b.head.size() && a.tail.data() == b.tail.data() &&
           a.tail.size() == b.tail.size();
}

// Writes the text a path in pieces stands for into `into`, whose room is used again: a pass
// writing a million moves makes no new text for each target.
void WriteJoinedTargetInto(const SplitPath& pieces, QString& into) {
    into.resize(pieces.size());
    QChar* out = into.data();
    std::copy(pieces.head.begin(), pieces.head.end(), out);
    if (pieces.joined) {
        out += pieces.head.size();
        *out++ = u'/';
        std::copy(pieces.tail.begin(), pieces.tail.end(), out);
    }
}

} // namespace

Journal::Journal(QString folder) : m_folder(std::move(folder)) {}

Journal::~Journal() {
    CloseFile();
}

bool Journal::BeginPass(const MoveList& moves, QString& error) {
    if (moves.empty())
        return true;
    const auto fail = [&error](const QString& where, int code) {
        error = JournalRefusalText(where + QStringLiteral(": ") + ErrorText(code));
        return false;
    };
    if (!QDir().mkpath(m_folder)) {
        error = JournalRefusalText(
            m_folder + QCoreApplication::translate(
                           "Core", ": 폴더를 만들 수 없습니다 (cannot create the folder)"));
        return false;
    }
    // Journals name the user's files: the folder is the user's alone.
    chmod(EncodePath(m_folder).constData(), 0700);
    RemoveOldJournals(m_folder, QDateTime::currentDateTimeUtc(), kJournalMaxAgeDays,
                      kJournalsKept - 1);
    ClearLeftOvers(moves);

    // The plan is written under a hidden name and takes the journal's name only once it is
    // whole and on disk, so a journal without its whole plan is always a damaged one. A name
    // taken by a pass begun in the same microsecond (another process) moves this one on.
    PassTime pass = Now();
    QString partial;
    for (int attempt = 0; m_fd < 0; ++attempt) {
        partial = m_folder + u'/' + PartialJournalName(pass.time, pass.microseconds);
        m_fd = open(EncodePath(partial).constData(),
                    O_WRONLY | O_CREAT | O_EXCL | O_APPEND | O_CLOEXEC | O_NOFOLLOW, 0600);
        if (m_fd >= 0)
            break;
        if (errno != EEXIST || attempt == 1000)
            return fail(partial, errno);
        NextMicrosecond(pass);
    }
    // Held until the pass ends (or the process dies): an undo or a clean-up leaves a journal
    // alone while its pass runs.
    flock(m_fd, LOCK_EX | LOCK_NB);

    // The plan goes out in pieces as it is written, so a million moves never sit in memory as
    // one text; it is synced once whole. Each line is written into place in the piece.
    constexpr qsizetype kPieceSize = 1 << 20;
    qsizetype longest = 0;
    for (std::size_t index = 0; index < moves.size(); ++index)
        longest = std::max({longest, moves.From(index).size(), moves.ToSize(index)});
    const qsizetype recordRoom = MoveRecordBound(longest, longest);
    int code = 0;
    bool written = true;
    QByteArray text;
    PlanHash hash;
    text.reserve(kPieceSize + recordRoom + 4096);
    const QString passFolder = CommonFolder(moves);
    AppendHeadRecord(text, m_newFolders.empty() ? kJournalVersion : kJournalVersionWithFolders);
    AppendPassRecord(text, TimeField(pass), moves.size(), passFolder);
    if (!m_undoOf.isEmpty())
        AppendJournalPathRecord(text, "undo-of", m_undoOf);
    if (!m_continues.isEmpty())
        AppendJournalPathRecord(text, "continues", m_continues);
    // The folders to make come first, as they are made: before any move.
    for (std::size_t index = 0; index < m_newFolders.size(); ++index)
        AppendFolderRecord(text, index, m_newFolders[index], passFolder);
    // The moves are written straight into the room kept behind what the piece holds: a piece
    // below kPieceSize always has room for one more record.
    qsizetype used = text.size();
    text.resize(std::max(used, kPieceSize) + recordRoom);
    char* const piece = text.data();
    QString lastFolder;
    std::uint64_t lastFolderDevice = 0;
    QString to;
    for (std::size_t index = 0; index < moves.size(); ++index) {
        const QString& from = moves.From(index);
        WriteJoinedTargetInto(moves.ToPieces(index), to);
        // Folders of targets repeat; one look at each run of equal folders is enough.
        const QStringView folder = FolderView(to);
        if (!SameFolderText(folder, lastFolder)) {
            struct stat st {};
            lastFolder = folder.toString();
            lastFolderDevice = lstat(EncodePath(lastFolder).constData(), &st) == 0 ? st.st_dev : 0;
        }
        // The identity comes from the plan, read as the pass was checked against the disk.
        const PlannedMove facts = moves.Facts(index);
        const bool crosses =
            lastFolderDevice != 0 && facts.device != 0 && lastFolderDevice != facts.device;
        if (crosses)
            m_crossTargets.insert(index, to);
        used = WriteMoveRecord(piece + used, index, facts, crosses, from, to, passFolder) - piece;
        if (used >= kPieceSize) {
            hash.Add(QByteArrayView(piece, used));
            written = WriteAll(m_fd, QByteArrayView(piece, used), code);
            used = 0;
            if (!written)
                break;
        }
    }
    text.truncate(used);
    hash.Add(text);
    AppendPlannedRecord(text, hash.Value());

    // Nothing may move before the whole plan is on disk, under the journal's own name.
    if (written && WriteAll(m_fd, text, code) && fsync(m_fd) != 0)
        code = errno;
    bool placed = false;
    QString path = partial;
    for (int attempt = 0; code == 0 && !placed; ++attempt) {
        path = m_folder + u'/' + JournalFileName(pass.time, pass.microseconds);
        code = PlaceWithoutReplacing(partial, path);
        placed = code == 0;
        if (code == EEXIST && attempt < 1000) {
            code = 0;
            NextMicrosecond(pass);
        }
    }
    if (code == 0)
        code = SyncFolder(m_folder);
    if (code != 0) {
        CloseFile();
        unlink(EncodePath(placed ? path : partial).constData());
        return fail(path, code);
    }
    m_path = path;
    return true;
}

void Journal::ClearLeftOvers(const MoveList& moves) {
    struct timespec now {};
    clock_gettime(CLOCK_REALTIME, &now);
    const std::int64_t passStart = static_cast<std::int64_t>(now.tv_sec) * 1000000000 + now.tv_nsec;
    // Copies are made in the folders moved into, sources hidden in the folders moved from:
    // the folders of every target and of every source in another folder than its target.
    // Texts of their own: a folder may be cut from a target made for the look alone.
    QSet<QString> seen;
    QStringList folders;
    const auto add = [&](const QString& folder) {
        if (!seen.contains(folder)) {
            seen.insert(folder);
            if (!m_listed || !m_listed->SawNoProgramNames(folder))
                folders << folder;
        }
    };
    // A plan keeps its targets in pieces (MoveList::ToPieces): their folders are compared as
    // pieces, and made into texts only where a new folder is met.
    const auto targetFolder = [&moves](std::size_t index) {
        const SplitPath folder = moves.ToPieces(index).FolderPart();
        return folder.size() == 0 ? SplitPath::Whole(u"/") : folder;
    };
    QString last;
    SplitPath lastPieces;
    for (std::size_t index = 0; index < moves.size(); ++index) {
        const SplitPath folder = targetFolder(index);
        // The rows of a folder share its text: the same view is the same folder, unread.
        if (index > 0 && SamePieceViews(folder, lastPieces))
            continue;
        lastPieces = folder;
        if (index == 0 || !SamePath(folder, SplitPath::Whole(last))) {
            last = folder.ToString();
            add(last);
        }
    }
    for (std::size_t index = 0; index < moves.size(); ++index) {
        const QStringView from = FolderView(moves.From(index));
        if (!SamePath(SplitPath::Whole(from), targetFolder(index)))
            add(from.toString());
    }
    m_leftBehind = ClearLeftCopies(folders, m_folder, passStart);
}

void Journal::MoveDone(std::size_t index, const PlannedMove& move, std::int64_t birthAtMove) {
    if (m_fd < 0)
        return;
    const auto cross = m_crossTargets.constFind(index);
    FileIdentity target;
    if (cross != m_crossTargets.constEnd()) {
        target = ReadFileIdentity(*cross);
    } else if (move.birth == 0 && birthAtMove != 0) {
        // A rename keeps the file's identity. The birth time the plan did not record tells the
        // file at the target from a later one that takes its inode.
        target.exists = true;
        target.device = move.device;
        target.inode = move.inode;
        target.birth = birthAtMove;
    }
    AppendDoneRecord(m_pending, index, target.exists, target.device, target.inode, target.birth);
    m_pendingCross += cross != m_crossTargets.constEnd() ? 1 : 0;
    ++m_doneCount;
    if (++m_unwritten >= kRecordsPerWrite)
        WriteOut(m_unsynced + m_unwritten >= kRecordsPerSync);
}

void Journal::WriteStep(const QByteArray& record) {
    if (m_fd < 0)
        return;
    // The records of the moves before it go first, so the order stays the order of the pass.
    m_pending += record;
    WriteOut(true);
}

void Journal::CopyStarts(std::size_t index, const QString& temporary) {
    QByteArray record;
    AppendStepPathRecord(record, kCopyRecord, index, temporary);
    WriteStep(record);
}

void Journal::CopyMade(std::size_t index, std::uint64_t device, std::uint64_t inode,
                       std::int64_t birth) {
    QByteArray record;
    AppendCopiedRecord(record, index, device, inode, birth);
    WriteStep(record);
}

void Journal::SourceHides(std::size_t index, const QString& hidden) {
    QByteArray record;
    AppendStepPathRecord(record, kHideRecord, index, hidden);
    WriteStep(record);
}

void Journal::FolderStarts(std::size_t index) {
    if (m_fd < 0)
        return;
    AppendFolderStartRecord(m_pending, index);
    WriteOut(false);
}

void Journal::FolderMade(std::size_t index, bool ours, std::uint64_t device, std::uint64_t inode,
                         std::int64_t birth) {
    if (m_fd < 0)
        return;
    AppendFolderMadeRecord(m_pending, index, ours, device, inode, birth);
    WriteOut(false);
}

void Journal::FoldersReady() {
    if (m_fd >= 0 && !m_newFolders.empty())
        WriteOut(true);
}

void Journal::EndPass() {
    if (m_fd < 0)
        return;
    AppendEndRecord(m_pending, m_doneCount);
    WriteOut(true);
    CloseFile();
}

void Journal::StopPass() {
    if (m_fd < 0)
        return;
    WriteOut(true);
    CloseFile();
}

bool Journal::WriteOut(bool sync) {
    int code = 0;
    bool ok = WriteAll(m_fd, m_pending, code);
    // Emptied, its room kept for the next group of records.
    m_pending.resize(0);
    m_unsynced += m_unwritten;
    m_unwritten = 0;
    if (ok && sync && fdatasync(m_fd) != 0) {
        ok = false;
        code = errno;
    }
    if (!ok) {
        if (m_recordError.isEmpty())
            m_recordError = m_path + QStringLiteral(": ") + ErrorText(code);
        // What was not synced may be lost too: a failed write or sync says nothing of what
        // reached the disk before it.
        m_lostRecords += m_unsynced;
        m_lostCrossRecords += m_pendingCross;
    }
    if (!ok || sync) {
        m_unsynced = 0;
        m_pendingCross = 0;
    }
    return ok;
}

void Journal::CloseFile() {
    if (m_fd >= 0)
        close(m_fd);
    m_fd = -1;
}

bool AppendJournalRecord(const QString& path, const QByteArray& record, QString& error) {
    // Only a regular file takes the record; a named pipe put in its place must not block.
    const int fd =
        open(EncodePath(path).constData(), O_RDWR | O_APPEND | O_NONBLOCK | O_NOCTTY | O_CLOEXEC);
    int code = fd >= 0 ? 0 : errno;
    struct stat st {};
    if (code == 0 && fstat(fd, &st) == 0 && !S_ISREG(st.st_mode))
        code = EINVAL;
    if (code == 0) {
        // A pass killed in the middle of a line leaves its start; with a line break after it, it
        // could read as a whole record ("done 12" cut to "done 1"). That start never was a
        // record: it goes, and the mark takes its place.
        const off_t size = lseek(fd, 0, SEEK_END);
        const off_t lineStart = size > 0 ? StartOfLastLine(fd, size) : 0;
        const bool cut = lineStart < size;
        if (cut && (lineStart < 0 || ftruncate(fd, lineStart) != 0))
            code = lineStart < 0 ? EIO : errno;
        const QByteArray line = record + '\n';
        if (code == 0 && WriteAll(fd, line, code) && fdatasync(fd) != 0)
            code = errno;
    }
    if (fd >= 0)
        close(fd);
    if (code != 0)
        error = path + QStringLiteral(": ") + ErrorText(code);
    return code == 0;
}

QString Journal::UnrecordedText() const {
    if (m_recordError.isEmpty())
        return QString();
    QString text =
        QCoreApplication::translate(
            "Core", "변경 기록을 끝까지 쓰지 못했습니다 (the journal is incomplete): ") +
        m_recordError +
        //: %1 is the number of moves made whose record could not be written.
        QCoreApplication::translate("Core", "\n되돌리기는 완료된 이동 %1개의 기록 없이 디스크에서 "
                                            "찾아야 합니다 (an undo finds them on disk)")
            .arg(m_lostRecords);
    if (m_lostCrossRecords > 0)
        //: %1 is the number of those moves that went to another file system.
        text += QCoreApplication::translate(
                    "Core", "\n다른 파일 시스템으로 옮긴 %1개는 새 위치의 파일을 알 수 없어 "
                            "되돌릴 수 없습니다 (moves to another file system an undo cannot "
                            "tell)")
                    .arg(m_lostCrossRecords);
    return text;
}

QString JournalRefusalText(const QString& error) {
    return QCoreApplication::translate("Core",
                                       "변경 기록을 쓸 수 없어 아무 파일도 바꾸지 않았습니다.\n") +
           error;
}
