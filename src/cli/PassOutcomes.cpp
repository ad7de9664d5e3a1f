// SPDX-License-Identifier: GPL-3.0-or-later
#include "cli/PassOutcomes.h"

void PassOutcomes::Clear() {
    Assign({}, {}, {});
}

void PassOutcomes::Assign(std::vector<const FileEntry*> entries, std::vector<RowOutcome> outcomes,
                          PathsBefore before) {
    m_entries = std::move(entries);
    m_outcomes = std::move(outcomes);
    m_before = std::move(before);
    m_places.clear();
}

int PassOutcomes::Find(int row, const FileEntry* entry) const {
    const auto place = static_cast<std::size_t>(row);
    if (place < m_entries.size() && m_entries[place] == entry)
        return row;
    // The rows moved since the pass: every entry's place is looked up from now on, once made.
    if (m_places.isEmpty()) {
        m_places.reserve(static_cast<qsizetype>(m_entries.size()));
        for (std::size_t i = 0; i < m_entries.size(); ++i)
            m_places.insert(m_entries[i], i);
    }
    const auto found = m_places.constFind(entry);
    return found == m_places.cend() ? -1 : static_cast<int>(found.value());
}
