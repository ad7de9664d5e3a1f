// SPDX-License-Identifier: GPL-3.0-or-later
// The icon key of every row as a small image index; the window turns an index into a picture.
#pragma once

#include <QHash>
#include <QString>
#include <vector>

class IconKeys {
public:
    // The image index of a row: one per distinct extension text (exact, case-sensitive) and
    // one shared by every folder, numbered in the order they were first asked for.
    int LookupIconIndex(QStringView key, int isDirectory);

    int Count() const { return static_cast<int>(m_extensions.size()); }
    // What an index stands for: the folders, or the files with this extension text. Empty
    // text and false for an index that was never handed out.
    bool IsFolder(int index) const { return index >= 0 && index == m_folderIndex; }
    QString Extension(int index) const;

private:
    QHash<QString, int> m_fileIndexes;
    int m_folderIndex = -1;
    std::vector<QString> m_extensions; // per index; empty for the folder index
    int m_lastFileIndex = -1;          // rows come folder by folder, often with one extension
};
