// SPDX-License-Identifier: GPL-3.0-or-later
#include "rename/SourceListings.h"

#include "platform/FolderLookups.h"
#include "platform/FolderWalk.h"
#include "platform/PathInfo.h"
#include "rename/RenamePlan.h"

#include <QHash>
#include <QStringView>
#include <algorithm>
#include <cerrno>
#include <cstdint>
#include <cstring>
#include <dirent.h>
#include <fcntl.h>
#include <string>
#include <string_view>
#include <sys/stat.h>
#include <unistd.h>
#include <vector>

namespace {

// A folder with at most this many sources to read is read per source: a listing costs more.
constexpr std::size_t kReadPerSource = 3;

// About one call of a listing per this many bytes of folder (its size as stat gives it).
constexpr std::int64_t kSourceListingBytesPerCall = 32768;

// The longest name a listing can hold, in bytes.
constexpr qsizetype kSourceNameMaxBytes = 255;

// Only rows that move are read, and a row is marked once: the first problem found stays.
void MarkSourceProblem(PlanRow& row, RowProblem problem) {
    row.state = RowState::Problem;
    row.problem = problem;
}

// The file now at the row's source must be the one the row was gathered as; a row gathered
// without an identity takes the one read, and the pass moves only that file from here on.
void TakeSourceIdentity(PlanRow& row, std::uint64_t device, std::uint64_t inode,
                        std::int64_t birth) {
    const bool known = row.device != 0 || row.inode != 0;
    if (known && (device != row.device || inode != row.inode)) {
        MarkSourceProblem(row, RowProblem::SourceChanged);
        return;
    }
    row.device = device;
    row.inode = inode;
    row.birth = birth;
}

void ReadSourceAlone(PlanRow& row, FolderLookups& lookups) {
    struct statx sx {};
    if (!lookups.Stat(row.source, STATX_INO | STATX_BTIME, sx)) {
        // A path too long to name is no missing file: it is there, out of reach.
        MarkSourceProblem(row,
                          errno == ENAMETOOLONG ? RowProblem::PathTooLong : RowProblem::SourceGone);
        return;
    }
    TakeSourceIdentity(row, DeviceNumber(sx.stx_dev_major, sx.stx_dev_minor), sx.stx_ino,
                       BirthNanoseconds(sx));
}

// One listing of a folder: each entry's name, listed inode and kind, sorted by name.
class FolderListing {
public:
    struct Entry {
        std::string_view name;
        std::uint64_t inode = 0;
        unsigned char type = DT_UNKNOWN;
    };

    // Lists the open folder fd and closes it; false when the listing could not be read whole.
    bool Read(int fd) {
        DIR* dir = fdopendir(fd);
        if (!dir) {
            close(fd);
            return false;
        }
        struct Listed {
            std::size_t start;
            std::size_t length;
            std::uint64_t inode;
            unsigned char type;
        };
        std::vector<Listed> listed;
        for (;;) {
            errno = 0;
            const dirent* ent = readdir(dir);
            if (!ent)
                break;
            const std::size_t length = std::strlen(ent->d_name);
            listed.push_back(
                {m_text.size(), length, static_cast<std::uint64_t>(ent->d_ino), ent->d_type});
            m_text.append(ent->d_name, length);
        }
        const bool whole = errno == 0;
        closedir(dir);
        // Views into one text: thousands of names make no allocation each, and a look-up is a
        // binary search.
        m_entries.reserve(listed.size());
        const std::string_view text(m_text);
        for (const Listed& one : listed)
            m_entries.push_back({text.substr(one.start, one.length), one.inode, one.type});
        std::sort(m_entries.begin(), m_entries.end(),
                  [](const Entry& a, const Entry& b) { return a.name < b.name; });
        return whole;
    }

