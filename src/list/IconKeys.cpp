// SPDX-License-Identifier: GPL-3.0-or-later
#include "list/IconKeys.h"

int IconKeys::LookupIconIndex(const QString& key, int isDirectory) {
    if (isDirectory != 0) {
        if (m_folderIndex == -1) {
            m_folderIndex = Count();
            m_extensions.emplace_back();
        }
        return m_folderIndex;
    }
    const auto found = m_fileIndexes.constFind(key);
    if (found != m_fileIndexes.constEnd())
        return found.value();
    const int index = Count();
    m_extensions.push_back(key);
    m_fileIndexes.insert(key, index);
    return index;
}

QString IconKeys::Extension(int index) const {
    if (index < 0 || index >= Count())
        return QString();
    return m_extensions[static_cast<size_t>(index)];
}
