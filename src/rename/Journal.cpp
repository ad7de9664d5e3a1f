// SPDX-License-Identifier: GPL-3.0-or-later
#include "rename/Journal.h"

#include "platform/PathInfo.h"
#include "rename/FileIdentity.h"
#include "rename/JournalFolder.h"
#include "rename/JournalText.h"

#include <QDateTime>
#include <QDir>
#include <QHash>
#include <QTimeZone>
#include <algorithm>
#include <cerrno>
#include <charconv>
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

bool WriteAll(int fd, const QByteArray& bytes, int& error) {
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
    const qsizetype slash = path.lastIndexOf(u'/');
    return slash <= 0 ? QStringLiteral("/") : path.left(slash);
}

// The same without a copy.
QStringView FolderView(const QString& path) {
    const qsizetype slash = path.lastIndexOf(u'/');
    return slash <= 0 ? QStringView(u"/") : QStringView(path).left(slash);
}

// The deepest folder holding every source: the folder of the pass, for listings.
QString CommonFolder(const std::vector<PlannedMove>& moves) {
    QString common = FolderOf(moves.front().from);
    for (const PlannedMove& move : moves) {
        const QString& from = move.from;
        while (common != QStringLiteral("/") &&
               !(from.startsWith(common) && from.size() > common.size() &&
                 from[common.size()] == u'/'))
            common = FolderOf(common);
    }
    return common;
}

QByteArray Number(std::uint64_t value) {
    return QByteArray::number(static_cast<qulonglong>(value));
}

// A number and the space before it, appended without a temporary: the plan of a large pass
// holds several on each of its lines.
template <typename Integer> void AppendField(QByteArray& out, Integer value) {
    char digits[24];
    digits[0] = ' ';
    const auto end = std::to_chars(digits + 1, digits + sizeof digits, value).ptr;
    out.append(digits, end - digits);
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

} // namespace

Journal::Journal(QString folder) : m_folder(std::move(folder)) {}

Journal::~Journal() {
    CloseFile();
}

bool Journal::BeginPass(const std::vector<PlannedMove>& moves, QString& error) {
    if (moves.empty())
        return true;
    const auto fail = [&error](const QString& where, int code) {
        error = JournalRefusalText(where + QStringLiteral(": ") + ErrorText(code));
        return false;
    };
    if (!QDir().mkpath(m_folder)) {
        error = JournalRefusalText(
            m_folder + QStringLiteral(": 폴더를 만들 수 없습니다 (cannot create the folder)"));
        return false;
    }
    chmod(EncodePath(m_folder).constData(), 0700);
    RemoveOldJournals(m_folder, QDateTime::currentDateTimeUtc(), kJournalMaxAgeDays,
                      kJournalsKept - 1);

    // A name taken by a pass begun in the same microsecond (another process) moves this one on.
    PassTime pass = Now();
    for (int attempt = 0; m_fd < 0; ++attempt) {
        m_path = QDir(m_folder).filePath(JournalFileName(pass.time, pass.microseconds));
        m_fd = open(EncodePath(m_path).constData(),
                    O_WRONLY | O_CREAT | O_EXCL | O_APPEND | O_CLOEXEC, 0600);
        if (m_fd >= 0)
            break;
        if (errno != EEXIST || attempt == 1000) {
            const int code = errno;
            const QString path = m_path;
            m_path.clear();
            return fail(path, code);
        }
        if (++pass.microseconds == 1000000) {
            pass.microseconds = 0;
            pass.time = pass.time.addSecs(1);
        }
    }
    // Held until the pass ends (or the process dies): an undo or a clean-up leaves a journal
    // alone while its pass runs.
    flock(m_fd, LOCK_EX | LOCK_NB);

    // The plan goes out in pieces as it is written, so a million moves never sit in memory as
    // one text; it is synced once whole. Each line is written into place in the piece.
    constexpr qsizetype kPieceSize = 1 << 20;
    qsizetype longest = 0;
    for (const PlannedMove& move : moves)
        longest = std::max({longest, move.from.size(), move.to.size()});
    int code = 0;
    bool written = true;
    QByteArray text;
    text.reserve(kPieceSize + 16 * longest + 4096);
    const QString passFolder = CommonFolder(moves);
    text += "brevolium-journal 2\n";
    text += "pass " + TimeField(pass) + ' ' + Number(moves.size()) + ' ' +
            EscapePathField(passFolder) + '\n';
    if (!m_undoOf.isEmpty())
        text += "undo-of " + EscapePathField(m_undoOf) + '\n';
    QString lastFolder;
    std::uint64_t lastFolderDevice = 0;
    for (std::size_t index = 0; index < moves.size(); ++index) {
        const PlannedMove& move = moves[index];
        // Folders of targets repeat; one look at each run of equal folders is enough.
        const QStringView folder = FolderView(move.to);
        if (folder != lastFolder) {
            struct stat st {};
            lastFolder = folder.toString();
            lastFolderDevice = lstat(EncodePath(lastFolder).constData(), &st) == 0 ? st.st_dev : 0;
        }
        const bool crosses =
            lastFolderDevice != 0 && move.device != 0 && lastFolderDevice != move.device;
        if (crosses)
            m_crossTargets.insert(index, move.to);
        // The identity comes from the plan, read as the pass was checked against the disk.
        text += "move";
        AppendField(text, index);
        AppendField(text, move.row);
        AppendField(text, move.device);
        AppendField(text, move.inode);
        AppendField(text, move.birth);
        text += move.toTemporary ? (crosses ? " tx " : " t ") : (crosses ? " x " : " - ");
        AppendMovePathField(text, move.from, passFolder);
        text += ' ';
        AppendMovePathField(text, move.to, passFolder);
        text += '\n';
        if (text.size() >= kPieceSize) {
            written = WriteAll(m_fd, text, code);
            if (!written)
                break;
            text.resize(0);
        }
    }
    text += "planned\n";

    // Nothing may move before the whole plan is on disk.
    if (written && WriteAll(m_fd, text, code) && fsync(m_fd) != 0)
        code = errno;
    if (code == 0)
        code = SyncFolder(m_folder);
    if (code != 0) {
        const QString path = m_path;
        CloseFile();
        unlink(EncodePath(path).constData());
        m_path.clear();
        return fail(path, code);
    }
    return true;
}

