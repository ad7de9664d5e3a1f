// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/FolderMaker.h"

#include "platform/PathInfo.h"

#include <cerrno>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

FolderMade Failed(const char* step, int error) {
    FolderMade made;
    made.error = error;
    made.reason = QString::fromLatin1(step) + QStringLiteral(": ") + qt_error_string(error);
    return made;
}

bool IsInside(const QString& path, const QString& folder) {
    return path.size() > folder.size() && path.startsWith(folder) &&
           (folder.isEmpty() || path[folder.size()] == u'/');
}

} // namespace

FolderMaker::~FolderMaker() {
    for (const OpenFolder& open : m_open)
        close(open.fd);
}

FolderMade FolderMaker::Make(const QString& path) {
    const qsizetype slash = path.lastIndexOf(u'/');
    if (slash < 0 || slash + 1 == path.size())
        return Failed("mkdir", EINVAL);
    const QString parent = path.left(slash);
    // Folders of another branch of the tree are done with.
    while (!m_open.empty() && m_open.back().path != parent && !IsInside(path, m_open.back().path)) {
        close(m_open.back().fd);
        m_open.pop_back();
    }
    if (m_open.empty() || m_open.back().path != parent) {
        // A folder that was there when the pass was planned: its path is the user's, links and
        // all.
        const int fd = open(EncodePath(parent.isEmpty() ? QStringLiteral("/") : parent).constData(),
                            O_RDONLY | O_DIRECTORY | O_CLOEXEC);
        if (fd < 0)
            return Failed("open parent", errno);
        m_open.push_back({parent, fd});
    }
    const int parentFd = m_open.back().fd;
    const QByteArray name = EncodePath(path.mid(slash + 1));
    FolderMade made;
    // The mode goes through the umask, as a folder made by any other program does.
    if (mkdirat(parentFd, name.constData(), 0777) == 0)
        made.ours = true;
    else if (errno != EEXIST)
        return Failed("mkdir", errno);
    // Whatever is there now must be a folder reached without following a link: a link put in
    // its place would send the files of the pass elsewhere.
    const int fd =
        openat(parentFd, name.constData(), O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC);
    if (fd < 0) {
        FolderMade failed = Failed("open folder", errno == ELOOP ? ENOTDIR : errno);
        failed.ours = made.ours;
        return failed;
    }
    struct statx st {};
    if (statx(fd, "", AT_EMPTY_PATH, STATX_INO | STATX_BTIME, &st) != 0) {
        FolderMade failed = Failed("statx", errno);
        failed.ours = made.ours;
        close(fd);
        return failed;
    }
    made.ok = true;
    made.device = DeviceNumber(st.stx_dev_major, st.stx_dev_minor);
    made.inode = st.stx_ino;
    made.birth = BirthNanoseconds(st);
    m_open.push_back({path, fd});
    return made;
}

bool FolderWalkLess(const QString& a, const QString& b) {
    const qsizetype common = std::min(a.size(), b.size());
    for (qsizetype i = 0; i < common; ++i) {
        if (a[i] == b[i])
            continue;
        if (a[i] == u'/')
            return true;
        if (b[i] == u'/')
            return false;
        return a[i] < b[i];
    }
    return a.size() < b.size();
}
