// SPDX-License-Identifier: GPL-3.0-or-later
// What the folder walks of one run saw of each folder they listed, for the checks of a pass
// that follows moments later in the same run.
#pragma once

#include <QHash>
#include <QString>
#include <QStringView>
#include <cstdint>

// The start every hidden name the program gives ends with its own forms: a partial copy, a
// hidden source (FileMove.h), a name a cycle's row waits under.
inline constexpr char kProgramNamePrefix[] = ".brevolium-";

class ListedFolders {
public:
    // The folder's listing as a walk read it (the root folder as "/" or empty): `allHandedOver`
    // when the whole listing was read and every entry went to the walk's caller as a file (no
    // subfolder, no hidden name left out, nothing unreadable); `programNames` when a name
    // beginning with kProgramNamePrefix was among its entries, handed over or not. A folder
    // listed twice keeps what either listing saw.
    void Add(QStringView folder, bool allHandedOver, bool programNames);
    void Merge(const ListedFolders& other);
    void Clear() { m_facts.clear(); }
    bool IsEmpty() const { return m_facts.isEmpty(); }

    // Every entry of the folder became an entry of the list when it was walked: a name there
    // was then taken only by a listed file.
    bool AllHandedOver(QStringView folder) const;
    // The folder was listed and held no name of the program's hidden forms.
    bool SawNoProgramNames(QStringView folder) const;

private:
    static constexpr std::uint8_t kAllHandedOver = 1;
    static constexpr std::uint8_t kProgramNames = 2;
    static constexpr std::uint8_t kListed = 4;
    std::uint8_t FactsOf(QStringView folder) const;

    QHash<QString, std::uint8_t> m_facts; // by folder, the root as the empty text
};
