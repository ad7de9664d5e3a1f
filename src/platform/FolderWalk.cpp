// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/FolderWalk.h"
#include "platform/FolderLookahead.h"

#include <QByteArray>
#include <QSet>
#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <dirent.h>
#include <fcntl.h>
#include <linux/magic.h>
#include <sys/stat.h>
#include <sys/statfs.h>
#include <system_error>
#include <unistd.h>
#include <unordered_map>

namespace {

constexpr int kFolderOpenFlags = O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC;
// Progress is told now and then, not per entry: the callback may repaint a window.
constexpr qint64 kProgressStep = 256;
// Listings are read straight from the kernel into one buffer the whole walk shares, large
// enough that a folder of a few hundred entries takes one call and the call that ends it.
constexpr size_t kListingBufferSize = 64 * 1024;
// A walk that has entered this many folders is likely to meet many more: from then on a second
// thread lists the next ones while this one hands entries over. A walk of a few folders is over
// before a thread would pay off.
constexpr std::uint64_t kFoldersBeforeLookahead = 16;
// Folders wanted ahead at a time: enough to keep the second thread busy, in runs of several
// folders, while the walk hands over the entries of one, few enough to hold few descriptors.
constexpr size_t kFoldersWantedAhead = 8;

bool IsDotOrDotDot(const char* name) {
    return name[0] == '.' && (name[1] == '\0' || (name[1] == '.' && name[2] == '\0'));
}

// A level's path without the '/' that waits for a name; the root stays "/".
QString FolderText(const QString& path) {
    return path.size() > 1 ? path.chopped(1) : path;
}

// Whether every byte of the text is below 0x80, eight bytes at a time.
bool IsPlainAscii(const char* bytes, size_t length) {
    std::uint64_t high = 0;
    size_t i = 0;
    for (; i + 8 <= length; i += 8) {
        std::uint64_t word;
        std::memcpy(&word, bytes + i, sizeof word);
        high |= word;
    }
    for (; i < length; ++i)
        high |= static_cast<unsigned char>(bytes[i]);
    return (high & 0x8080808080808080u) == 0;
}

ListingTestHook g_listingHook;

// File systems whose listings give each entry's own inode. Elsewhere a listing may give
// another number: overlay gives the lower layer's, network and FUSE file systems what their
// servers say.
bool ListsOwnInodes(const struct statfs& fs) {
    switch (static_cast<unsigned long>(fs.f_type)) {
    case EXT4_SUPER_MAGIC: // ext2 and ext3 too
    case XFS_SUPER_MAGIC:
    case BTRFS_SUPER_MAGIC:
    case TMPFS_MAGIC:
    case F2FS_SUPER_MAGIC:
    case RAMFS_MAGIC:
        return true;
    default:
        return false;
    }
}

// Turns the escapes of a field of /proc/self/mountinfo (\040 for a space...) back into bytes.
QByteArray UnescapeMountField(const QByteArray& field) {
    QByteArray out;
    out.reserve(field.size());
    const auto octal = [&field](qsizetype at) { return field[at] >= '0' && field[at] <= '7'; };
    for (qsizetype i = 0; i < field.size(); ++i) {
        if (field[i] == '\\' && i + 3 < field.size() && octal(i + 1) && octal(i + 2) &&
            octal(i + 3)) {
            out += static_cast<char>((field[i + 1] - '0') * 64 + (field[i + 2] - '0') * 8 +
                                     (field[i + 3] - '0'));
            i += 3;
        } else {
            out += field[i];
        }
    }
    return out;
}

// The mount points beneath the folder open on fd, as paths relative to it, from the mount
// table: a listing gives a mount point the inode it covers, not the one mounted there. False
// when the table or the folder's own path cannot be read.
bool ReadMountPointsBeneath(int fd, QSet<QByteArray>& mountPoints) {
    char link[64];
    std::snprintf(link, sizeof link, "/proc/self/fd/%d", fd);
    QByteArray root(4096, Qt::Uninitialized);
    const ssize_t length = readlink(link, root.data(), static_cast<size_t>(root.size()));
    if (length <= 0 || length >= root.size() || root[0] != '/')
        return false;
    root.truncate(length);
    if (!root.endsWith('/'))
        root += '/';
    FILE* table = std::fopen("/proc/self/mountinfo", "re");
    if (!table)
        return false;
    char* line = nullptr;
    size_t capacity = 0;
    while (getline(&line, &capacity, table) > 0) {
        // ID, parent ID, major:minor, root, mount point, ...
        const QList<QByteArray> fields = QByteArray(line).split(' ');
        if (fields.size() < 5)
            continue;
        const QByteArray point = UnescapeMountField(fields[4]);
        if (point.size() > root.size() && point.startsWith(root))
            mountPoints.insert(point.mid(root.size()));
    }
    std::free(line);
    std::fclose(table);
    return true;
}

// One open folder of the walk: its descriptor, its path text, and the subfolders still to
// visit. Subfolder names are kept as bytes, so they reach openat exactly as listed.
struct Level {
    int fd = -1;
    std::uint64_t number = 0; // counts the folders the walk entered: the lookahead's key
    QString path;             // with a trailing '/', ready for a name to be appended
    std::vector<QByteArray> subfolders;
    size_t next = 0;
    QByteArray relative; // beneath the walked folder, with a trailing '/'; kept only for mounts
    bool allHandedOver = true; // every entry so far went to the sink as a file
    bool programNames = false; // a name of the program's hidden forms was listed
};

class Walker {
public:
    Walker(const WalkNameSink& onName, const WorkProgress& progress, bool skipHidden,
           WalkReads reads)
        : m_onName(onName), m_progress(progress), m_skipHidden(skipHidden),
          m_fromListings(reads == WalkReads::IdentityOnly) {}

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
        // Without the mount table no listing inode can be trusted: any entry may be a mount.
        if (m_fromListings && !ReadMountPointsBeneath(fd, m_mountPoints))
            m_fromListings = false;
        // The root folder "/" must not give "//name".
        Enter(fd, folder.endsWith(u'/') ? folder : folder + u'/', QByteArray(), nullptr);
        while (!m_levels.empty() && !m_result.stopped) {
            Level& level = m_levels.back();
            if (level.next == level.subfolders.size()) {
                close(level.fd);
                m_levels.pop_back();
                continue;
            }
            const size_t index = level.next++;
            const QByteArray& name = level.subfolders[index];
            const QString path = level.path + DecodePath(name);
            QByteArray relative =
                m_mountPoints.isEmpty() ? QByteArray() : level.relative + name + '/';
            PreparedFolder prepared;
            // Entering pushes a level: `level` and `name` are not used after Enter.
            if (TakePrepared({level.number, index}, level.fd, name, prepared)) {
                Enter(prepared.fd, path + u'/', std::move(relative), &prepared);
                m_ahead->GiveBack(prepared);
            } else {
                const int child = openat(level.fd, name.constData(), kFolderOpenFlags);
                if (child < 0) {
                    m_result.problems.push_back({path, errno});
                    continue;
                }
                Enter(child, path + u'/', std::move(relative), nullptr);
            }
            // The folder just entered is walked first: its subfolders come next.
            if (m_ahead && !m_levels.back().subfolders.empty()) {
                ListWantedNext();
                m_ahead->Want(m_wanted);
            }
        }
        // No thread outlives the walk, nor a folder it prepared.
        m_ahead.reset();
        for (Level& level : m_levels)
            close(level.fd);
        return std::move(m_result);
    }

private:
    // Lists the folder open on fd: every entry but a folder goes to the sink, folders wait
    // on the new level. The listing is read whole before descending, so only one descriptor
    // per depth stays open, and the buffer is free again for the next folder.
    // A folder the lookahead prepared is listed from its records, and from fd only past them.
    void Enter(int fd, const QString& path, QByteArray relative, const PreparedFolder* prepared) {
        Level level;
        level.fd = fd;
        level.number = ++m_entered;
        level.path = path;
        level.relative = std::move(relative);
        // Listed entries take the folder's device; whether their listed inodes are their own
        // depends on the file system, asked once per device. In a folder whose names may be
        // read but not looked up, no entry can be renamed: each is read, and named as a problem.
        struct stat folderStat {};
        bool listed = false;
        bool whole = false; // the listing was read to its end
        if (prepared) {
            folderStat = prepared->stat;
            listed =
                m_fromListings && ListsOwnInodesOn(fd, folderStat.st_dev) && prepared->searchable;
            TakeRecords(fd, level, reinterpret_cast<const char*>(prepared->records.get()),
                        prepared->bytes, listed, folderStat.st_dev);
            whole = prepared->ended;
        } else {
            listed = m_fromListings && fstat(fd, &folderStat) == 0 &&
                     ListsOwnInodesOn(fd, folderStat.st_dev) &&
                     faccessat(fd, ".", X_OK, AT_EACCESS) == 0;
        }
        if (m_listing.empty())
            m_listing.resize(kListingBufferSize / sizeof(std::uint64_t));
        char* const buffer = reinterpret_cast<char*>(m_listing.data());
        while (!whole && !m_result.stopped) {
            const ssize_t got = getdents64(fd, buffer, kListingBufferSize);
            if (got <= 0) {
                // A listing cut short by an error would leave entries out unannounced.
                if (got < 0)
                    m_result.problems.push_back({FolderText(path), errno});
                whole = got == 0;
                break;
            }
            TakeRecords(fd, level, buffer, static_cast<size_t>(got), listed, folderStat.st_dev);
        }
        // A pass in this run asks what a target's folder held; a folder the walk saw whole
        // answers without being listed again.
        if (whole && !m_result.stopped)
            m_result.listed.Add(FolderText(path), level.allHandedOver && level.subfolders.empty(),
                                level.programNames);
        m_levels.push_back(std::move(level));
    }

