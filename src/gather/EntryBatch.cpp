// SPDX-License-Identifier: GPL-3.0-or-later
#include "gather/EntryBatch.h"

#include "platform/TextSortKeys.h"

std::vector<std::unique_ptr<FileEntry>> EntryBatch::TakeOrdered() {
    // Inserting each entry behind the last one that compares less gives ascending order with
    // equal entries newest first; a sort on (path, insertion position descending) gives the
    // same order without the quadratic insertion. Each path's sort key is made once.
    TextSortKeys keys;
    size_t totalLength = 0;
    for (const auto& entry : m_entries)
        totalLength += static_cast<size_t>(entry->path.size());
    keys.Reserve(m_entries.size(), totalLength);
    for (const auto& entry : m_entries)
        keys.Add(entry->path);
    const std::vector<std::uint32_t> order = keys.OrderLaterFirst();
    std::vector<std::unique_ptr<FileEntry>> ordered;
    ordered.reserve(order.size());
    for (std::uint32_t position : order)
        ordered.push_back(std::move(m_entries[position]));
    m_entries.clear();
    m_entries.shrink_to_fit();
    return ordered;
}
