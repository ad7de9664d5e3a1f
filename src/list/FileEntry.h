// SPDX-License-Identifier: GPL-3.0-or-later
// The record each list row owns: a file or folder as it was gathered.
#pragma once

#include "platform/FileTicks.h"

#include <QString>
#include <cstdint>

// What a name operation could not do for a row. The proposed name then lacks that edit, so the
// mark stays through later operations until the proposed name is set anew (put back to the
// current name, typed for the row, or read from a list of names); the renaming plan makes the
// row a problem meanwhile.
enum class NameProblem : std::uint8_t {
    None,
    RegexLimit, // the regular expression reached the engine's match or depth limit
};

struct FileEntry {
    QString path; // full path as gathered, or as changed by a successful rename
    FileTicks creationTime = 0;
    FileTicks lastWriteTime = 0;
    std::uint64_t size = 0;
    int isDirectory = 0; // 1 for a folder added as an entry of its own
    NameProblem nameProblem = NameProblem::None;
    // False while size and the two times were not read (a walk that read only names and
    // identity): they are 0 then, which must never pass for a file's values. An entry made
    // with its values, as every reading of a single path makes it, starts as read.
    bool sizeAndTimesRead = true;
    // Identity when gathered (0, 0: not known); the pass moves only this same file.
    std::uint64_t device = 0;
    std::uint64_t inode = 0;
};
