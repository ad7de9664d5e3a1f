// SPDX-License-Identifier: GPL-3.0-or-later
// Sort keys for CompareText: made once per text, then compared many times by a sort.
#pragma once

#include <QCollatorSortKey>
#include <QStringView>
#include <cstdint>
#include <vector>

class TextSortKeys {
public:
    TextSortKeys();

    void Reserve(size_t count, size_t totalLength);
    // The key of the next text; keys are numbered from 0 in the order they are added.
    void Add(QStringView text);
    size_t Size() const;

    // -1, 0 or 1: what CompareText gives for the texts of keys a and b.
    int Compare(size_t a, size_t b) const;

private:
    // The C locale: the collator compares case-folded code units there, and its own sort
    // keys would not ignore case, so the keys are the folded texts themselves.
    bool m_folded = false;
    std::vector<char16_t> m_units;     // folded texts one after another
    std::vector<std::uint32_t> m_ends; // where each folded text ends in m_units
    std::vector<QCollatorSortKey> m_collated;
};