void Journal::MoveDone(std::size_t index) {
    if (m_fd < 0)
        return;
    m_pending += "done";
    AppendField(m_pending, index);
    const auto cross = m_crossTargets.constFind(index);
    if (cross != m_crossTargets.constEnd()) {
        const FileIdentity target = ReadFileIdentity(*cross);
        if (target.exists) {
            AppendField(m_pending, target.device);
            AppendField(m_pending, target.inode);
            AppendField(m_pending, target.birth);
        }
    }
    m_pending += '\n';
    ++m_doneCount;
    if (++m_unwritten >= kRecordsPerWrite)
        WriteOut(m_unsynced + m_unwritten >= kRecordsPerSync);
}

void Journal::EndPass() {
    if (m_fd < 0)
        return;
    m_pending += "end " + Number(m_doneCount) + '\n';
    WriteOut(true);
    CloseFile();
}

bool Journal::WriteOut(bool sync) {
    int code = 0;
    bool ok = WriteAll(m_fd, m_pending, code);
    m_pending.clear();
    m_unsynced += m_unwritten;
    m_unwritten = 0;
    if (ok && sync) {
        ok = fdatasync(m_fd) == 0;
        code = errno;
        m_unsynced = 0;
    }
    if (!ok && m_recordError.isEmpty())
        m_recordError = m_path + QStringLiteral(": ") + ErrorText(code);
    return ok;
}

void Journal::CloseFile() {
    if (m_fd >= 0)
        close(m_fd);
    m_fd = -1;
}

bool AppendJournalRecord(const QString& path, const QByteArray& record, QString& error) {
    const int fd = open(EncodePath(path).constData(), O_RDWR | O_APPEND | O_CLOEXEC);
    int code = fd >= 0 ? 0 : errno;
    if (code == 0) {
        // A pass killed in the middle of a line leaves it unfinished; the record starts afresh.
        const off_t size = lseek(fd, 0, SEEK_END);
        char last = '\n';
        if (size > 0 && pread(fd, &last, 1, size - 1) != 1)
            last = '\n';
        const QByteArray line = (last == '\n' ? QByteArray() : QByteArray("\n")) + record + '\n';
        if (WriteAll(fd, line, code) && fdatasync(fd) != 0)
            code = errno;
    }
    if (fd >= 0)
        close(fd);
    if (code != 0)
        error = path + QStringLiteral(": ") + ErrorText(code);
    return code == 0;
}

QString JournalRefusalText(const QString& error) {
    return QStringLiteral("변경 기록을 쓸 수 없어 아무 파일도 바꾸지 않았습니다.\n") + error;
}
