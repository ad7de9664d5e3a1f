// SPDX-License-Identifier: GPL-3.0-or-later
#include "rename/HashOrder.h"

#include <algorithm>
#include <gtest/gtest.h>
#include <random>

namespace {

// Pairs made in ascending row order end exactly as std::sort puts them, for few and many pairs,
// hashes that tie often, hashes that differ only in their high or only in their low bits (a
// digit every hash shares is passed over), and hashes that are all one.
TEST(HashOrder, SortsAsAComparisonSortOfThePairs) {
    struct Case {
        const char* name;
        size_t count;
        std::uint32_t (*hash)(std::mt19937& random);
    };
    const Case cases[] = {
        {"none", 0, [](std::mt19937& random) { return static_cast<std::uint32_t>(random()); }},
        {"few, spread", 100,
         [](std::mt19937& random) { return static_cast<std::uint32_t>(random()); }},
        {"few, tying", 300,
         [](std::mt19937& random) { return static_cast<std::uint32_t>(random() % 16); }},
        {"many, spread", 100000,
         [](std::mt19937& random) { return static_cast<std::uint32_t>(random()); }},
        {"many, tying", 50000,
         [](std::mt19937& random) { return static_cast<std::uint32_t>(random() % 200); }},
        {"many, high bits only", 50000,
         [](std::mt19937& random) { return static_cast<std::uint32_t>(random() % 1024) << 22; }},
        {"many, low bits only", 50000,
         [](std::mt19937& random) { return static_cast<std::uint32_t>(random() % 2048); }},
        {"many, all one", 20000, [](std::mt19937&) { return std::uint32_t{0xDEADBEEF}; }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        std::mt19937 random(static_cast<unsigned>(c.count));
        std::vector<std::pair<std::uint32_t, std::uint32_t>> pairs;
        std::vector<std::pair<std::uint32_t, int>> rowPairs;
        for (size_t row = 0; row < c.count; ++row) {
            const std::uint32_t hash = c.hash(random);
            pairs.emplace_back(hash, static_cast<std::uint32_t>(row));
            rowPairs.emplace_back(hash, static_cast<int>(row));
        }
        // Values that repeat, as the plan's marker for a target does, behind the rows.
        for (size_t more = 0; more < c.count / 4; ++more)
            pairs.emplace_back(c.hash(random), UINT32_MAX);
        auto expected = pairs;
        std::sort(expected.begin(), expected.end());
        auto expectedRows = rowPairs;
        std::sort(expectedRows.begin(), expectedRows.end());
        SortByHashKeepingOrder(pairs);
        SortByHashKeepingOrder(rowPairs);
        EXPECT_TRUE(pairs == expected);
        EXPECT_TRUE(rowPairs == expectedRows);
    }
}

} // namespace
