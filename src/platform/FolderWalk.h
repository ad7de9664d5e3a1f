// SPDX-License-Identifier: GPL-3.0-or-later
// Walking every entry beneath a folder through folder descriptors, so that no path length
// limit leaves entries out, and naming every entry that could not be read.
#pragma once

#include "platform/ListedFolders.h"
#include "platform/PathInfo.h"
#include "platform/WorkProgress.h"

#include <QAnyStringView>
#include <QString>
#include <cstdint>
#include <functional>
#include <vector>

// An entry the walk could not read or open, with the errno that said why.
struct WalkProblem {
    QString path;
    int errnum = 0;
};

struct FolderWalkResult {
    std::vector<WalkProblem> problems; // in the order they were met
    bool stopped = false;              // the progress callback asked to stop
    // What the walk saw of each folder whose listing it read to the end.
    ListedFolders listed;
};

// What the walk reads of each entry besides its name.
enum class WalkReads {
    // Size and times too (statx per entry): for columns, sorts and operations that show or
    // compare them.
    SizeAndTimes,
    // Only kind and identity (device, inode), from the listings wherever a listing's inode is
    // the file's own; size and times stay 0, marked not read. Entries whose listing cannot be
    // trusted for that
    // (file systems such as overlay or network ones, mount points, unknown kinds) are read
    // one by one.
    IdentityOnly,
};

// For tests: listings that report inodes `inodeShift` off the files' own, as some file systems
// do, and a walk that takes no file system's listing inodes as the files' own; `walkAlone`: a
// long walk lists every folder on its own thread, as a short one does, with no thread listing
// ahead of it.
struct ListingTestHook {
    std::uint64_t inodeShift = 0;
    bool distrustEveryFileSystem = false;
    bool walkAlone = false;
};
void SetListingTestHook(const ListingTestHook& hook);

// For readers of listings other than the walk: whether the listings of the open folder fd give
// each entry's own inode (by its file system, as the walk decides), and an entry's inode as a
// listing gives it (the test hook's shift included).
bool ListingGivesOwnInodes(int fd);
std::uint64_t ListedInode(std::uint64_t listed);

// Called for every entry that is not a folder: files, symbolic links (never followed, so
// the walk cannot loop), devices. The path is the folder's path joined with the names below it.
using WalkFileSink = std::function<void(const QString& path, const PathInfo& info)>;

// The same, with the path in two parts: the path of the folder the entry lies in, ending in
// '/' and one text (the same data) for every entry of that folder, so that a sink can keep it
// once per folder; and the entry's name, valid only during the call: Latin-1 (in fact ASCII,
// as listed) for most names, UTF-16 for names decoded from other bytes.
using WalkNameSink =
    std::function<void(const QString& folder, QAnyStringView name, const PathInfo& info)>;

// Descends into every folder beneath `folder` at any depth and hands each entry that is not
// a folder to `onFile`; folders themselves are not handed over. Each level is opened relative
// to the one above it, so only one name at a time reaches the kernel, however long the
// whole path grows. `progress` is told the number of entries seen so far. With `skipHidden`,
// an entry whose name begins with '.' beneath the folder is passed over, a hidden folder with
// everything in it, unread, so nothing in it can be a problem either; `folder` itself is walked
// whatever its name.
// `reads` says what is read of each entry. A long walk has a second thread open and list the
// folders it enters next; entries, problems and facts are still those of one thread's walk, and
// the sink and the progress callback are called on the calling thread only.
FolderWalkResult WalkFilesBeneath(const QString& folder, const WalkFileSink& onFile,
                                  const WorkProgress& progress = {}, bool skipHidden = false,
                                  WalkReads reads = WalkReads::SizeAndTimes);
// The same walk, handing each entry over as folder and name: no path is joined for it.
FolderWalkResult WalkNamesBeneath(const QString& folder, const WalkNameSink& onName,
                                  const WorkProgress& progress = {}, bool skipHidden = false,
                                  WalkReads reads = WalkReads::SizeAndTimes);
