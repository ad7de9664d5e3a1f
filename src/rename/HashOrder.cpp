// SPDX-License-Identifier: GPL-3.0-or-later
#include "rename/HashOrder.h"

#include <algorithm>
#include <array>

namespace {

// Below this many pairs a comparison sort is as quick as the passes' counting.
constexpr size_t kRadixFrom = 4096;

// The hash in three digits of 11, 11 and 10 bits: each digit's counts fit the first-level cache.
constexpr int kDigitBits = 11;
constexpr int kDigits = 3;
constexpr size_t kDigitValues = size_t{1} << kDigitBits;

template <typename Value>
void SortPairsByHash(std::vector<std::pair<std::uint32_t, Value>>& pairs) {
    if (pairs.size() < kRadixFrom) {
        std::stable_sort(pairs.begin(), pairs.end(),
                         [](const auto& a, const auto& b) { return a.first < b.first; });
        return;
    }
    // Least significant digit first, each pass stable: after the last, pairs of one hash stand
    // in their first order. The counts of every digit are taken in one read of the pairs.
    std::array<std::array<size_t, kDigitValues>, kDigits> counts{};
    for (const auto& pair : pairs)
        for (int digit = 0; digit < kDigits; ++digit)
            ++counts[digit][(pair.first >> (digit * kDigitBits)) & (kDigitValues - 1)];
    std::vector<std::pair<std::uint32_t, Value>> other(pairs.size());
    for (int digit = 0; digit < kDigits; ++digit) {
        std::array<size_t, kDigitValues>& next = counts[digit];
        // A digit every hash shares moves nothing.
        if (std::find(next.begin(), next.end(), pairs.size()) != next.end())
            continue;
        size_t start = 0;
        for (size_t& count : next)
            start += std::exchange(count, start);
        for (const auto& pair : pairs)
            other[next[(pair.first >> (digit * kDigitBits)) & (kDigitValues - 1)]++] = pair;
        pairs.swap(other);
    }
}

} // namespace

void SortByHashKeepingOrder(std::vector<std::pair<std::uint32_t, std::uint32_t>>& pairs) {
    SortPairsByHash(pairs);
}

void SortByHashKeepingOrder(std::vector<std::pair<std::uint32_t, int>>& pairs) {
    SortPairsByHash(pairs);
}
