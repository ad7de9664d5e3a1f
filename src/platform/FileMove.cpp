// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/FileMove.h"

#include "platform/PathCodec.h"
#include "platform/PathInfo.h"

#include <QRandomGenerator>
#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <fcntl.h>
#include <sys/stat.h>
#include <sys/xattr.h>
#include <unistd.h>
#include <vector>

namespace {

constexpr off_t kCopyBufferSize = 1 << 20;

MoveResult Succeeded() {
    return {true, 0, QString()};
}

MoveResult Failed(int error, const char* step) {
    return {false, error, QString::fromUtf8(step) + QStringLiteral(": ") + qt_error_string(error)};
}

// Where the path's last '/' is, or -1.
qsizetype LastSlash(QByteArrayView path) {
    const void* slash = memrchr(path.data(), '/', static_cast<size_t>(path.size()));
    return slash ? static_cast<const char*>(slash) - path.data() : -1;
}

// A path must end in a name: "dir/", "dir/." and "dir/.." would move something to where the
// stored path no longer names it. A NUL would cut the path short and aim at another file.
bool EndsInName(QByteArrayView path) {
    if (path.isEmpty() || std::memchr(path.data(), '\0', static_cast<size_t>(path.size())))
        return false;
    const QByteArrayView name = path.sliced(LastSlash(path) + 1);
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

// Copies the bytes of a file of `size` bytes, leaving holes where the source has them so a
// sparse file stays sparse. A file system that cannot tell holes is copied byte for byte.
int CopyContents(int in, int out, off_t size, const CopyObserver& observer) {
    std::vector<char> buffer(kCopyBufferSize);
    off_t position = 0;
    bool seekHoles = true;
    while (position < size) {
        off_t dataStart = position, dataEnd = size;
        if (seekHoles) {
            dataStart = lseek(in, position, SEEK_DATA);
            if (dataStart < 0 && errno == ENXIO)
                break; // only a hole is left
            if (dataStart < 0) {
                if (errno != EINVAL && errno != EOPNOTSUPP)
                    return errno;
                seekHoles = false;
                dataStart = position;
            } else {
                dataEnd = lseek(in, dataStart, SEEK_HOLE);
                if (dataEnd < 0 || dataEnd > size)
                    dataEnd = size;
            }
        }
        for (off_t at = dataStart; at < dataEnd;) {
            const size_t want = static_cast<size_t>(std::min<off_t>(dataEnd - at, kCopyBufferSize));
            const ssize_t got = pread(in, buffer.data(), want, at);
            if (got < 0) {
                if (errno == EINTR)
                    continue;
                return errno;
            }
            if (got == 0)
                return EIO; // shorter than when it was opened: not the file it was
            for (ssize_t done = 0; done < got;) {
                const ssize_t put =
                    pwrite(out, buffer.data() + done, static_cast<size_t>(got - done), at + done);
                if (put < 0) {
                    if (errno == EINTR)
                        continue;
                    return errno;
                }
                done += put;
            }
            at += got;
            if (observer)
                observer(at, size);
        }
        position = dataEnd;
    }
    // A hole at the end has no bytes to write; the length carries it.
    return ftruncate(out, size) == 0 ? 0 : errno;
}

// Extended attributes go with the file. Attributes of the user namespace are the user's data:
// a target that cannot hold one fails the move. Others (security labels, ACLs of the system
// namespace) are the target file system's to give, as for any new file there.
int CopyAttributes(int in, int out) {
    std::vector<char> names(1024);
    ssize_t length;
    while ((length = flistxattr(in, names.data(), names.size())) < 0 && errno == ERANGE)
        names.resize(names.size() * 4);
    if (length < 0)
        return errno == ENOTSUP ? 0 : errno;
    std::vector<char> value(256);
    for (ssize_t at = 0; at < length; at += static_cast<ssize_t>(strlen(names.data() + at)) + 1) {
        const char* name = names.data() + at;
        ssize_t size;
        while ((size = fgetxattr(in, name, value.data(), value.size())) < 0 && errno == ERANGE)
            value.resize(value.size() * 4);
        if (size < 0) {
            if (errno == ENODATA)
                continue; // removed since it was listed
            return errno;
        }
        if (fsetxattr(out, name, value.data(), static_cast<size_t>(size), 0) != 0 &&
            strncmp(name, "user.", 5) == 0)
            return errno;
    }
    return 0;
}

// The same file, unchanged: an editor saving by rename gives another inode, one writing in
// place another size or change time.
bool SameUnchangedFile(const struct stat& a, const struct stat& b) {
    return a.st_dev == b.st_dev && a.st_ino == b.st_ino && a.st_size == b.st_size &&
           a.st_mtim.tv_sec == b.st_mtim.tv_sec && a.st_mtim.tv_nsec == b.st_mtim.tv_nsec &&
           a.st_ctim.tv_sec == b.st_ctim.tv_sec && a.st_ctim.tv_nsec == b.st_ctim.tv_nsec;
}

bool SourceUnchanged(const char* from, const struct stat& before) {
    struct stat now {};
    return lstat(from, &now) == 0 && SameUnchangedFile(before, now);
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

// Gives the finished copy its name without replacing anything, on file systems with and
// without RENAME_NOREPLACE.
int PlaceWithoutReplacing(const char* temporary, const char* to) {
    if (renameat2(AT_FDCWD, temporary, AT_FDCWD, to, RENAME_NOREPLACE) == 0)
        return 0;
    if (!LacksNoReplace(errno))
        return errno;
    if (link(temporary, to) == 0) {
        unlink(temporary);
        return 0;
    }
    if (!RefusesLinks(errno))
        return errno;
    struct stat st {};
    if (lstat(to, &st) == 0)
        return EEXIST;
    return rename(temporary, to) == 0 ? 0 : errno;
}

// The same file with the same content: the change time is left out, since the rename that
// hides a source sets it.
bool SameFileAndContent(const struct stat& a, const struct stat& b) {
    return a.st_dev == b.st_dev && a.st_ino == b.st_ino && a.st_size == b.st_size &&
           a.st_mtim.tv_sec == b.st_mtim.tv_sec && a.st_mtim.tv_nsec == b.st_mtim.tv_nsec;
}

// Birth time in nanoseconds since 1970, 0 where the file system keeps none.
std::int64_t BirthOf(const char* path) {
    struct statx st {};
    if (statx(AT_FDCWD, path, AT_SYMLINK_NOFOLLOW, STATX_BTIME, &st) != 0)
        return 0;
    return BirthNanoseconds(st);
}

// A rename within one file system that never replaces, also where RENAME_NOREPLACE is missing.
int RenameWithoutReplacing(const char* from, const char* to) {
    if (renameat2(AT_FDCWD, from, AT_FDCWD, to, RENAME_NOREPLACE) == 0)
        return 0;
    if (!LacksNoReplace(errno))
        return errno;
    if (link(from, to) != 0)
        return errno;
    return unlink(from) == 0 ? 0 : errno;
}

// The hidden name a source takes in its own folder between its copy taking the target's name
// and its removal.
QByteArray HiddenSourcePath(const char* from) {
    const QByteArray source(from);
    const qsizetype slash = source.lastIndexOf('/');
    return source.left(slash + 1) + QByteArray(kMovedSourcePrefix) +
           QByteArray::number(QRandomGenerator::global()->generate64(), 16) + '-' +
           QByteArray::number(getpid());
}

QByteArray TemporaryCopyPath(const char* to) {
    const QByteArray target(to);
    const qsizetype slash = target.lastIndexOf('/');
    return target.left(slash + 1) + QByteArray(kPartialCopyPrefix) +
           QByteArray::number(QRandomGenerator::global()->generate64(), 16) + '-' +
           QByteArray::number(getpid());
}

// The copy is made under a hidden name that says what it is, so a run killed half way leaves
// no file that looks like the moved one and blocks nothing; only a whole, synced copy takes
// the target's name. The source goes only if it is still the file that was copied.
MoveResult CopyFileAcross(const char* from, const char* to, const MoveHooks& hooks) {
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
    // The name is free before the copy starts, so a taken target costs no copy.
    struct stat taken {};
    if (lstat(to, &taken) == 0) {
        close(in);
        return Failed(EEXIST, "check target");
    }
    QByteArray temporary;
    int out = -1;
    for (int attempt = 0; attempt < 8 && out < 0; ++attempt) {
        temporary = TemporaryCopyPath(to);
        if (hooks.steps.copyStarts)
            hooks.steps.copyStarts(DecodeFileName(temporary));
        out =
            open(temporary.constData(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0600);
        if (out < 0 && errno != EEXIST)
            break;
    }
    if (out < 0) {
        const int error = errno;
        close(in);
        return Failed(error, "create copy");
    }

    const char* step = "copy";
    int error = CopyContents(in, out, st.st_size, hooks.progress);
    if (error == 0) {
        step = "copy attributes";
        error = CopyAttributes(in, out);
    }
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
        step = "close copy";
        error = errno;
    }
    close(in);
    if (error == 0 && !SourceUnchanged(from, st)) {
        step = "source changed during the copy";
        error = ESTALE;
    }
    if (error != 0) {
        unlink(temporary.constData());
        return Failed(error, step);
    }
    if (hooks.steps.copyMade) {
        // The copy's identity is on record before it takes the target's name: a run killed from
        // here on leaves a file an undo can tell for the moved one.
        struct stat copy {};
        if (lstat(temporary.constData(), &copy) != 0) {
            const int failure = errno;
            unlink(temporary.constData());
            return Failed(failure, "read copy");
        }
        hooks.steps.copyMade(copy.st_dev, copy.st_ino, BirthOf(temporary.constData()));
    }
    step = "name copy";
    error = PlaceWithoutReplacing(temporary.constData(), to);
    if (error != 0) {
        unlink(temporary.constData());
        return Failed(error, step);
    }
    step = "sync folder";
    error = SyncFolderOf(to);
    if (error == 0 && !SourceUnchanged(from, st)) {
        step = "source changed during the copy";
        error = ESTALE;
    }
    if (error != 0) {
        unlink(to);
        return Failed(error, step);
    }
    // The source leaves its name before it goes, and is checked under its hidden one: a save
    // that lands on the name from now on is a new file there and is kept; one that landed before
    // shows as another file or another content, and the source is put back.
    const QByteArray hidden = HiddenSourcePath(from);
    if (hooks.steps.sourceHides)
        hooks.steps.sourceHides(DecodeFileName(hidden));
    error = RenameWithoutReplacing(from, hidden.constData());
    if (error != 0) {
        unlink(to);
        return Failed(error, "hide source");
    }
    struct stat now {};
    if (lstat(hidden.constData(), &now) != 0 || !SameFileAndContent(st, now)) {
        unlink(to);
        if (RenameWithoutReplacing(hidden.constData(), from) != 0)
            return Failed(
                ESTALE,
                (QByteArray("source changed during the copy; kept as ") + hidden).constData());
        return Failed(ESTALE, "source changed during the copy");
    }
    if (unlink(hidden.constData()) != 0) {
        const int failure = errno;
        unlink(to);
        RenameWithoutReplacing(hidden.constData(), from);
        return Failed(failure, "remove source");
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

MoveResult MoveAcrossFileSystems(const char* from, const char* to, const MoveHooks& hooks) {
    struct stat st {};
    if (lstat(from, &st) != 0)
        return Failed(errno, "read source");
    if (S_ISLNK(st.st_mode))
        return MoveLinkAcross(from, to);
    if (S_ISDIR(st.st_mode))
        return Failed(EXDEV, "move folder across file systems");
    // Only a regular file's contents can be copied; anything else is named as what it is.
    if (S_ISFIFO(st.st_mode))
        return Failed(EXDEV, "move named pipe across file systems");
    if (S_ISCHR(st.st_mode) || S_ISBLK(st.st_mode))
        return Failed(EXDEV, "move device across file systems");
    if (S_ISSOCK(st.st_mode))
        return Failed(EXDEV, "move socket across file systems");
    if (!S_ISREG(st.st_mode))
        return Failed(EXDEV, "move special file across file systems");
    return CopyFileAcross(from, to, hooks);
}

MoveResult CheckThenRename(const char* from, const char* to, const MoveHooks& hooks) {
    struct stat st {};
    if (lstat(to, &st) == 0)
        return Failed(EEXIST, "check target");
    if (errno != ENOENT)
        return Failed(errno, "check target");
    if (rename(from, to) == 0)
        return Succeeded();
    const int error = errno;
    if (error == EXDEV)
        return MoveAcrossFileSystems(from, to, hooks);
    return Failed(error, "rename");
}

MoveResult LinkThenUnlink(const char* from, const char* to, const MoveHooks& hooks) {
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
        return MoveAcrossFileSystems(from, to, hooks);
    if (RefusesLinks(error))
        return CheckThenRename(from, to, hooks);
    return Failed(error, "link");
}

// The move between two open folders, each name plain: renameat2 where it can, and the
// whole-path route, given the target's text from `targetText()`, for anything it cannot
// (not located, another file system, no RENAME_NOREPLACE), which tells what is wrong.
template <typename TargetText>
MoveResult RenameInOpenFolders(bool located, int fromFolder, const char* fromName, int toFolder,
                               const char* toName, const QString& from,
                               const TargetText& targetText, const CrossMoveSteps& steps) {
    if (located && renameat2(fromFolder, fromName, toFolder, toName, RENAME_NOREPLACE) == 0)
        return Succeeded();
    const int error = located ? errno : 0;
    if (!located || error == EXDEV || LacksNoReplace(error))
        return MoveWithoutReplacing(from, targetText(), MoveRoute::Automatic, MoveHooks{{}, steps});
    return Failed(error, "rename");
}

} // namespace

MoveResult MoveWithoutReplacing(const QString& from, const QString& to) {
    return MoveWithoutReplacing(from, to, MoveRoute::Automatic);
}

MoveResult MoveWithoutReplacing(const QString& from, const QString& to, MoveRoute route,
                                const CopyObserver& observer) {
    return MoveWithoutReplacing(from, to, route, MoveHooks{observer, {}});
}

MoveResult MoveWithoutReplacing(const QString& from, const QString& to, MoveRoute route,
                                const MoveHooks& hooks) {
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
            return MoveAcrossFileSystems(f, t, hooks);
        if (!LacksNoReplace(error))
            return Failed(error, "rename");
    }
    struct stat st {};
    if (lstat(f, &st) != 0)
        return Failed(errno, "read source");
    if (S_ISDIR(st.st_mode) || route == MoveRoute::CheckThenRename)
        return CheckThenRename(f, t, hooks);
    return LinkThenUnlink(f, t, hooks);
}

FolderMoves::~FolderMoves() {
    ForgetFolders();
}

void FolderMoves::ForgetFolders() {
    for (OpenFolder& open : m_open) {
        if (open.fd >= 0)
            close(open.fd);
        open = OpenFolder();
    }
    m_sourceSlot = kNotLocated;
    m_targetSlot = kNotLocated;
}

bool FolderMoves::LocateSource(const QByteArray& path, int& fd, const char*& name) {
    // A source is read and then moved: the second time its folder is known without a search,
    // as long as no folder was opened or forgotten meanwhile.
    if (m_sourceSlot != kNotLocated) {
        name = m_sourceName;
        if (m_sourceSlot == kWorkingFolder) {
            fd = AT_FDCWD;
            return true;
        }
        fd = m_open[m_sourceSlot].fd;
        m_nextSlot = (m_sourceSlot + 1) % kOpenFolders; // kept while the target's is opened
        return true;
    }
    if (!Locate(path, fd, name))
        return false;
    m_sourceName = name;
    m_sourceSlot = kWorkingFolder;
    for (int slot = 0; slot < kOpenFolders; ++slot)
        if (fd != AT_FDCWD && m_open[slot].fd == fd)
            m_sourceSlot = slot;
    return true;
}

bool FolderMoves::Locate(const QByteArray& path, int& fd, const char*& name) {
    // The same test as EndsInName, taken with the one search for the last slash the folder
    // lookup needs as well: a pass asks this twice or three times per file.
    const char* data = path.constData();
    const auto size = static_cast<size_t>(path.size());
    if (size == 0 || std::memchr(data, '\0', size))
        return false;
    const char* slash = static_cast<const char*>(memrchr(data, '/', size));
    const char* last = slash ? slash + 1 : data;
    const auto nameSize = static_cast<size_t>(data + size - last);
    if (nameSize == 0 || (last[0] == '.' && (nameSize == 1 || (nameSize == 2 && last[1] == '.'))))
        return false;
    name = last;
    if (!slash) {
        fd = AT_FDCWD;
        return true;
    }
    const auto folderSize = slash == data ? size_t{1} : static_cast<size_t>(slash - data);
    const int slot = LocateFolder(data, folderSize);
    if (slot < 0)
        return false;
    fd = m_open[slot].fd;
    return true;
}

int FolderMoves::LocateFolder(const char* folder, size_t size) {
    // The folder used last is kept: a move's source folder, opened or found first, must not be
    // closed to open its target folder. It is also the likeliest match, so it is asked first.
    for (int step = 1; step <= kOpenFolders; ++step) {
        const int slot = (m_nextSlot + kOpenFolders - step) % kOpenFolders;
        const OpenFolder& open = m_open[slot];
        if (open.fd >= 0 && static_cast<size_t>(open.path.size()) == size &&
            std::memcmp(open.path.constData(), folder, size) == 0) {
            m_nextSlot = (slot + 1) % kOpenFolders;
            return slot;
        }
    }
    const int slot = m_nextSlot;
    const QByteArray folderBytes(folder, static_cast<qsizetype>(size));
    const int opened = open(folderBytes.constData(), O_PATH | O_DIRECTORY | O_CLOEXEC);
    if (opened < 0)
        return -1;
    m_sourceSlot = kNotLocated;
    if (m_targetSlot == slot)
        m_targetSlot = kNotLocated;
    OpenFolder& held = m_open[slot];
    if (held.fd >= 0)
        close(held.fd);
    held = {folderBytes, opened};
    m_nextSlot = (slot + 1) % kOpenFolders;
    return slot;
}

bool FolderMoves::EncodeTarget(const QString& folder, QStringView name) {
    // The rows of one folder share its text: the same data and size is the same folder, whose
    // bytes are made once for all its rows.
    if (folder.constData() != m_targetFolder.constData() ||
        folder.size() != m_targetFolder.size()) {
        m_targetFolder = folder;
        m_targetFolderOk = EncodeFileNameInto(folder, m_targetFolderBytes);
        m_targetSlot = kNotLocated;
    }
    // No byte of a UTF-8 sequence is '/', and an escaped byte next to the '/' could not join
    // the bytes beyond it into one: the pieces' bytes joined by '/' are the bytes of the joined
    // text, which can name a file exactly when both pieces can.
    const bool nameOk = EncodeFileNameInto(name, m_targetName);
    if (!m_targetFolderOk || !nameOk)
        return false;
    m_targetWhole = std::memchr(m_targetName.constData(), '/',
                                static_cast<size_t>(m_targetName.size())) != nullptr;
    if (m_targetWhole) {
        // A name reaching into a subfolder: that subfolder is the one to find, by the whole path.
        m_targetBytes.resize(0);
        m_targetBytes.append(m_targetFolderBytes).append('/').append(m_targetName);
    }
    return true;
}

bool FolderMoves::LocateTarget(int& fd, const char*& name) {
    if (m_targetWhole)
        return Locate(m_targetBytes, fd, name);
    // The encoded pieces hold no NUL (the codec refuses U+0000) and the name no '/': the name
    // is the target's last name, to be refused as Locate refuses one.
    const char* last = m_targetName.constData();
    const auto nameSize = static_cast<size_t>(m_targetName.size());
    if (nameSize == 0 || (last[0] == '.' && (nameSize == 1 || (nameSize == 2 && last[1] == '.'))))
        return false;
    name = last;
    if (m_targetSlot != kNotLocated) {
        // What the search of the open folders would find: no two slots hold one folder.
        m_nextSlot = (m_targetSlot + 1) % kOpenFolders;
    } else {
        // The root folder's text is empty: its target is "/" + name.
        const bool root = m_targetFolderBytes.isEmpty();
        const int slot =
            LocateFolder(root ? "/" : m_targetFolderBytes.constData(),
                         root ? size_t{1} : static_cast<size_t>(m_targetFolderBytes.size()));
        if (slot < 0)
            return false;
        m_targetSlot = slot;
    }
    fd = m_open[m_targetSlot].fd;
    return true;
}

const QByteArray& FolderMoves::EncodeSource(const QString& path, bool& ok) {
    if (path.constData() != m_source.constData() || path.size() != m_source.size()) {
        m_source = path;
        m_sourceOk = EncodeFileNameInto(path, m_sourceBytes);
        m_sourceSlot = kNotLocated;
    }
    ok = m_sourceOk;
    return m_sourceBytes;
}

bool FolderMoves::ReadFile(const QString& path, struct stat& st) {
    bool ok = false;
    const QByteArray& bytes = EncodeSource(path, ok);
    int fd = AT_FDCWD;
    const char* name = nullptr;
    if (!LocateSource(bytes, fd, name))
        return lstat(bytes.constData(), &st) == 0;
    return fstatat(fd, name, &st, AT_SYMLINK_NOFOLLOW) == 0;
}

bool FolderMoves::ReadFile(const QString& path, struct stat& st, std::int64_t& birth) {
    bool ok = false;
    const QByteArray& bytes = EncodeSource(path, ok);
    int fd = AT_FDCWD;
    const char* name = nullptr;
    if (!LocateSource(bytes, fd, name))
        name = bytes.constData();
    struct statx sx {};
    if (statx(fd, name, AT_SYMLINK_NOFOLLOW, STATX_TYPE | STATX_INO | STATX_BTIME, &sx) != 0)
        return false;
    st = {};
    // The same number stat() gives as st_dev.
    st.st_dev = DeviceNumber(sx.stx_dev_major, sx.stx_dev_minor);
    st.st_ino = static_cast<ino_t>(sx.stx_ino);
    st.st_mode = sx.stx_mode;
    birth = BirthNanoseconds(sx);
    return true;
}

MoveResult FolderMoves::Move(const QString& from, const QString& to, const CrossMoveSteps& steps) {
    bool sourceOk = false;
    bool targetOk = false;
    const QByteArray& source = EncodeSource(from, sourceOk);
    // Encoded into the room of the last target: a pass moves one file after another.
    targetOk = EncodeFileNameInto(to, m_targetBytes);
    const QByteArray& target = m_targetBytes;
    int fromFolder = AT_FDCWD, toFolder = AT_FDCWD;
    const char* fromName = nullptr;
    const char* toName = nullptr;
    const bool located = sourceOk && targetOk && LocateSource(source, fromFolder, fromName) &&
                         Locate(target, toFolder, toName);
    return RenameInOpenFolders(
        located, fromFolder, fromName, toFolder, toName, from, [&to] { return to; }, steps);
}

MoveResult FolderMoves::Move(const QString& from, const QString& folder, QStringView name,
                             const CrossMoveSteps& steps) {
    bool sourceOk = false;
    const QByteArray& source = EncodeSource(from, sourceOk);
    const bool targetOk = EncodeTarget(folder, name);
    int fromFolder = AT_FDCWD, toFolder = AT_FDCWD;
    const char* fromName = nullptr;
    const char* toName = nullptr;
    // The whole-path route needs the target's text: made only when it is taken.
    const auto joined = [&folder, name] {
        QString path;
        path.reserve(folder.size() + 1 + name.size());
        path.append(folder).append(u'/').append(name);
        return path;
    };
    const bool located = sourceOk && targetOk && LocateSource(source, fromFolder, fromName) &&
                         LocateTarget(toFolder, toName);
    return RenameInOpenFolders(located, fromFolder, fromName, toFolder, toName, from, joined,
                               steps);
}
