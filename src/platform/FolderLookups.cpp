// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/FolderLookups.h"

#include "platform/PathInfo.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

FolderLookups::~FolderLookups() {
    if (m_fd >= 0)
        close(m_fd);
}

bool FolderLookups::Stat(const QString& path, unsigned mask, struct statx& st) {
    const auto wholePath = [&] {
        return statx(AT_FDCWD, EncodePath(path).constData(), AT_SYMLINK_NOFOLLOW, mask, &st) == 0;
    };
    const qsizetype slash = path.lastIndexOf(u'/');
    if (slash < 0)
        return wholePath();
    // "dir/", "dir/." and "dir/.." name the folder itself or its parent, not an entry of it.
    const QStringView name = QStringView(path).sliced(slash + 1);
    if (name.isEmpty() || name == u"." || name == u"..")
        return wholePath();
    const QStringView folder = QStringView(path).first(slash);
    if (!m_open || folder != m_folder) {
        if (m_fd >= 0)
            close(m_fd);
        m_folder = folder.toString();
        m_open = true;
        bool ok = false;
        const QByteArray bytes =
            EncodePath(m_folder.isEmpty() ? QStringLiteral("/") : m_folder, &ok);
        m_fd = ok ? open(bytes.constData(), O_PATH | O_DIRECTORY | O_CLOEXEC) : -1;
    }
    bool ok = false;
    const QByteArray nameBytes = EncodePath(name.toString(), &ok);
    // Whatever the folder or the name hides (a missing folder, a text naming no file) is
    // answered as the whole path answers it.
    if (m_fd < 0 || !ok || nameBytes.isEmpty())
        return wholePath();
    return statx(m_fd, nameBytes.constData(), AT_SYMLINK_NOFOLLOW, mask, &st) == 0;
}
