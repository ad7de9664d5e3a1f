// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/PlainAscii.h"

#include <cstdint>
#include <cstring>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

namespace {

// Every unit from lowest to highest, and no backslash where noBackslash.
bool NarrowUnitsWithin(QStringView text, char* __restrict bytes, char16_t lowest, char16_t highest,
                       bool noBackslash) {
    const char16_t* __restrict units = text.utf16();
    const size_t size = static_cast<size_t>(text.size());
    const unsigned span = static_cast<unsigned>(highest) - static_cast<unsigned>(lowest);
    size_t i = 0;
#if defined(__SSE2__)
    if (size >= 8) {
        const __m128i low = _mm_set1_epi16(static_cast<short>(lowest));
        const __m128i width = _mm_set1_epi16(static_cast<short>(span));
        const __m128i backslash = _mm_set1_epi16(0x5C);
        __m128i bad = _mm_setzero_si128();
        // The last eight units are read again where the size is no multiple of eight.
        for (;; i += 8) {
            if (i + 8 > size)
                i = size - 8;
            const __m128i v = _mm_loadu_si128(reinterpret_cast<const __m128i*>(units + i));
            // v - lowest beyond the span, unsigned: below lowest or above highest
            bad = _mm_or_si128(bad, _mm_subs_epu16(_mm_sub_epi16(v, low), width));
            if (noBackslash)
                bad = _mm_or_si128(bad, _mm_cmpeq_epi16(v, backslash));
            _mm_storel_epi64(reinterpret_cast<__m128i*>(bytes + i), _mm_packus_epi16(v, v));
            if (i + 8 == size)
                break;
        }
        return _mm_movemask_epi8(_mm_cmpeq_epi8(bad, _mm_setzero_si128())) == 0xFFFF;
    }
#endif
    unsigned other = 0; // not 0 once a unit outside the plain set was seen
    for (; i < size; ++i) {
        const unsigned u = units[i];
        other |= static_cast<unsigned>(u - lowest > span) |
                 static_cast<unsigned>(noBackslash && u == 0x5Cu);
        bytes[i] = static_cast<char>(u);
    }
    return other == 0;
}

} // namespace

bool NarrowPlainAscii(QStringView text, char* bytes, char16_t lowest) {
    return NarrowUnitsWithin(text, bytes, lowest, u'~', true);
}

bool NarrowAscii(QStringView text, char* bytes) {
    return NarrowUnitsWithin(text, bytes, 0x01, 0x7F, false);
}

bool IsAsciiText(QStringView text) {
    // Four units a turn, ORed together: any unit above U+007F sets a bit above its seventh;
    // U+0000 is looked for apart.
    const char16_t* units = text.utf16();
    const qsizetype size = text.size();
    std::uint64_t high = 0;
    std::uint64_t zero = 0;
    qsizetype i = 0;
    for (; i + 4 <= size; i += 4) {
        std::uint64_t word;
        std::memcpy(&word, units + i, sizeof word);
        high |= word;
        // A unit of 0 borrows into its own top bit.
        zero |= (word - 0x0001000100010001ull) & ~word & 0x8000800080008000ull;
    }
    for (; i < size; ++i) {
        high |= units[i];
        zero |= units[i] == 0 ? 1 : 0;
    }
    return (high & 0xFF80FF80FF80FF80ull) == 0 && zero == 0;
}