    // Listing records of the folder open on fd, as getdents64 gave them.
    void TakeRecords(int fd, Level& level, const char* records, size_t bytes, bool listed,
                     dev_t device) {
        for (size_t at = 0; at < bytes && !m_result.stopped;) {
            const auto* ent = reinterpret_cast<const struct dirent64*>(records + at);
            at += ent->d_reclen;
            TakeListed(fd, level, *ent, listed, device);
        }
    }

    // The folder `key` (`name` in the folder open on parentFd) as the lookahead prepared it, if
    // it did and the name still leads to that folder, unchanged since it was opened. Otherwise
    // the walk opens it itself and finds it as it is now: missing, locked, changed, as the walk
    // would without a lookahead. A change in the same clock tick as the opening goes unseen
    // only where a file system keeps coarse timestamps (older kernels): the listing is
    // then the folder's of a moment before its turn, as a slightly quicker walk would see it.
    bool TakePrepared(const AheadKey& key, int parentFd, const QByteArray& name,
                      PreparedFolder& prepared) {
        if (!m_ahead && !m_aheadTried && m_entered >= kFoldersBeforeLookahead &&
            !g_listingHook.walkAlone) {
            m_aheadTried = true;
            try {
                m_ahead = std::make_unique<FolderLookahead>(m_fromListings);
            } catch (const std::system_error&) {
                // No thread to be had: the walk goes on alone, only slower.
            }
        }
        if (!m_ahead)
            return false;
        ListWantedNext();
        if (!m_ahead->Take(key, m_wanted, prepared))
            return false;
        struct stat now {};
        const struct stat& then = prepared.stat;
        if (fstatat(parentFd, name.constData(), &now, AT_SYMLINK_NOFOLLOW) == 0 &&
            now.st_dev == then.st_dev && now.st_ino == then.st_ino && now.st_mode == then.st_mode &&
            now.st_uid == then.st_uid && now.st_gid == then.st_gid &&
            now.st_mtim.tv_sec == then.st_mtim.tv_sec &&
            now.st_mtim.tv_nsec == then.st_mtim.tv_nsec &&
            now.st_ctim.tv_sec == then.st_ctim.tv_sec &&
            now.st_ctim.tv_nsec == then.st_ctim.tv_nsec)
            return true;
        close(prepared.fd);
        m_ahead->GiveBack(prepared);
        return false;
    }

