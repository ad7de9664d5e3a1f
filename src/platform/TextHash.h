// SPDX-License-Identifier: GPL-3.0-or-later
// A hash of a path's text for tables of many paths, cheaper than a general one.
#pragma once

#include <QStringView>
#include <cstdint>
#include <cstring>

// A hash of a path's text that tells paths apart in bulk, four code units at a time; seed
// differs from run to run (QHashSeed::globalSeed()), so no set of names collides on purpose.
inline std::uint32_t PathHash(QStringView path, std::uint64_t seed) {
    const char16_t* units = path.utf16();
    const size_t size = static_cast<size_t>(path.size());
    std::uint64_t hash = seed ^ (size * 0x9E3779B97F4A7C15ull);
    size_t at = 0;
    for (; at + 4 <= size; at += 4) {
        std::uint64_t word;
        std::memcpy(&word, units + at, sizeof word);
        hash = (hash ^ word) * 0xBF58476D1CE4E5B9ull;
        hash ^= hash >> 31;
    }
    std::uint64_t tail = 0;
    if (at < size)
        std::memcpy(&tail, units + at, (size - at) * sizeof(char16_t));
    hash = (hash ^ tail) * 0x94D049BB133111EBull;
    hash ^= hash >> 29;
    hash *= 0xBF58476D1CE4E5B9ull;
    return static_cast<std::uint32_t>(hash ^ (hash >> 32));
}
