// SPDX-License-Identifier: GPL-3.0-or-later
// Grouping (hash, row) pairs by hash in linear time, for finding paths that more than one row
// names.
#pragma once

#include <cstdint>
#include <utility>
#include <vector>

// Puts the pairs in ascending order of their hashes; pairs of one hash keep the order they had.
// Pairs made in ascending order of their rows thus end as std::sort would put them.
void SortByHashKeepingOrder(std::vector<std::pair<std::uint32_t, std::uint32_t>>& pairs);
void SortByHashKeepingOrder(std::vector<std::pair<std::uint32_t, int>>& pairs);
