// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/PathInfo.h"

#include "platform/FolderLookups.h"

#include "platform/PathCodec.h"

#include <cerrno>
#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <sys/sysmacros.h>
#include <unistd.h>

namespace {} // namespace

void FillPathInfo(const struct statx& st, PathInfo& info) {
    info.isDirectory = S_ISDIR(st.stx_mode);
    info.size = st.stx_size;
    info.lastWriteTime = TicksFromUnixTime(st.stx_mtime.tv_sec, st.stx_mtime.tv_nsec);
    // stx_mask carries STATX_BTIME only when the file system filled the birth time; otherwise
    // creationTime stays 0 rather than reading stx_btime.
    info.creationTime = (st.stx_mask & STATX_BTIME)
                            ? TicksFromUnixTime(st.stx_btime.tv_sec, st.stx_btime.tv_nsec)
                            : 0;
    info.device = DeviceNumber(st.stx_dev_major, st.stx_dev_minor);
    info.inode = st.stx_ino;
}

std::uint64_t DeviceNumber(unsigned major, unsigned minor) {
    return makedev(major, minor);
}

std::int64_t BirthNanoseconds(const struct statx& st) {
    if (!(st.stx_mask & STATX_BTIME))
        return 0;
    // Seconds are scaled to nanoseconds and the remainder added: tv_sec 2 and tv_nsec 5 give
    // 2000000005.
    return static_cast<std::int64_t>(st.stx_btime.tv_sec) * 1000000000 + st.stx_btime.tv_nsec;
}

QByteArray EncodePath(const QString& path, bool* ok) {
    return EncodeFileName(path, ok);
}

QString DecodePath(const QByteArray& bytes) {
    return DecodeFileName(bytes);
}

namespace {

// Whether the text can name a file at all; errno says why not.
bool CanNamePath(const QString& path, QByteArray* bytes) {
    bool ok = false;
    QByteArray encoded = EncodePath(path, &ok);
    if (!ok) {
        errno = EINVAL;
        return false;
    }
    // Empty text encodes to empty bytes, which name no file; ENOENT is what the system reports for
    // an empty path.
    if (encoded.isEmpty()) {
        errno = ENOENT;
        return false;
    }
    if (bytes)
        *bytes = std::move(encoded);
    return true;
}

} // namespace

bool ReadPathInfo(const QString& path, PathInfo& info) {
    QByteArray bytes;
    struct statx st {};
    if (!CanNamePath(path, &bytes) ||
        statx(AT_FDCWD, bytes.constData(), AT_SYMLINK_NOFOLLOW, kPathInfoMask, &st) != 0)
        return false;
    FillPathInfo(st, info);
    return true;
}

bool ReadPathInfo(const QString& path, PathInfo& info, FolderLookups& lookups) {
    struct statx st {};
    // Only the check is wanted here, so no bytes are kept; lookups resolves the path from its
    // text.
    if (!CanNamePath(path, nullptr) || !lookups.Stat(path, kPathInfoMask, st))
        return false;
    FillPathInfo(st, info);
    return true;
}

QString CurrentFolderPath() {
    std::vector<char> buffer(4096);
    // getcwd fails with ERANGE while the buffer is too short; the buffer doubles, 4096 to 8192 and
    // on, until the path fits, and any other error gives empty text.
    while (!getcwd(buffer.data(), buffer.size())) {
        if (errno != ERANGE)
            return QString();
        buffer.resize(buffer.size() * 2);
    }
    return DecodeFileName(buffer.data());
}

int OpenPath(const QString& path, int flags, unsigned mode) {
    bool ok = false;
    const QByteArray bytes = EncodePath(path, &ok);
    if (!ok || bytes.isEmpty()) {
        errno = ok ? ENOENT : EINVAL;
        return -1;
    }
    return open(bytes.constData(), flags | O_CLOEXEC, mode);
}

bool ListFolder(const QString& folder, std::vector<FolderItem>& items) {
    bool ok = false;
    const QByteArray bytes = EncodePath(folder, &ok);
    if (!ok) {
        // Empty bytes would mean the root folder: never list another folder than the one named.
        errno = EINVAL;
        return false;
    }
    // Empty bytes come only from empty text here, which is listed as the root folder.
    DIR* dir = opendir(bytes.isEmpty() ? "/" : bytes.constData());
    if (!dir)
        return false;
    // Each name is read relative to the open folder's descriptor, so no path is joined for it.
    const int fd = dirfd(dir);
    while (const dirent* ent = readdir(dir)) {
        const char* name = ent->d_name;
        if (name[0] == '.' && (name[1] == '\0' || (name[1] == '.' && name[2] == '\0')))
            continue;
        struct statx st {};
        // An entry removed between readdir and statx is skipped; the listing still counts as read.
        if (statx(fd, name, AT_SYMLINK_NOFOLLOW, kPathInfoMask, &st) != 0)
            continue;
        FolderItem item;
        item.name = DecodeFileName(name);
        FillPathInfo(st, item.info);
        items.push_back(std::move(item));
    }
    closedir(dir);
    return true;
}
