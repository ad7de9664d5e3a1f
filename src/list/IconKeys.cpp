// SPDX-License-Identifier: GPL-3.0-or-later
#include "list/IconKeys.h"

int IconKeys::LookupIconIndex(QStringView key, int isDirectory) {
    if (isDirectory != 0) {
        if (m_folderIndex == -1) {
            // The folder takes the next index and an empty slot in m_extensions, so every index
            // stays a position in that vector.
            m_folderIndex = Count();
            m_extensions.emplace_back();
        }
        return m_folderIndex;
    }
    // Consecutive rows with one extension, say ".txt" twice, return here on the second call
    // without copying the key or hashing it.
    if (m_lastFileIndex >= 0 && m_extensions[static_cast<size_t>(m_lastFileIndex)] == key)
        return m_lastFileIndex;
    const QString text = key.toString();
    const auto found = m_fileIndexes.constFind(text);
    if (found != m_fileIndexes.constEnd()) {
        m_lastFileIndex = found.value();
        return m_lastFileIndex;
    }
    m_lastFileIndex = Count();
    m_extensions.push_back(text);
    m_fileIndexes.insert(text, m_lastFileIndex);
    return m_lastFileIndex;
}

QString IconKeys::Extension(int index) const {
    if (index < 0 || index >= Count())
        return QString();
    return m_extensions[static_cast<size_t>(index)];
}
