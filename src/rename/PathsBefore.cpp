// SPDX-License-Identifier: GPL-3.0-or-later
#include "rename/PathsBefore.h"

#include "list/PathParts.h"

void PathsBefore::Reserve(std::size_t rows, std::size_t nameUnits) {
    m_folderOf.reserve(rows);
    m_ends.reserve(rows);
    m_names.reserve(nameUnits);
}

qsizetype PathsBefore::NameUnits(QStringView path) {
    // This is the code-unit count after the last '/'; for "ab/cde" the slash is at 2, so 6 - 1 - 2
    // gives 3.
    return path.size() - 1 - FindLastSlash(path);
}

void PathsBefore::Add(QStringView path) {
    const qsizetype slash = FindLastSlash(path);
    std::uint32_t folder = kNoFolder;
    if (slash >= 0) {
        // A path that starts with "/x" gives an empty folder text, which is how the root is kept.
        const QStringView text = path.first(slash);
        // Rows mostly come folder by folder: the folder of the row before is tried first.
        if (m_lastFolder == kNoFolder || m_folders[m_lastFolder] != text) {
            QString key = text.toString();
            auto at = m_folderIndexes.constFind(key);
            if (at == m_folderIndexes.cend()) {
                // The new index is the vector's size before the push, so m_folderIndexes always
                // matches the folder's position in m_folders.
                at = m_folderIndexes.insert(key, static_cast<std::uint32_t>(m_folders.size()));
                m_folders.push_back(std::move(key));
            }
            m_lastFolder = at.value();
        }
        folder = m_lastFolder;
    }
    const QStringView name = path.sliced(slash + 1);
    m_names.insert(m_names.end(), name.utf16(), name.utf16() + name.size());
    m_folderOf.push_back(folder);
    // Ends are running totals, so a row's name begins where the row before it ended.
    m_ends.push_back(m_names.size());
}

SplitPath PathsBefore::Pieces(std::size_t row) const {
    // With ends {3, 5}, row 1's name covers units 3 to 5 (length 2), and row 0's name begins at 0.
    const std::size_t begin = row == 0 ? 0 : m_ends[row - 1];
    const QStringView name(m_names.data() + begin, static_cast<qsizetype>(m_ends[row] - begin));
    const std::uint32_t folder = m_folderOf[row];
    return folder == kNoFolder ? SplitPath::Whole(name) : SplitPath::Join(m_folders[folder], name);
}
