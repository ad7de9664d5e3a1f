// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/TextCompare.h"
#include "platform/TextSortKeys.h"

#include <QCollator>
#include <QLocale>
#include <algorithm>
#include <climits>
#include <cstring>
#if defined(__SSE2__)
#include <emmintrin.h>
#endif

namespace {

// The system's locale, read once, by the first thread that compares: every thread's collator
// then orders by the same locale, and no other thread asks the system for it.
const QLocale& CollationLocale() {
    static const QLocale locale = QLocale::system();
    return locale;
}

QCollator MakeCollator() {
    QCollator collator{CollationLocale()};
    collator.setCaseSensitivity(Qt::CaseInsensitive);
    collator.setNumericMode(false);
    collator.setIgnorePunctuation(false);
    return collator;
}

// One collator for each thread: a large batch's sort keys are made on two threads at once, and
// a collator is for one thread at a time.
const QCollator& TextCollator() {
    thread_local const QCollator collator = MakeCollator();
    return collator;
}

int Sign(int value) {
    return value < 0 ? -1 : (value > 0 ? 1 : 0);
}

bool IsAsciiSpace(QChar c) {
    const char16_t u = c.unicode();
    return u == u' ' || (u >= u'\t' && u <= u'\r');
}

// Writes the units lowered from A to Z as bytes, and ORs every unit into `wide` and whether a
// unit is 0 into `nul`: a text of plain ASCII leaves wide below 0x80. Eight units at a time
// where the processor has the instructions (every x86-64 does), the last eight read again
// where the size is no multiple of eight.
void FoldAsciiBytes(const char16_t* units, size_t size, char* out, unsigned& wide, unsigned& nul) {
    size_t i = 0;
#if defined(__SSE2__)
    if (size >= 8) {
        const __m128i upperA = _mm_set1_epi16(u'A');
        const __m128i letters = _mm_set1_epi16(25);
        const __m128i caseBit = _mm_set1_epi16(0x20);
        const __m128i zero = _mm_setzero_si128();
        __m128i high = zero;
        __m128i zeros = zero;
        for (;; i += 8) {
            if (i + 8 > size)
                i = size - 8;
            const __m128i v = _mm_loadu_si128(reinterpret_cast<const __m128i*>(units + i));
            // v - 'A' at most 25, unsigned: an upper-case letter
            const __m128i upper =
                _mm_cmpeq_epi16(_mm_subs_epu16(_mm_sub_epi16(v, upperA), letters), zero);
            const __m128i folded = _mm_or_si128(v, _mm_and_si128(upper, caseBit));
            // Units beyond 0x7F are caught whole: any bit above the lowest seven.
            high = _mm_or_si128(high, _mm_srli_epi16(v, 7));
            zeros = _mm_or_si128(zeros, _mm_cmpeq_epi16(v, zero));
            _mm_storel_epi64(reinterpret_cast<__m128i*>(out + i), _mm_packus_epi16(folded, zero));
            if (i + 8 == size)
                break;
        }
        if (_mm_movemask_epi8(_mm_cmpeq_epi8(high, zero)) != 0xFFFF)
            wide |= 0x80;
        if (_mm_movemask_epi8(zeros) != 0)
            nul = 1;
        return;
    }
#endif
    for (; i < size; ++i) {
        const unsigned u = units[i];
        wide |= u;
        nul |= static_cast<unsigned>(u == 0);
        out[i] = static_cast<char>(u + (u - u'A' < 26u ? 32u : 0u));
    }
}

} // namespace

int CompareText(const QString& a, const QString& b) {
    return Sign(TextCollator().compare(a, b));
}

TextSortKeys::TextSortKeys() : m_folded(TextCollator().locale().language() == QLocale::C) {}

void TextSortKeys::Reserve(size_t count, size_t totalLength) {
    if (m_folded) {
        m_spans.reserve(count);
        m_bytes.reserve(totalLength);
    } else {
        m_collated.reserve(count);
    }
}