    // The entry listed under name; null when none is, or when the name's bytes are not plain
    // (the caller then reads the path itself).
    const Entry* Find(QStringView name) {
        // A plain ASCII name without U+0000 is its own bytes; any other goes through the codec.
        const qsizetype size = name.size();
        if (size == 0 || size > kSourceNameMaxBytes)
            return nullptr;
        char bytes[kSourceNameMaxBytes];
        unsigned other = 0;
        for (qsizetype i = 0; i < size; ++i) {
            const unsigned unit = name[i].unicode();
            other |= static_cast<unsigned>(unit - 1u >= 0x7Fu);
            bytes[i] = static_cast<char>(unit);
        }
        std::string_view key(bytes, static_cast<std::size_t>(size));
        QByteArray encoded;
        if (other != 0) {
            bool ok = false;
            encoded = EncodePath(name.toString(), &ok);
            if (!ok || encoded.isEmpty())
                return nullptr;
            key = std::string_view(encoded.constData(), static_cast<std::size_t>(encoded.size()));
        }
        const auto at = std::lower_bound(
            m_entries.cbegin(), m_entries.cend(), key,
            [](const Entry& entry, std::string_view wanted) { return entry.name < wanted; });
        return at != m_entries.cend() && at->name == key ? &*at : nullptr;
    }

private:
    std::string m_text; // every name, one after another
    std::vector<Entry> m_entries;
};

// Reads the sources of `rows`, all in `folder`: from one listing when the folder holds enough
// of them, its file system's listings give the files' own inodes, and the listing is read whole;
// otherwise, and for whatever the listing cannot tell, one by one.
// False when `stopAsked`, asked once per source, returns true.
bool ReadFolderSources(RenamePlan& plan, QStringView folder, const std::vector<int>& rows,
                       FolderLookups& lookups, const std::function<bool()>& stopAsked) {
    const auto listable =
        static_cast<std::size_t>(std::count_if(rows.cbegin(), rows.cend(), [&plan](int r) {
            return !plan.rows[static_cast<std::size_t>(r)].isDirectory;
        }));
    FolderListing listing;
    bool listed = false;
    std::uint64_t device = 0;
    if (listable > kReadPerSource) {
        bool encoded = false;
        const QByteArray bytes =
            EncodePath(folder.isEmpty() ? QStringLiteral("/") : folder.toString(), &encoded);
        const int fd = encoded ? open(bytes.constData(), O_RDONLY | O_DIRECTORY | O_CLOEXEC) : -1;
        struct stat st {};
        // A folder that cannot be opened or listed is read per source, which names why.
        if (fd >= 0 && fstat(fd, &st) == 0 &&
            static_cast<std::int64_t>(st.st_size) / kSourceListingBytesPerCall + 2 <
                static_cast<std::int64_t>(listable) &&
            ListingGivesOwnInodes(fd)) {
            device = static_cast<std::uint64_t>(st.st_dev);
            listed = listing.Read(fd);
        } else if (fd >= 0) {
            close(fd);
        }
    }
    for (const int r : rows) {
        if (stopAsked())
            return false;
        PlanRow& row = plan.rows[static_cast<std::size_t>(r)];
        // A folder may be a mount point, whose listed inode is the one it covers; an entry of an
        // unknown kind may be one too. A name not listed is read as well: its path then says
        // why (gone, too long), and a file put there since the listing is not taken for gone.
        const FolderListing::Entry* entry =
            listed && !row.isDirectory
                ? listing.Find(QStringView(row.source).sliced(folder.size() + 1))
                : nullptr;
        if (!entry || entry->type == DT_DIR || entry->type == DT_UNKNOWN)
            ReadSourceAlone(row, lookups);
        else
            TakeSourceIdentity(row, device, ListedInode(entry->inode), 0);
    }
    return true;
}

} // namespace

bool ReadPlanSources(RenamePlan& plan, const std::function<bool()>& stop) {
    // The moving rows by source folder, each folder in the order first met. The folders are
    // views into the rows' sources, which stay as they are while they are read.
    std::vector<QStringView> folders;
    std::vector<std::vector<int>> rowsByFolder;
    std::vector<int> alone; // sources without a folder part: read as they are
    QHash<QStringView, int> folderIndex;
    int lastFolder = -1;
    for (std::size_t r = 0; r < plan.rows.size(); ++r) {
        const PlanRow& row = plan.rows[r];
        if (row.state != RowState::Moves)
            continue;
        const qsizetype slash = row.source.lastIndexOf(u'/');
        if (slash < 0 || slash + 1 == row.source.size()) {
            alone.push_back(static_cast<int>(r));
            continue;
        }
        const QStringView folder = QStringView(row.source).first(slash);
        // Rows mostly come folder by folder: the folder of the row before is tried first.
        if (lastFolder < 0 || folders[static_cast<std::size_t>(lastFolder)] != folder) {
            auto at = folderIndex.constFind(folder);
            if (at == folderIndex.cend()) {
                at = folderIndex.insert(folder, static_cast<int>(folders.size()));
                folders.push_back(folder);
                rowsByFolder.emplace_back();
            }
            lastFolder = at.value();
        }
        rowsByFolder[static_cast<std::size_t>(lastFolder)].push_back(static_cast<int>(r));
    }
    folderIndex.clear();
    FolderLookups lookups;
    for (const int r : alone)
        ReadSourceAlone(plan.rows[static_cast<std::size_t>(r)], lookups);
    std::size_t read = 0;
    const std::function<bool()> stopAsked = [&stop, &read] {
        return stop && ++read % 256 == 0 && stop();
    };
    for (std::size_t f = 0; f < folders.size(); ++f) {
        if (stop && stop())
            return false;
        if (!ReadFolderSources(plan, folders[f], rowsByFolder[f], lookups, stopAsked))
            return false;
        rowsByFolder[f] = {};
    }
    return true;
}
