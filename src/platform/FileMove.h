// Moving a file or folder to a new path without ever replacing what already exists there.
#pragma once

#include <QString>

struct MoveResult {
    bool ok = false;
    int error = 0;  // errno of the step that failed; 0 on success
    QString reason; // the failed step and its error, for logs and the command line
};

// Renames or moves from to to, also into another folder or onto another file system. Fails,
// leaving both paths as they were, when to exists (whatever it is, a dangling link included),
// when its folder is missing, and when either path does not end in a name. A folder or a
// special file does not cross file systems; a regular file does so by copy (contents, mode,
// owner where permitted, access and modification times), a symbolic link by being created
// anew at the target. The copy is on disk before the source goes, and removed again if the
// source cannot go.
MoveResult MoveWithoutReplacing(const QString& from, const QString& to);

// Where a move starts. File systems without an atomic no-replace rename (NFS, older FUSE and
// ZFS) take the later routes on their own; tests force them on any file system.
enum class MoveRoute {
    Automatic,       // renameat2 with RENAME_NOREPLACE, falling back as the file system needs
    LinkThenUnlink,  // as without RENAME_NOREPLACE: a file is linked, then its old name unlinked
    CheckThenRename, // as where hard links are refused too (FAT): lstat the target, then rename
};

// The same move starting at the given route. CheckThenRename leaves a short window in which
// something created at to by another program would be replaced; only file systems offering
// neither of the other routes use it.
MoveResult MoveWithoutReplacing(const QString& from, const QString& to, MoveRoute route);
