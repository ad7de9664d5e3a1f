// SPDX-License-Identifier: GPL-3.0-or-later
// Walking every entry beneath a folder through folder descriptors, so that no path length
// limit leaves entries out, and naming every entry that could not be read.
#pragma once

#include "platform/PathInfo.h"
#include "platform/WorkProgress.h"

#include <QString>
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
};

// Called for every entry that is not a folder: files, symbolic links (never followed, so
// the walk cannot loop), devices. The path is the folder's path joined with the names below it.
using WalkFileSink = std::function<void(const QString& path, const PathInfo& info)>;

// Descends into every folder beneath `folder` at any depth and hands each entry that is not
// a folder to `onFile`; folders themselves are not handed over. Each level is opened relative
// to the one above it, so only one name at a time reaches the kernel, however long the
// whole path grows. `progress` is told the number of entries seen so far. With `skipHidden`,
// an entry whose name begins with '.' beneath the folder is passed over, a hidden folder with
// everything in it, unread, so nothing in it can be a problem either; `folder` itself is walked
// whatever its name.
FolderWalkResult WalkFilesBeneath(const QString& folder, const WalkFileSink& onFile,
                                  const WorkProgress& progress = {}, bool skipHidden = false);
