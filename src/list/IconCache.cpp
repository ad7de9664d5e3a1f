/*
 * Hands each row an image index for its icon: file keys are cached by their exact text and all
 * folders share one entry, each resolved only on its first request and appended to the icon list,
 * so an index stays valid for the cache's life. The default resolver asks the icon theme by type
 * name.
 */
#include "list/IconCache.h"

#include <QMimeDatabase>

IconCache::IconCache() {
    // The lambda reads the fallback members when it runs, so SetFallbackIcons takes effect only
    // for keys first asked for after it.
    m_resolver = [this](const QString& key, bool isDirectory) {
        return ResolveByTypeName(key, isDirectory, m_fileFallback, m_folderFallback);
    };
}

IconCache::IconCache(Resolver resolver) : m_resolver(std::move(resolver)) {}

int IconCache::LookupIconIndex(const QString& key, int isDirectory) {
    // Any nonzero isDirectory means a folder and the key is then ignored: only the first folder's
    // key ever reaches the resolver.
    if (isDirectory != 0) {
        if (m_folderIndex == -1) {
            ++m_lookups;
            m_folderIndex = Store(m_resolver(key, true));
        }
        return m_folderIndex;
    }
    const auto found = m_fileIndexes.constFind(key);
    if (found != m_fileIndexes.constEnd())
        return found.value();
    ++m_lookups;
    const int index = Store(m_resolver(key, false));
    m_fileIndexes.insert(key, index);
    return index;
}

QIcon IconCache::IconAt(int index) const {
    if (index < 0 || index >= static_cast<int>(m_icons.size()))
        return QIcon();
    return m_icons[static_cast<size_t>(index)];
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
    QIcon icon = QIcon::fromTheme(type.iconName());
    if (icon.isNull())
        icon = QIcon::fromTheme(type.genericIconName(), fileFallback);
    return icon;
}

int IconCache::Store(const QIcon& icon) {
    m_icons.push_back(icon);
    return static_cast<int>(m_icons.size()) - 1;
}
