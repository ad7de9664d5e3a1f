// SPDX-License-Identifier: GPL-3.0-or-later
#include "rename/SourceListings.h"

#include "platform/FolderListing.h"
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

// Only rows that move are read, and a row is marked once: the first problem found stays.
void MarkSourceProblem(PlanRow& row, RowProblem problem) {
    row.state = RowState::Problem;
    row.problem = problem;
}

// The file now at the row's source must be the one the row was gathered as; a row gathered
// without an identity takes the one read, and the pass moves only that file from here on.
void TakeSourceIdentity(RenamePlan& plan, std::size_t r, std::uint64_t device, std::uint64_t inode,
                        std::int64_t birth) {
    PlanRow& row = plan.rows[r];
    const bool known = row.device != 0 || row.inode != 0;
    if (known && (device != row.device || inode != row.inode)) {
        MarkSourceProblem(row, RowProblem::SourceChanged);
        return;
    }
    row.device = device;
    row.inode = inode;
    plan.SetBirth(r, birth);
}

void ReadSourceAlone(RenamePlan& plan, std::size_t r, FolderLookups& lookups) {
    PlanRow& row = plan.rows[r];
    struct statx sx {};
    if (!lookups.Stat(row.source, STATX_TYPE | STATX_INO | STATX_BTIME, sx)) {
        // A path too long to name is no missing file: it is there, out of reach.
        MarkSourceProblem(row,
                          errno == ENAMETOOLONG ? RowProblem::PathTooLong : RowProblem::SourceGone);
        return;
    }
    // The inode of a removed file may be given to a folder made at its path at once (ext4
    // does): the kind tells them apart where the numbers cannot.
    const bool known = row.device != 0 || row.inode != 0;
    if (known && S_ISDIR(sx.stx_mode) != row.isDirectory) {
        MarkSourceProblem(row, RowProblem::SourceChanged);
        return;
    }
    TakeSourceIdentity(plan, r, DeviceNumber(sx.stx_dev_major, sx.stx_dev_minor), sx.stx_ino,
                       BirthNanoseconds(sx));
}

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
    std::string name; // the bytes of the source's name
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
            ListingTakesFewerCalls(static_cast<std::int64_t>(st.st_size),
                                   static_cast<std::int64_t>(listable)) &&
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
            listed && !row.isDirectory &&
                    ListedNameBytes(QStringView(row.source).sliced(folder.size() + 1), name)
                ? listing.Find(name)
                : nullptr;
        if (!entry || entry->type == DT_DIR || entry->type == DT_UNKNOWN)
            ReadSourceAlone(plan, static_cast<std::size_t>(r), lookups);
        else
            TakeSourceIdentity(plan, static_cast<std::size_t>(r), device, ListedInode(entry->inode),
                               0);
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
        ReadSourceAlone(plan, static_cast<std::size_t>(r), lookups);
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
