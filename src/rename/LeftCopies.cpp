// SPDX-License-Identifier: GPL-3.0-or-later
#include "rename/LeftCopies.h"

#include "platform/FileMove.h"
#include "platform/PathCodec.h"
#include "platform/PathInfo.h"
#include "rename/JournalFolder.h"
#include "rename/JournalReader.h"

#include <QCoreApplication>
#include <QSet>
#include <cerrno>
#include <csignal>
#include <cstring>
#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

// The process id at the end of a name the program made: prefix, lowercase hex, '-', digits.
// 0 when the name is not of that form.
pid_t MakerOf(const char* name, std::size_t prefixLength) {
    const char* at = name + prefixLength;
    const char* hexStart = at;
    while ((*at >= '0' && *at <= '9') || (*at >= 'a' && *at <= 'f'))
        ++at;
    if (at == hexStart || at - hexStart > 16 || *at != '-')
        return 0;
    const char* digits = ++at;
    long long pid = 0;
    for (; *at >= '0' && *at <= '9' && at - digits < 10; ++at)
        pid = pid * 10 + (*at - '0');
    if (at == digits || *at != '\0' || (digits[0] == '0' && at - digits > 1) || pid <= 0 ||
        pid > INT32_MAX)
        return 0;
    return static_cast<pid_t>(pid);
}

// A file changed this close to the start of the pass may be one a pass elsewhere (another
// machine on a shared folder) is making now; file systems also stamp times with a coarser clock
// than the one the pass reads.
constexpr std::int64_t kQuietNs = std::int64_t{2} * 1000000000;

bool IsRunning(pid_t pid) {
    return pid == getpid() || kill(pid, 0) == 0 || errno != ESRCH;
}

std::int64_t ChangeTime(const struct stat& st) {
    return static_cast<std::int64_t>(st.st_ctim.tv_sec) * 1000000000 + st.st_ctim.tv_nsec;
}

struct Candidate {
    QString path;
    QByteArray name;
    int folder = -1; // index into the open folders
    dev_t device = 0;
    ino_t inode = 0;
};

// Partial copies named by journals of passes that did not end and were not undone; false when
// a journal could not be read (it may name any of them).
bool CopiesStillNeeded(const QString& journalFolder, QSet<QString>& needed) {
    for (const QString& path : ListJournals(journalFolder)) {
        JournalContents listing;
        QString error;
        if (!ReadJournal(path, listing, error, false))
            return false;
        if (!listing.planComplete || listing.finished || !listing.undoneBy.isEmpty() ||
            !listing.continuedBy.isEmpty())
            continue;
        JournalContents contents;
        if (!ReadJournal(path, contents, error))
            return false;
        for (const JournalMove& move : contents.moves)
            for (const QString& copy : move.PartialCopies())
                needed.insert(copy);
    }
    return true;
}

} // namespace

LeftOvers ClearLeftCopies(const QStringList& folders, const QString& journalFolder,
                          std::int64_t passStart) {
    LeftOvers found;
    std::vector<Candidate> candidates;
    std::vector<int> open;
    const std::size_t copyPrefix = std::strlen(kPartialCopyPrefix);
    const std::size_t sourcePrefix = std::strlen(kMovedSourcePrefix);
    const uid_t user = geteuid();
    for (const QString& folder : folders) {
        const QByteArray bytes = EncodePath(folder.isEmpty() ? QStringLiteral("/") : folder);
        const int fd = ::open(bytes.constData(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
        if (fd < 0)
            continue;
        const int listing = dup(fd);
        DIR* dir = listing >= 0 ? fdopendir(listing) : nullptr;
        if (!dir) {
            if (listing >= 0)
                close(listing);
            close(fd);
            continue;
        }
        bool kept = false;
        while (const dirent* entry = readdir(dir)) {
            const char* name = entry->d_name;
            if (name[0] != '.' || std::strncmp(name, ".brevolium-", 11) != 0)
                continue;
            const QString path =
                (folder.isEmpty() ? QString() : folder) + u'/' + DecodeFileName(name);
            if (std::strncmp(name, kMovedSourcePrefix, sourcePrefix) == 0) {
                found.hiddenSources << path;
                continue;
            }
            if (std::strncmp(name, kPartialCopyPrefix, copyPrefix) != 0)
                continue;
            const pid_t maker = MakerOf(name, copyPrefix);
            struct stat st {};
            if (maker == 0 || IsRunning(maker) ||
                fstatat(fd, name, &st, AT_SYMLINK_NOFOLLOW) != 0 || !S_ISREG(st.st_mode) ||
                st.st_uid != user || ChangeTime(st) >= passStart - kQuietNs)
                continue;
            candidates.push_back(
                {path, QByteArray(name), static_cast<int>(open.size()), st.st_dev, st.st_ino});
            kept = true;
        }
        closedir(dir);
        if (kept)
            open.push_back(fd);
        else
            close(fd);
    }
    QSet<QString> needed;
    if (!candidates.empty() && CopiesStillNeeded(journalFolder, needed)) {
        for (const Candidate& candidate : candidates) {
            if (needed.contains(candidate.path))
                continue;
            // Still the file that was judged.
            struct stat st {};
            const int fd = open[static_cast<std::size_t>(candidate.folder)];
            if (fstatat(fd, candidate.name.constData(), &st, AT_SYMLINK_NOFOLLOW) == 0 &&
                st.st_dev == candidate.device && st.st_ino == candidate.inode &&
                unlinkat(fd, candidate.name.constData(), 0) == 0)
                found.removed << candidate.path;
        }
    }
    for (const int fd : open)
        close(fd);
    return found;
}

QString HiddenSourcesText(const QStringList& hiddenSources) {
    if (hiddenSources.isEmpty())
        return QString();
    //: %1: how many hidden files were found
    QString text = QCoreApplication::translate(
                       "Core", "다른 파일 시스템으로 옮기다 중단된 원본 %1개가 숨긴 이름으로 "
                               "남아 있습니다. 그 변경을 되돌리면 제자리로 돌아갑니다:")
                       .arg(hiddenSources.size());
    for (const QString& path : hiddenSources)
        text += u'\n' + DisplayFileName(path);
    return text;
}
