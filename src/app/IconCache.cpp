// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/IconCache.h"

#include "list/IconKeys.h"

#include <QMimeDatabase>

IconCache::IconCache() {
    // The lambda reads the fallback members at call time, so SetFallbackIcons after construction
    // still reaches icons not yet cached. Icons already cached keep the fallback they were
    // resolved with.
    m_resolver = [this](const QString& key, bool isDirectory) {
        return ResolveByTypeName(key, isDirectory, m_fileFallback, m_folderFallback);
    };
}

IconCache::IconCache(Resolver resolver) : m_resolver(std::move(resolver)) {}

QIcon IconCache::IconAt(const IconKeys& keys, int index) {
    if (index < 0 || index >= keys.Count())
        return QIcon();
    // All folders share one icon, resolved on first need. m_lookups counts resolver calls, so it
    // rises once for folders and once per new extension.
    if (keys.IsFolder(index)) {
        if (!m_hasFolderIcon) {
            ++m_lookups;
            m_folderIcon = m_resolver(QString(), true);
            m_hasFolderIcon = true;
        }
        return m_folderIcon;
    }
    const QString key = keys.Extension(index);
    const auto found = m_fileIcons.constFind(key);
    if (found != m_fileIcons.constEnd())
        return found.value();
    ++m_lookups;
    const QIcon icon = m_resolver(key, false);
    // The result is cached even when null, so an extension with no icon is not resolved again.
    m_fileIcons.insert(key, icon);
    return icon;
}

void IconCache::SetFallbackIcons(const QIcon& file, const QIcon& folder) {
    m_fileFallback = file;
    m_folderFallback = folder;
}

QIcon IconCache::ResolveByTypeName(const QString& key, bool isDirectory, const QIcon& fileFallback,
                                   const QIcon& folderFallback) {
    if (isDirectory)
        return QIcon::fromTheme(QStringLiteral("folder"), folderFallback);
    static const QMimeDatabase database;
    // The key is an extension (or empty); a made-up name with it finds the type by name alone.
    const QMimeType type =
        database.mimeTypeForFile(QStringLiteral("file") + key, QMimeDatabase::MatchExtension);
    // The specific icon name is tried first, then the generic one, and last the file fallback.
    QIcon icon = QIcon::fromTheme(type.iconName());
    if (icon.isNull())
        icon = QIcon::fromTheme(type.genericIconName(), fileFallback);
    return icon;
}
