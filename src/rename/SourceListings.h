// SPDX-License-Identifier: GPL-3.0-or-later
// Reading a plan's sources before its pass from one listing per source folder, where a listing
// takes fewer calls than reading each source does.
#pragma once

#include <functional>

struct RenamePlan;

// Reads what is at the source of every moving row of the plan: a row whose file is gone (or
// whose path is too long to name) or was replaced by another file becomes a problem, and a
// row that passes takes the identity read. A folder holding many of the sources is listed once
// (each entry's listed inode with the folder's device, as the walk reads them); the sources of
// a folder with few of them, folders as rows, entries of an unknown kind, and file systems
// whose listings do not give the files' own inodes are read one by one (statx, which also gives
// the birth time). A listed source has no birth time: the check just before its move reads it.
// When `stop` (if given), asked now and then, returns true, the reading ends at once and false
// is returned.
bool ReadPlanSources(RenamePlan& plan, const std::function<bool()>& stop = {});