    // The subfolders the walk enters next as far as its listings tell so far, in its order: the
    // rest of the deepest level's, then its parent's...
    void ListWantedNext() {
        m_wanted.clear();
        for (auto level = m_levels.rbegin();
             level != m_levels.rend() && m_wanted.size() < kFoldersWantedAhead; ++level)
            for (size_t i = level->next;
                 i < level->subfolders.size() && m_wanted.size() < kFoldersWantedAhead; ++i)
                m_wanted.push_back({{level->number, i}, level->fd, level->subfolders[i]});
    }

    // One entry of the listing of the folder open on fd.
    void TakeListed(int fd, Level& level, const struct dirent64& ent, bool listed, dev_t device) {
        const char* const name = ent.d_name;
        if (IsDotOrDotDot(name))
            return;
        if (name[0] == '.') {
            if (std::strncmp(name, kProgramNamePrefix, sizeof kProgramNamePrefix - 1) == 0)
                level.programNames = true;
            if (m_skipHidden) {
                level.allHandedOver = false;
                return;
            }
        }
        if (++m_seen % kProgressStep == 0 && !m_progress.Report(m_seen, 0)) {
            m_result.stopped = true;
            return;
        }
        PathInfo info;
        if (listed && ent.d_type != DT_UNKNOWN &&
            (m_mountPoints.isEmpty() || !m_mountPoints.contains(level.relative + name))) {
            if (ent.d_type == DT_DIR) {
                level.subfolders.emplace_back(name);
                return;
            }
            info.device = static_cast<std::uint64_t>(device);
            info.inode = static_cast<std::uint64_t>(ent.d_ino) + g_listingHook.inodeShift;
            info.sizeAndTimesRead = false;
            HandOver(level, name, info);
            return;
        }
        struct statx st {};
        if (statx(fd, name, AT_SYMLINK_NOFOLLOW, kPathInfoMask, &st) != 0) {
            m_result.problems.push_back({level.path + DecodePath(name), errno});
            level.allHandedOver = false;
            return;
        }
        if (S_ISDIR(st.stx_mode)) {
            level.subfolders.emplace_back(name);
            return;
        }
        FillPathInfo(st, info);
        HandOver(level, name, info);
    }

