// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/FolderWalk.h"

#include <QByteArray>
#include <algorithm>
#include <cerrno>
#include <cstring>
#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

constexpr int kFolderOpenFlags = O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC;
// Progress is told now and then, not per entry: the callback may repaint a window.
constexpr qint64 kProgressStep = 256;

bool IsDotOrDotDot(const char* name) {
    return name[0] == '.' && (name[1] == '\0' || (name[1] == '.' && name[2] == '\0'));
}

// A level's path without the '/' that waits for a name; the root stays "/".
QString FolderText(const QString& path) {
    return path.size() > 1 ? path.chopped(1) : path;
}

// The level's path followed by a name as listed. Most names are ASCII, which decodes byte for
// byte; the joined text is then made in one piece.
QString JoinName(const QString& path, const char* name) {
    const size_t length = std::strlen(name);
    for (size_t i = 0; i < length; ++i)
        if (static_cast<unsigned char>(name[i]) >= 0x80)
            return path + DecodePath(QByteArray(name, static_cast<qsizetype>(length)));
    QString joined(path.size() + static_cast<qsizetype>(length), Qt::Uninitialized);
    QChar* out = joined.data();
    std::copy(path.cbegin(), path.cend(), out);
    out += path.size();
    for (size_t i = 0; i < length; ++i)
        out[i] = QChar(static_cast<char16_t>(static_cast<unsigned char>(name[i])));
    return joined;
}

// One open folder of the walk: its descriptor, its path text, and the subfolders still to
// visit. Subfolder names are kept as bytes, so they reach openat exactly as listed.
struct Level {
    int fd = -1;
    QString path; // with a trailing '/', ready for a name to be appended
    std::vector<QByteArray> subfolders;
    size_t next = 0;
};

class Walker {
public:
    Walker(const WalkFileSink& onFile, const WorkProgress& progress, bool skipHidden)
        : m_onFile(onFile), m_progress(progress), m_skipHidden(skipHidden) {}

    FolderWalkResult Run(const QString& folder) {
        bool ok = false;
        const QByteArray encoded = EncodePath(folder, &ok);
        // Empty bytes from a text that names no file must not become the root folder.
        if (!ok) {
            m_result.problems.push_back({folder, EINVAL});
            return std::move(m_result);
        }
        const int fd = open(encoded.isEmpty() ? "/" : encoded.constData(), kFolderOpenFlags);
        if (fd < 0) {
            m_result.problems.push_back({folder, errno});
            return std::move(m_result);
        }
        // The root folder "/" must not give "//name".
        Enter(fd, folder.endsWith(u'/') ? folder : folder + u'/');
        while (!m_levels.empty() && !m_result.stopped) {
            Level& level = m_levels.back();
            if (level.next == level.subfolders.size()) {
                close(level.fd);
                m_levels.pop_back();
                continue;
            }
            const QByteArray& name = level.subfolders[level.next++];
            const QString path = level.path + DecodePath(name);
            const int child = openat(level.fd, name.constData(), kFolderOpenFlags);
            if (child < 0) {
                m_result.problems.push_back({path, errno});
                continue;
            }
            Enter(child, path + u'/');
        }
        for (Level& level : m_levels)
            close(level.fd);
        return std::move(m_result);
    }

private:
    // Lists the folder open on fd: every entry but a folder goes to the sink, folders wait
    // on the new level. The listing is read whole before descending, so its stream is
    // closed again and only one descriptor per depth stays open.
    void Enter(int fd, const QString& path) {
        Level level;
        level.fd = fd;
        level.path = path;
        const int listFd = dup(fd);
        DIR* dir = listFd < 0 ? nullptr : fdopendir(listFd);
        if (!dir) {
            const int errnum = errno;
            if (listFd >= 0)
                close(listFd);
            close(fd);
            m_result.problems.push_back({FolderText(path), errnum});
            return;
        }
        for (;;) {
            errno = 0;
            const dirent* ent = readdir(dir);
            if (!ent) {
                // A listing cut short by an error would leave entries out unannounced.
                if (errno != 0)
                    m_result.problems.push_back({FolderText(path), errno});
                break;
            }
            if (IsDotOrDotDot(ent->d_name) || (m_skipHidden && ent->d_name[0] == '.'))
                continue;
            if (++m_seen % kProgressStep == 0 && !m_progress.Report(m_seen, 0)) {
                m_result.stopped = true;
                break;
            }
            struct statx st {};
            if (statx(fd, ent->d_name, AT_SYMLINK_NOFOLLOW, kPathInfoMask, &st) != 0) {
                m_result.problems.push_back({path + DecodePath(ent->d_name), errno});
                continue;
            }
            if (S_ISDIR(st.stx_mode)) {
                level.subfolders.emplace_back(ent->d_name);
                continue;
            }
            PathInfo info;
            FillPathInfo(st, info);
            m_onFile(JoinName(path, ent->d_name), info);
        }
        closedir(dir);
        m_levels.push_back(std::move(level));
    }

    const WalkFileSink& m_onFile;
    const WorkProgress& m_progress;
    const bool m_skipHidden;
    std::vector<Level> m_levels;
    FolderWalkResult m_result;
    qint64 m_seen = 0;
};

} // namespace

FolderWalkResult WalkFilesBeneath(const QString& folder, const WalkFileSink& onFile,
                                  const WorkProgress& progress, bool skipHidden) {
    return Walker(onFile, progress, skipHidden).Run(folder);
}
