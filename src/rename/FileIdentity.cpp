// SPDX-License-Identifier: GPL-3.0-or-later
#include "rename/FileIdentity.h"

#include "platform/PathInfo.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <sys/sysmacros.h>

FileIdentity ReadFileIdentity(const QString& path) {
    FileIdentity identity;
    struct statx st {};
    if (statx(AT_FDCWD, EncodePath(path).constData(), AT_SYMLINK_NOFOLLOW, STATX_INO | STATX_BTIME,
              &st) != 0)
        return identity;
    identity.exists = true;
    // The same number stat() gives as st_dev.
    identity.device = makedev(st.stx_dev_major, st.stx_dev_minor);
    identity.inode = st.stx_ino;
    if (st.stx_mask & STATX_BTIME)
        identity.birth =
            static_cast<std::int64_t>(st.stx_btime.tv_sec) * 1000000000 + st.stx_btime.tv_nsec;
    return identity;
}