    // Most names are ASCII, whose bytes are their characters: they are handed over as they
    // were listed; a name with other bytes is decoded.
    void HandOver(const Level& level, const char* name, const PathInfo& info) {
        const size_t length = std::strlen(name);
        if (IsPlainAscii(name, length)) {
            m_onName(level.path, QLatin1StringView(name, static_cast<qsizetype>(length)), info);
            return;
        }
        const QString decoded = DecodePath(QByteArray(name, static_cast<qsizetype>(length)));
        m_onName(level.path, QStringView(decoded), info);
    }

    bool ListsOwnInodesOn(int fd, dev_t device) {
        if (g_listingHook.distrustEveryFileSystem)
            return false;
        const auto known = m_ownInodes.find(device);
        if (known != m_ownInodes.end())
            return known->second;
        struct statfs fs {};
        const bool own = fstatfs(fd, &fs) == 0 && ListsOwnInodes(fs);
        m_ownInodes.emplace(device, own);
        return own;
    }

    const WalkNameSink& m_onName;
    const WorkProgress& m_progress;
    const bool m_skipHidden;
    bool m_fromListings;            // kind and identity from listings where they can be trusted
    QSet<QByteArray> m_mountPoints; // beneath the walked folder, relative to it
    std::unordered_map<dev_t, bool> m_ownInodes; // by device: listings give files' own inodes
    std::vector<Level> m_levels;
    std::vector<std::uint64_t> m_listing; // the listing buffer, aligned for its records
    FolderWalkResult m_result;
    qint64 m_seen = 0;
    std::uint64_t m_entered = 0; // folders entered so far
    std::vector<AheadRequest> m_wanted;
    bool m_aheadTried = false;
    std::unique_ptr<FolderLookahead> m_ahead; // started once the walk proves long
};

} // namespace

void SetListingTestHook(const ListingTestHook& hook) {
    g_listingHook = hook;
}

bool ListingGivesOwnInodes(int fd) {
    struct statfs fs {};
    return !g_listingHook.distrustEveryFileSystem && fstatfs(fd, &fs) == 0 && ListsOwnInodes(fs);
}

std::uint64_t ListedInode(std::uint64_t listed) {
    return listed + g_listingHook.inodeShift;
}

FolderWalkResult WalkNamesBeneath(const QString& folder, const WalkNameSink& onName,
                                  const WorkProgress& progress, bool skipHidden, WalkReads reads) {
    return Walker(onName, progress, skipHidden, reads).Run(folder);
}

FolderWalkResult WalkFilesBeneath(const QString& folder, const WalkFileSink& onFile,
                                  const WorkProgress& progress, bool skipHidden, WalkReads reads) {
    return WalkNamesBeneath(
        folder,
        [&onFile](const QString& inFolder, QAnyStringView name, const PathInfo& info) {
            onFile(inFolder + name.toString(), info);
        },
        progress, skipHidden, reads);
}
