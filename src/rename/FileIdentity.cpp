// SPDX-License-Identifier: GPL-3.0-or-later
#include "rename/FileIdentity.h"

#include "platform/PathInfo.h"

#include <fcntl.h>
#include <sys/stat.h>

// Reads which file a path names now through statx, without following a symbolic link, filling
// device, inode and birth time; on failure exists stays false.
FileIdentity ReadFileIdentity(const QString& path) {
    FileIdentity identity;
    struct statx st {};
    if (statx(AT_FDCWD, EncodePath(path).constData(), AT_SYMLINK_NOFOLLOW, STATX_INO | STATX_BTIME,
              &st) != 0)
        return identity;
    // Reached only after statx succeeds, so a failed call leaves every field at its zero default.
    identity.exists = true;
    // The same number stat() gives as st_dev.
    identity.device = DeviceNumber(st.stx_dev_major, st.stx_dev_minor);
    identity.inode = st.stx_ino;
    identity.birth = BirthNanoseconds(st);
    return identity;
}
