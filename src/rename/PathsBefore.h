// SPDX-License-Identifier: GPL-3.0-or-later
// Each row's path before a pass, kept as its folder and name in one block of text.
#pragma once

#include "rename/SplitPath.h"

#include <QHash>
#include <QString>
#include <QStringView>
#include <cstddef>
#include <cstdint>
#include <vector>

// A pass replaces the paths of a million rows; the paths they had are kept for what is printed
// afterwards. Kept as texts of their own they would hold every path twice at the pass's end:
// here each folder is kept once and the names follow one another in one text, sized before the
// first is added, so a row keeps its name's code units and twelve bytes.
class PathsBefore {
public:
    // Room for `rows` paths whose names (after their last '/') hold `nameUnits` code units.
    void Reserve(std::size_t rows, std::size_t nameUnits);
    // The next row's path.
    void Add(QStringView path);
    std::size_t size() const { return m_ends.size(); }
    bool empty() const { return m_ends.empty(); }

    // A row's path in pieces, viewing texts held here: good while this lives unchanged.
    SplitPath Pieces(std::size_t row) const;
    // The same as one text, made on each call.
    QString Path(std::size_t row) const { return Pieces(row).ToString(); }

    // The length of the name that ends path, as Add keeps it.
    static qsizetype NameUnits(QStringView path);

private:
    static constexpr std::uint32_t kNoFolder = UINT32_MAX; // a path without '/'

    std::vector<QString> m_folders; // each folder once, the root as the empty text
    QHash<QString, std::uint32_t> m_folderIndexes;
    std::uint32_t m_lastFolder = kNoFolder; // the folder of the row added last
    std::vector<char16_t> m_names;          // every row's name, one after another
    std::vector<std::uint32_t> m_folderOf;  // by row: the row's folder in m_folders
    std::vector<std::size_t> m_ends;        // by row: where its name ends in m_names
};
