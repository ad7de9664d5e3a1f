// SPDX-License-Identifier: GPL-3.0-or-later
#include "rename/Journal.h"

#include "platform/PathInfo.h"
#include "rename/FileIdentity.h"
#include "rename/JournalFolder.h"
#include "rename/JournalText.h"

#include <QDateTime>
#include <QDir>
#include <QHash>
#include <QPair>
#include <QTimeZone>
#include <cerrno>
#include <ctime>
#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

// Completed moves are written in groups and synced in larger ones: the pass stays fast, and
// what a crash loses is found again on disk by the undo.
constexpr std::size_t kRecordsPerWrite = 256;
constexpr std::size_t kRecordsPerSync = 8192;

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
    // one text; it is synced once whole.
    constexpr qsizetype kPieceSize = 1 << 20;
    int code = 0;
    bool written = true;
    QByteArray text;
    text.reserve(kPieceSize + 4096);
    text += "brevolium-journal 1\n";
    text += "pass " + TimeField(pass) + ' ' + Number(moves.size()) + ' ' +
            EscapePathField(CommonFolder(moves)) + '\n';
    if (!m_undoOf.isEmpty())
        text += "undo-of " + EscapePathField(m_undoOf) + '\n';
    QString lastFolder;
    std::uint64_t lastFolderDevice = 0;
    // Birth times of files sent to a temporary name, for their later move from it: that source
    // does not exist yet.
    QHash<QPair<std::uint64_t, std::uint64_t>, std::int64_t> births;
    for (std::size_t index = 0; index < moves.size(); ++index) {
        const PlannedMove& move = moves[index];
        const QPair<std::uint64_t, std::uint64_t> id(move.device, move.inode);
        // The plan has just read the identity of the files it moves; only a move planned
        // without it (an undo's) is read here.
        FileIdentity source;
        if (move.birth != 0)
            source = {true, move.device, move.inode, move.birth};
        else
            source = ReadFileIdentity(move.from);
        std::int64_t birth = 0;
        if (source.Is(move.device, move.inode, 0)) {
            birth = source.birth;
            if (move.toTemporary)
                births.insert(id, birth);
        } else {
            birth = births.value(id, 0);
        }
        // Folders of targets repeat; one look at each run of equal folders is enough.
        const QString folder = FolderOf(move.to);
        if (folder != lastFolder) {
            struct stat st {};
            lastFolder = folder;
            lastFolderDevice = lstat(EncodePath(folder).constData(), &st) == 0 ? st.st_dev : 0;
        }
        QByteArray flags;
        if (move.toTemporary)
            flags += 't';
        if (lastFolderDevice != 0 && move.device != 0 && lastFolderDevice != move.device) {
            flags += 'x';
            m_crossTargets.insert(index, move.to);
        }
        if (flags.isEmpty())
            flags = "-";
        text += "move " + Number(index) + ' ' + QByteArray::number(move.row) + ' ' +
                Number(move.device) + ' ' + Number(move.inode) + ' ' + QByteArray::number(birth) +
                ' ' + flags + ' ' + EscapePathField(move.from) + ' ' + EscapePathField(move.to) +
                '\n';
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
    m_pending += "done " + Number(index);
    const auto cross = m_crossTargets.constFind(index);
    if (cross != m_crossTargets.constEnd()) {
        const FileIdentity target = ReadFileIdentity(*cross);
        if (target.exists)
            m_pending += ' ' + Number(target.device) + ' ' + Number(target.inode) + ' ' +
                         QByteArray::number(target.birth);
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
