// SPDX-License-Identifier: GPL-3.0-or-later
// Program-wide cache of row pictures, keyed by extension text, with one picture for all folders.
#pragma once

#include <QHash>
#include <QIcon>
#include <QString>
#include <functional>

class IconKeys;

class IconCache {
public:
    // Finds the icon for a key (an extension, or any text for a folder). Asked once per key.
    using Resolver = std::function<QIcon(const QString& key, bool isDirectory)>;

    IconCache();
    explicit IconCache(Resolver resolver);

    // The picture for a row's image index in the list's keys; an unknown index has none.
    QIcon IconAt(const IconKeys& keys, int index);
    int LookupCount() const { return m_lookups; }

    // The style's generic icons, used where the icon theme knows no better one.
    void SetFallbackIcons(const QIcon& file, const QIcon& folder);

    // Looks the type up by name only (the file is never opened) in the icon theme.
    static QIcon ResolveByTypeName(const QString& key, bool isDirectory, const QIcon& fileFallback,
                                   const QIcon& folderFallback);

private:
    Resolver m_resolver;
    QHash<QString, QIcon> m_fileIcons; // exact, case-sensitive keys
    QIcon m_folderIcon;
    bool m_hasFolderIcon = false;
    QIcon m_fileFallback;
    QIcon m_folderFallback;
    int m_lookups = 0;
};
