// SPDX-License-Identifier: GPL-3.0-or-later
// Reading many paths that share folders: each folder is opened once and the names in it are
// read relative to it, so the kernel walks a whole path once per folder, not once per file.
#pragma once

#include <QString>

struct statx;

// For reading while nothing is moved: an open folder keeps meaning the folder it was opened
// as, even after its path names another one.
class FolderLookups {
public:
    FolderLookups() = default;
    ~FolderLookups();
    FolderLookups(const FolderLookups&) = delete;
    FolderLookups& operator=(const FolderLookups&) = delete;

    // What statx(AT_FDCWD, path's bytes, AT_SYMLINK_NOFOLLOW, mask) gives: false with errno
    // set when the path cannot be read (ENOENT when its text names no file). The folder of
    // the previous call is kept open for the next.
    bool Stat(const QString& path, unsigned mask, struct statx& st);

private:
    QString m_folder;    // the folder text of the previous call
    bool m_open = false; // m_folder was looked at (m_fd is -1 when it could not be opened)
    int m_fd = -1;
};
