// SPDX-License-Identifier: GPL-3.0-or-later
// Sort keys for CompareText: made once per text, then compared many times by a sort.
#pragma once

#include <QCollatorSortKey>
#include <QStringView>
#include <cstdint>
#include <functional>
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
    // The same for key a of these keys and key b of other keys.
    int Compare(size_t a, const TextSortKeys& other, size_t b) const;

    // Every key's number, in ascending Compare order of their texts; keys whose texts compare
    // equal come the later-added first.
    std::vector<std::uint32_t> OrderLaterFirst() const;

private:
    // Where a folded text lies: in m_bytes when it is plain ASCII, else in m_units.
    struct Span {
        std::uint32_t start;
        std::uint32_t size : 31;
        std::uint32_t wide : 1;
    };

    // The C locale: the collator compares case-folded code units there, and its own sort
    // keys would not ignore case, so the keys are the folded texts themselves. ASCII texts,
    // nearly every path, are kept a byte per letter: a million paths' keys take half the room.
    bool m_folded = false;
    std::vector<char> m_bytes;     // folded ASCII texts one after another
    std::vector<char16_t> m_units; // the other folded texts one after another
    std::vector<Span> m_spans;     // each key's text, in the order the keys were added
    std::vector<QCollatorSortKey> m_collated;
    // Whether every key is folded ASCII without a NUL: such keys are ordered as byte strings,
    // eight bytes at a time.
    bool m_allPlainBytes = true;
};

// From this many texts on, OrderTextsLaterFirst works on two threads: below it, starting a
// thread costs more than it saves.
inline constexpr size_t kTextOrderSplitFrom = 32768;

// What OrderLaterFirst gives for `count` texts, whose keys addKeys adds to `keys`, the texts
// numbered [first, last) in that order. From kTextOrderSplitFrom texts on, each half of them is
// added and ordered on a thread of its own and the halves are merged, so addKeys is then called
// for two ranges at once and must only read what they share.
std::vector<std::uint32_t> OrderTextsLaterFirst(
    size_t count,
    const std::function<void(TextSortKeys& keys, size_t first, size_t last)>& addKeys);
