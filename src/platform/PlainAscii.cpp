// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/PlainAscii.h"

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

bool NarrowPlainAscii(QStringView text, char* __restrict bytes, char16_t lowest) {
    const char16_t* __restrict units = text.utf16();
    const size_t size = static_cast<size_t>(text.size());
    const unsigned span = u'~' - static_cast<unsigned>(lowest);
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
            // v - lowest beyond the span, unsigned: below lowest or above '~'
            bad = _mm_or_si128(bad, _mm_subs_epu16(_mm_sub_epi16(v, low), width));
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
        other |= static_cast<unsigned>(u - lowest > span) | static_cast<unsigned>(u == 0x5Cu);
        bytes[i] = static_cast<char>(u);
    }
    return other == 0;
}
