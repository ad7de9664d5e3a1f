#include "gather/EntryBatch.h"

#include "platform/TextCompare.h"

#include <algorithm>
#include <numeric>

std::vector<std::unique_ptr<FileEntry>> EntryBatch::TakeOrdered() {
    // Inserting each entry behind the last one that compares less gives ascending order with
    // equal entries newest first; a sort on (path, insertion position descending) gives the
    // same order without the quadratic insertion.
    std::vector<size_t> order(m_entries.size());
    std::iota(order.begin(), order.end(), size_t{0});
    std::sort(order.begin(), order.end(), [this](size_t a, size_t b) {
        const int cmp = CompareText(m_entries[a]->path, m_entries[b]->path);
        return cmp != 0 ? cmp < 0 : a > b;
    });
    std::vector<std::unique_ptr<FileEntry>> ordered;
    ordered.reserve(order.size());
    for (size_t position : order)
        ordered.push_back(std::move(m_entries[position]));
    m_entries.clear();
    m_entries.shrink_to_fit();
    return ordered;
}