void TextSortKeys::Add(QStringView text) {
    if (!m_folded) {
        m_allPlainBytes = false;
        m_collated.push_back(TextCollator().sortKey(text.toString()));
        return;
    }
    // ASCII folds by lowering A to Z alone, without making a folded copy of the text. The
    // bytes are written first and checked once, without an early exit.
    const size_t start = m_bytes.size();
    const auto size = static_cast<size_t>(text.size());
    m_bytes.resize(start + size);
    unsigned wide = 0;
    unsigned nul = 0;
    FoldAsciiBytes(text.utf16(), size, m_bytes.data() + start, wide, nul);
    if (wide < 0x80) {
        m_allPlainBytes &= nul == 0;
        m_spans.push_back({static_cast<std::uint32_t>(start), static_cast<std::uint32_t>(size), 0});
        return;
    }
    m_bytes.resize(start);
    m_allPlainBytes = false;
    const QString folded = text.toString().toCaseFolded();
    const auto* foldedUnits = reinterpret_cast<const char16_t*>(folded.constData());
    const size_t wideStart = m_units.size();
    m_units.insert(m_units.end(), foldedUnits, foldedUnits + folded.size());
    m_spans.push_back(
        {static_cast<std::uint32_t>(wideStart), static_cast<std::uint32_t>(folded.size()), 1});
}

size_t TextSortKeys::Size() const {
    return m_folded ? m_spans.size() : m_collated.size();
}

int TextSortKeys::Compare(size_t a, size_t b) const {
    return Compare(a, *this, b);
}

int TextSortKeys::Compare(size_t a, const TextSortKeys& other, size_t b) const {
    if (!m_folded)
        return Sign(m_collated[a].compare(other.m_collated[b]));
    // ASCII bytes are the code units themselves, so every pair compares as code units do.
    const Span first = m_spans[a];
    const Span second = other.m_spans[b];
    const auto bytes = [](const TextSortKeys& keys, Span span) {
        return QLatin1StringView(keys.m_bytes.data() + span.start, span.size);
    };
    const auto units = [](const TextSortKeys& keys, Span span) {
        return QStringView(keys.m_units.data() + span.start, span.size);
    };
    if (!first.wide && !second.wide) {
        const size_t firstSize = first.size;
        const size_t secondSize = second.size;
        const size_t common = std::min(firstSize, secondSize);
        const int cmp = common == 0 ? 0
                                    : std::memcmp(m_bytes.data() + first.start,
                                                  other.m_bytes.data() + second.start, common);
        if (cmp != 0)
            return Sign(cmp);
        return firstSize < secondSize ? -1 : (firstSize > secondSize ? 1 : 0);
    }
    if (first.wide && second.wide)
        return Sign(units(*this, first).compare(units(other, second)));
    if (first.wide)
        return Sign(units(*this, first).compare(bytes(other, second)));
    return -Sign(units(other, second).compare(bytes(*this, first)));
}

int ReadNumber(const QString& text) {
    qsizetype i = 0;
    const qsizetype n = text.size();
    while (i < n && IsAsciiSpace(text[i]))
        ++i;
    bool negative = false;
    if (i < n && (text[i] == u'+' || text[i] == u'-')) {
        negative = text[i] == u'-';
        ++i;
    }
    long long value = 0;
    bool clamped = false;
    for (; i < n && text[i] >= u'0' && text[i] <= u'9'; ++i) {
        if (clamped)
            continue;
        value = value * 10 + (text[i].unicode() - u'0');
        if (value > static_cast<long long>(INT_MAX) + 1)
            clamped = true;
    }
    if (negative) {
        if (clamped || -value < INT_MIN)
            return INT_MIN;
        return static_cast<int>(-value);
    }
    if (clamped || value > INT_MAX)
        return INT_MAX;
    return static_cast<int>(value);
}
