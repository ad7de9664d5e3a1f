// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/TextCompare.h"
#include "platform/TextSortKeys.h"

#include <QCollator>
#include <QLocale>
#include <climits>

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
        m_ends.reserve(count);
        m_units.reserve(totalLength);
    } else {
        m_collated.reserve(count);
    }
}

void TextSortKeys::Add(QStringView text) {
    if (!m_folded) {
        m_collated.push_back(TextCollator().sortKey(text.toString()));
        return;
    }
    // ASCII folds by lowering A to Z alone, without making a folded copy of the text.
    const size_t start = m_units.size();
    bool ascii = true;
    for (const QChar c : text) {
        char16_t u = c.unicode();
        if (u >= 0x80) {
            ascii = false;
            break;
        }
        if (u >= u'A' && u <= u'Z')
            u += u'a' - u'A';
        m_units.push_back(u);
    }
    if (!ascii) {
        m_units.resize(start);
        const QString folded = text.toString().toCaseFolded();
        const auto* units = reinterpret_cast<const char16_t*>(folded.constData());
        m_units.insert(m_units.end(), units, units + folded.size());
    }
    m_ends.push_back(static_cast<std::uint32_t>(m_units.size()));
}

size_t TextSortKeys::Size() const {
    return m_folded ? m_ends.size() : m_collated.size();
}

int TextSortKeys::Compare(size_t a, size_t b) const {
    if (!m_folded)
        return Sign(m_collated[a].compare(m_collated[b]));
    const std::uint32_t startA = a == 0 ? 0 : m_ends[a - 1];
    const std::uint32_t startB = b == 0 ? 0 : m_ends[b - 1];
    const QStringView first(m_units.data() + startA, m_ends[a] - startA);
    const QStringView second(m_units.data() + startB, m_ends[b] - startB);
    return Sign(first.compare(second));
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
