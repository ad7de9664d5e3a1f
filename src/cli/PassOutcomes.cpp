// SPDX-License-Identifier: GPL-3.0-or-later
#include "cli/PassOutcomes.h"

void PassOutcomes::Clear() {
    m_entries = {};
    m_results = {};
    m_places.clear();
}

void PassOutcomes::Reserve(std::size_t rows) {
    m_entries.reserve(rows);
    m_results.reserve(rows);
}

void PassOutcomes::Add(const FileEntry* entry, RowOutcome outcome, QString before) {
    m_entries.push_back(entry);
    m_results.push_back({outcome, std::move(before)});
    m_places.clear();
}

const RowResult* PassOutcomes::Find(int row, const FileEntry* entry) const {
    const auto place = static_cast<std::size_t>(row);
    if (place < m_entries.size() && m_entries[place] == entry)
        return &m_results[place];
    // The rows moved since the pass: every entry's place is looked up from now on, once made.
    if (m_places.isEmpty()) {
        m_places.reserve(static_cast<qsizetype>(m_entries.size()));
        for (std::size_t i = 0; i < m_entries.size(); ++i)
            m_places.insert(m_entries[i], i);
    }
    const auto found = m_places.constFind(entry);
    return found == m_places.cend() ? nullptr : &m_results[found.value()];
}
