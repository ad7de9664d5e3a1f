// Program-wide cache of row icons, keyed by extension text, with one entry for all folders.
#pragma once

#include <QHash>
#include <QIcon>
#include <QString>
#include <functional>
#include <vector>

class IconCache {
public:
    // Finds the icon for a key (an extension, or any text for a folder). Asked once per key.
    using Resolver = std::function<QIcon(const QString& key, bool isDirectory)>;

    IconCache();
    explicit IconCache(Resolver resolver);

    // The image index of a row: the position of its icon in Icons().
    int LookupIconIndex(const QString& key, int isDirectory);

    QIcon IconAt(int index) const;
    int LookupCount() const { return m_lookups; }

    // The style's generic icons, used where the icon theme knows no better one.
    void SetFallbackIcons(const QIcon& file, const QIcon& folder);

    // Looks the type up by name only (the file is never opened) in the icon theme.
    static QIcon ResolveByTypeName(const QString& key, bool isDirectory, const QIcon& fileFallback,
                                   const QIcon& folderFallback);

private:
    int Store(const QIcon& icon);

    Resolver m_resolver;
    QHash<QString, int> m_fileIndexes; // exact, case-sensitive keys
    int m_folderIndex = -1;
    std::vector<QIcon> m_icons;
    QIcon m_fileFallback;
    QIcon m_folderFallback;
    int m_lookups = 0;
};
