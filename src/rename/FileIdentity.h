// SPDX-License-Identifier: GPL-3.0-or-later
// Which file a path names now: device, inode and birth time, so that an undo never takes a new
// file that reuses a freed inode for the file a pass moved.
#pragma once

#include <QString>
#include <cstdint>

struct FileIdentity {
    bool exists = false;
    std::uint64_t device = 0;
    std::uint64_t inode = 0;
    std::int64_t birth = 0; // nanoseconds since 1970 (UTC); 0 where the file system keeps none

    // The same file: device and inode equal, and birth times too where both are known.
    bool Is(std::uint64_t d, std::uint64_t i, std::int64_t b) const {
        return exists && device == d && inode == i && (b == 0 || birth == 0 || birth == b);
    }
};

// Reads the identity without following a symbolic link; exists is false when the path names
// nothing (or cannot be read).
FileIdentity ReadFileIdentity(const QString& path);
