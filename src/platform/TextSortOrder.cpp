// SPDX-License-Identifier: GPL-3.0-or-later
// Putting many sort keys in order at once: a gathered folder's paths, a hundred thousand of them
// and more, differ mostly in their last few letters.
#include "platform/TextSortKeys.h"

#include "platform/BesideThread.h"

#include <algorithm>
#include <bit>
#include <cstring>
#include <numeric>

namespace {

// A key being ordered and the eight bytes of its text from the depth reached so far.
struct Ranked {
    std::uint64_t head;
    std::uint32_t number;
};

// Eight bytes as a whole number whose order is theirs as a byte string.
std::uint64_t BigEndianWord(const unsigned char* bytes) {
    std::uint64_t word;
    std::memcpy(&word, bytes, sizeof word);
    if constexpr (std::endian::native == std::endian::little)
        word = __builtin_bswap64(word);
    return word;
}

// How far two texts agree, from `from` up to `limit`, eight bytes at a time.
size_t SharedLength(const unsigned char* a, const unsigned char* b, size_t from, size_t limit) {
    size_t i = from;
    for (; i + 8 <= limit; i += 8) {
        std::uint64_t x;
        std::uint64_t y;
        std::memcpy(&x, a + i, sizeof x);
        std::memcpy(&y, b + i, sizeof y);
        if (x != y) {
            const std::uint64_t differ = x ^ y;
            // The first byte that differs is the lowest-placed one in memory.
            return i + static_cast<size_t>(std::endian::native == std::endian::little
                                               ? std::countr_zero(differ)
                                               : std::countl_zero(differ)) /
                           8;
        }
    }
    while (i < limit && a[i] == b[i])
        ++i;
    return i;
}

} // namespace

std::vector<std::uint32_t> TextSortKeys::OrderLaterFirst() const {
    std::vector<std::uint32_t> order(Size());
    if (!m_allPlainBytes) {
        std::iota(order.begin(), order.end(), std::uint32_t{0});
        std::sort(order.begin(), order.end(), [this](std::uint32_t a, std::uint32_t b) {
            const int cmp = Compare(a, b);
            return cmp != 0 ? cmp < 0 : a > b;
        });
        return order;
    }
    // Byte strings ordered eight bytes at a time, as whole numbers: a run of keys whose eight
    // bytes agree is ordered by the next eight, after the bytes the whole run shares. A text
    // that ends reads as zero bytes, and no text holds a zero byte, so of two texts the shorter
    // one that the longer begins with comes first, as the comparison of the texts has it.
    std::vector<Ranked> ranked(order.size());
    for (size_t i = 0; i < ranked.size(); ++i)
        ranked[i].number = static_cast<std::uint32_t>(i);
    const unsigned char* bytes = reinterpret_cast<const unsigned char*>(m_bytes.data());
    const auto headAt = [this, bytes](std::uint32_t number, size_t depth) {
        const Span span = m_spans[number];
        const unsigned char* text = bytes + span.start;
        if (depth + 8 <= span.size)
            return BigEndianWord(text + depth);
        std::uint64_t head = 0;
        for (size_t i = depth; i < depth + 8; ++i)
            head = head << 8 | (i < span.size ? text[i] : 0u);
        return head;
    };
    struct Pending {
        size_t first;
        size_t last;
        size_t depth;
    };
    std::vector<Pending> pending{{0, ranked.size(), 0}};
    while (!pending.empty()) {
        Pending range = pending.back();
        pending.pop_back();
        if (range.last - range.first < 2)
            continue;
        // Skip what every text of the range shares: a folder's paths share the folder.
        const Span lead = m_spans[ranked[range.first].number];
        size_t shared = lead.size;
        for (size_t at = range.first + 1; at < range.last && shared > range.depth; ++at) {
            const Span span = m_spans[ranked[at].number];
            const size_t limit = std::min<size_t>(shared, span.size);
            shared = SharedLength(bytes + lead.start, bytes + span.start, range.depth, limit);
        }
        const size_t depth = std::max(range.depth, shared);
        for (size_t at = range.first; at < range.last; ++at)
            ranked[at].head = headAt(ranked[at].number, depth);
        std::sort(ranked.begin() + static_cast<std::ptrdiff_t>(range.first),
                  ranked.begin() + static_cast<std::ptrdiff_t>(range.last),
                  [](const Ranked& a, const Ranked& b) { return a.head < b.head; });
        for (size_t first = range.first; first < range.last;) {
            size_t last = first + 1;
            while (last < range.last && ranked[last].head == ranked[first].head)
                ++last;
            // Texts that end within these eight bytes and agree on them are the same text.
            if (m_spans[ranked[first].number].size < depth + 8)
                std::sort(ranked.begin() + static_cast<std::ptrdiff_t>(first),
                          ranked.begin() + static_cast<std::ptrdiff_t>(last),
                          [](const Ranked& a, const Ranked& b) { return a.number > b.number; });
            else
                pending.push_back({first, last, depth + 8});
            first = last;
        }
    }
    for (size_t i = 0; i < ranked.size(); ++i)
        order[i] = ranked[i].number;
    return order;
}

namespace {

// The keys of texts [first, last), added and ordered.
struct OrderedHalf {
    TextSortKeys keys;
    std::vector<std::uint32_t> order;
};

void AddAndOrderHalf(
    OrderedHalf& half, size_t first, size_t last,
    const std::function<void(TextSortKeys& keys, size_t first, size_t last)>& addKeys) {
    addKeys(half.keys, first, last);
    half.order = half.keys.OrderLaterFirst();
}

} // namespace

std::vector<std::uint32_t> OrderTextsLaterFirst(
    size_t count,
    const std::function<void(TextSortKeys& keys, size_t first, size_t last)>& addKeys) {
    if (count < kTextOrderSplitFrom) {
        TextSortKeys keys;
        addKeys(keys, 0, count);
        return keys.OrderLaterFirst();
    }
    // Both halves' keys are made here, on the calling thread, and only filled on the others.
    const size_t split = count / 2;
    OrderedHalf front;
    OrderedHalf back;
    std::future<void> backDone = StartBeside(
        [&back, split, count, &addKeys] { AddAndOrderHalf(back, split, count, addKeys); });
    AddAndOrderHalf(front, 0, split, addKeys);
    backDone.get();

    // The back half's texts were added later, so of equal texts its come first. Ties so broken,
    // the merged order is a total one: the front of the result can be merged from the halves'
    // fronts while the back of it is merged from their backs, on the other thread, and the two
    // meet exactly in the middle.
    const std::vector<std::uint32_t>& a = front.order;
    const std::vector<std::uint32_t>& b = back.order;
    const auto offset = static_cast<std::uint32_t>(split);
    // Whether back key y comes before front key x.
    const auto backFirst = [&front, &back](std::uint32_t x, std::uint32_t y) {
        return front.keys.Compare(x, back.keys, y) >= 0;
    };
    std::vector<std::uint32_t> merged(count);
    const size_t middle = count / 2;
    std::future<void> backMerged = StartBeside([&] {
        size_t i = a.size();
        size_t j = b.size();
        for (size_t at = count; at-- > middle;) {
            if (j == 0 || (i > 0 && backFirst(a[i - 1], b[j - 1])))
                merged[at] = a[--i];
            else
                merged[at] = b[--j] + offset;
        }
    });
    size_t i = 0;
    size_t j = 0;
    for (size_t at = 0; at < middle; ++at) {
        if (i == a.size() || (j < b.size() && backFirst(a[i], b[j])))
            merged[at] = b[j++] + offset;
        else
            merged[at] = a[i++];
    }
    backMerged.get();
    return merged;
}
