#include "platform/FileMove.h"

#include "platform/PathInfo.h"

#include <cerrno>
#include <cstdio>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>
#include <vector>

namespace {

constexpr size_t kCopyBufferSize = 1 << 20;

MoveResult Succeeded() {
    return {true, 0, QString()};
}

MoveResult Failed(int error, const char* step) {
    return {false, error, QString::fromUtf8(step) + QStringLiteral(": ") + qt_error_string(error)};
}

// A path must end in a name: "dir/", "dir/." and "dir/.." would move something to where the
// stored path no longer names it. A NUL would cut the path short and aim at another file.
bool EndsInName(const QByteArray& path) {
    if (path.isEmpty() || path.contains('\0'))
        return false;
    const QByteArray name = path.mid(path.lastIndexOf('/') + 1);
    return !name.isEmpty() && name != "." && name != "..";
}

// Errors by which a file system says it has no RENAME_NOREPLACE.
bool LacksNoReplace(int error) {
    return error == EINVAL || error == ENOSYS || error == ENOTTY || error == EOPNOTSUPP;
}

// Errors by which a file system refuses hard links (FAT gives EPERM).
bool RefusesLinks(int error) {
    return error == EPERM || error == EOPNOTSUPP || error == ENOSYS || error == EMLINK;
}

int CopyContents(int in, int out) {
    std::vector<char> buffer(kCopyBufferSize);
    for (;;) {
        const ssize_t got = read(in, buffer.data(), buffer.size());
        if (got < 0) {
            if (errno == EINTR)
                continue;
            return errno;
        }
        if (got == 0)
            return 0;
        for (ssize_t done = 0; done < got;) {
            const ssize_t put = write(out, buffer.data() + done, static_cast<size_t>(got - done));
            if (put < 0) {
                if (errno == EINTR)
                    continue;
                return errno;
            }
            done += put;
        }
    }
}

// The new folder entry must be on disk before the source is removed, or a crash in between
// could leave neither. A folder that cannot be opened for reading (write and search
// permission only) or that cannot be synced (EINVAL) is left to the file system.
int SyncFolderOf(const char* path) {
    const QByteArray bytes(path);
    const qsizetype slash = bytes.lastIndexOf('/');
    const QByteArray folder = slash < 0 ? QByteArray(".") : (slash == 0 ? "/" : bytes.left(slash));
    const int fd = open(folder.constData(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0)
        return 0;
    const int error = fsync(fd) == 0 || errno == EINVAL ? 0 : errno;
    close(fd);
    return error;
}

// An unprivileged user cannot give a file away; the copy then belongs to the mover, as a copy
// made by any other tool would.
void TryKeepOwner(int fd, const struct stat& st) {
    if (fchown(fd, st.st_uid, st.st_gid) != 0)
        return;
}

MoveResult CopyFileAcross(const char* from, const char* to) {
    const int in = open(from, O_RDONLY | O_NOFOLLOW | O_CLOEXEC);
    if (in < 0)
        return Failed(errno, "open source");
    struct stat st {};
    if (fstat(in, &st) != 0) {
        const int error = errno;
        close(in);
        return Failed(error, "read source");
    }
    if (!S_ISREG(st.st_mode)) { // replaced since it was looked at
        close(in);
        return Failed(EXDEV, "move across file systems");
    }
    const int out = open(to, O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0600);
    if (out < 0) {
        const int error = errno;
        close(in);
        return Failed(error, "create target");
    }

    const char* step = "copy";
    int error = CopyContents(in, out);
    if (error == 0) {
        TryKeepOwner(out, st); // before the mode: a change of owner clears set-user-ID bits
        step = "set mode";
        if (fchmod(out, st.st_mode & 07777) != 0)
            error = errno;
    }
    if (error == 0) {
        step = "set times";
        const struct timespec times[2] = {st.st_atim, st.st_mtim};
        if (futimens(out, times) != 0)
            error = errno;
    }
    if (error == 0) {
        step = "sync";
        if (fsync(out) != 0)
            error = errno;
    }
    if (close(out) != 0 && error == 0) {
        step = "close target";
        error = errno;
    }
    close(in);
    if (error == 0) {
        step = "sync folder";
        error = SyncFolderOf(to);
    }
    if (error == 0) {
        step = "remove source";
        if (unlink(from) != 0)
            error = errno;
    }
    if (error != 0) {
        unlink(to);
        return Failed(error, step);
    }
    return Succeeded();
}

MoveResult MoveLinkAcross(const char* from, const char* to) {
    std::vector<char> target(256);
    for (;;) {
        const ssize_t length = readlink(from, target.data(), target.size());
        if (length < 0)
            return Failed(errno, "read link");
        if (static_cast<size_t>(length) < target.size()) {
            target[static_cast<size_t>(length)] = '\0';
            break;
        }
        target.resize(target.size() * 2);
    }
    // symlink() never replaces an existing path.
    if (symlink(target.data(), to) != 0)
        return Failed(errno, "create link");
    if (unlink(from) != 0) {
        const int error = errno;
        unlink(to);
        return Failed(error, "remove source");
    }
    return Succeeded();
}

MoveResult MoveAcrossFileSystems(const char* from, const char* to) {
    struct stat st {};
    if (lstat(from, &st) != 0)
        return Failed(errno, "read source");
    if (S_ISLNK(st.st_mode))
        return MoveLinkAcross(from, to);
    if (!S_ISREG(st.st_mode))
        return Failed(EXDEV, "move folder across file systems");
    return CopyFileAcross(from, to);
}

MoveResult CheckThenRename(const char* from, const char* to) {
    struct stat st {};
    if (lstat(to, &st) == 0)
        return Failed(EEXIST, "check target");
    if (errno != ENOENT)
        return Failed(errno, "check target");
    if (rename(from, to) == 0)
        return Succeeded();
    const int error = errno;
    if (error == EXDEV)
        return MoveAcrossFileSystems(from, to);
    return Failed(error, "rename");
}

MoveResult LinkThenUnlink(const char* from, const char* to) {
    // linkat without AT_SYMLINK_FOLLOW links a symbolic link itself, never what it points to.
    if (linkat(AT_FDCWD, from, AT_FDCWD, to, 0) == 0) {
        if (unlink(from) == 0)
            return Succeeded();
        // The source still has its name, so taking the new one back away loses nothing.
        const int error = errno;
        unlink(to);
        return Failed(error, "remove source");
    }
    const int error = errno;
    if (error == EXDEV)
        return MoveAcrossFileSystems(from, to);
    if (RefusesLinks(error))
        return CheckThenRename(from, to);
    return Failed(error, "link");
}

} // namespace

MoveResult MoveWithoutReplacing(const QString& from, const QString& to) {
    return MoveWithoutReplacing(from, to, MoveRoute::Automatic);
}

MoveResult MoveWithoutReplacing(const QString& from, const QString& to, MoveRoute route) {
    bool sourceOk = false;
    bool targetOk = false;
    const QByteArray source = EncodePath(from, &sourceOk);
    const QByteArray target = EncodePath(to, &targetOk);
    if (!sourceOk || !targetOk)
        return Failed(EINVAL, "path cannot name a file");
    if (!EndsInName(source) || !EndsInName(target))
        return Failed(EINVAL, "path does not end in a name");
    const char* f = source.constData();
    const char* t = target.constData();

    if (route == MoveRoute::Automatic) {
        if (renameat2(AT_FDCWD, f, AT_FDCWD, t, RENAME_NOREPLACE) == 0)
            return Succeeded();
        const int error = errno;
        if (error == EXDEV)
            return MoveAcrossFileSystems(f, t);
        if (!LacksNoReplace(error))
            return Failed(error, "rename");
    }
    struct stat st {};
    if (lstat(f, &st) != 0)
        return Failed(errno, "read source");
    if (S_ISDIR(st.st_mode) || route == MoveRoute::CheckThenRename)
        return CheckThenRename(f, t);
    return LinkThenUnlink(f, t);
}
