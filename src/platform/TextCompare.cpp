// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/TextCompare.h"
#include "platform/TextSortKeys.h"

#include <QCollator>
#include <QLocale>
#include <algorithm>
#include <climits>
#include <cstring>

namespace {

QCollator MakeCollator() {
    QCollator collator{QLocale::system()};
    collator.setCaseSensitivity(Qt::CaseInsensitive);
    collator.setNumericMode(false);
    collator.setIgnorePunctuation(false);
    return collator;
}

const QCollator& TextCollator() {
    static const QCollator collator = MakeCollator();
    return collator;
}

int Sign(int value) {
    return value < 0 ? -1 : (value > 0 ? 1 : 0);
}

bool IsAsciiSpace(QChar c) {
    const char16_t u = c.unicode();
    return u == u' ' || (u >= u'\t' && u <= u'\r');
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
    // bytes are written first and checked once, in a loop without an early exit.
    const size_t start = m_bytes.size();
    const auto size = static_cast<size_t>(text.size());
    m_bytes.resize(start + size);
    char* out = m_bytes.data() + start;
    const char16_t* units = text.utf16();
    unsigned wide = 0;
    unsigned nul = 0;
    for (size_t i = 0; i < size; ++i) {
        const unsigned u = units[i];
        wide |= u;
        nul |= static_cast<unsigned>(u == 0);
        out[i] = static_cast<char>(u + (u - u'A' < 26u ? 32u : 0u));
    }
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
    if (!m_folded)
        return Sign(m_collated[a].compare(m_collated[b]));
    // ASCII bytes are the code units themselves, so every pair compares as code units do.
    const Span first = m_spans[a];
    const Span second = m_spans[b];
    const auto bytes = [this](Span span) {
        return QLatin1StringView(m_bytes.data() + span.start, span.size);
    };
    const auto units = [this](Span span) {
        return QStringView(m_units.data() + span.start, span.size);
    };
    if (!first.wide && !second.wide) {
        const size_t firstSize = first.size;
        const size_t secondSize = second.size;
        const size_t common = std::min(firstSize, secondSize);
        const int cmp = common == 0 ? 0
                                    : std::memcmp(m_bytes.data() + first.start,
                                                  m_bytes.data() + second.start, common);
        if (cmp != 0)
            return Sign(cmp);
        return firstSize < secondSize ? -1 : (firstSize > secondSize ? 1 : 0);
    }
    if (first.wide && second.wide)
        return Sign(units(first).compare(units(second)));
    if (first.wide)
        return Sign(units(first).compare(bytes(second)));
    return -Sign(units(second).compare(bytes(first)));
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
