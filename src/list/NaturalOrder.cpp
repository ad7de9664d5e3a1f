// SPDX-License-Identifier: GPL-3.0-or-later
#include "list/NaturalOrder.h"

#include <algorithm>
#include <cstring>

namespace {

// The key of a digit in m_textKeys: digits collate together, apart from every other
// character, so one digit stands for any digit run where a run of other text is compared.
constexpr std::uint32_t kDigitKey = 0;

bool IsAsciiDigit(QChar c) {
    return c.unicode() >= u'0' && c.unicode() <= u'9';
}

int Sign(int value) {
    return value < 0 ? -1 : (value > 0 ? 1 : 0);
}

} // namespace

// Text key 0 is a digit, which kDigitKey names: a digit run compared with a text run stands in as
// this key.
NaturalSortKeys::NaturalSortKeys() {
    m_textKeys.Add(u"0");
}

void NaturalSortKeys::Reserve(size_t count, size_t totalLength) {
    m_keys.reserve(count);
    m_names.reserve(totalLength);
    // Three runs per name is only a first guess; the vectors still grow past it.
    m_runs.reserve(count * 3);
}

void NaturalSortKeys::Add(QStringView name) {
    Name key{static_cast<std::uint32_t>(m_runs.size()), 0, 0,
             static_cast<std::uint32_t>(m_names.size()), static_cast<std::uint32_t>(name.size())};
    // The name's code units are copied, so a key holds no view into the caller's string, and they
    // serve the final tie-break.
    m_names.insert(m_names.end(), name.utf16(), name.utf16() + name.size());
    qsizetype at = 0;
    while (at < name.size()) {
        const bool digits = IsAsciiDigit(name[at]);
        qsizetype end = at;
        while (end < name.size() && IsAsciiDigit(name[end]) == digits)
            ++end;
        if (digits) {
            qsizetype first = at;
            // Leading zeros are dropped but one digit always stays: "007" keeps "7" and counts 2
            // zeros, "000" keeps "0" and counts 2.
            while (first + 1 < end && name[first] == u'0')
                ++first;
            key.leadingZeros += static_cast<std::uint32_t>(first - at);
            const auto start = static_cast<std::uint32_t>(m_digits.size());
            for (qsizetype i = first; i < end; ++i)
                m_digits.push_back(static_cast<char>(name[i].unicode()));
            m_runs.push_back({start, static_cast<std::uint32_t>(end - first), true});
        } else {
            m_runs.push_back({static_cast<std::uint32_t>(m_textKeys.Size()), 0, false});
            m_textKeys.Add(name.mid(at, end - at));
        }
        ++key.runCount;
        at = end;
    }
    m_keys.push_back(key);
}

int NaturalSortKeys::CompareRuns(const Run& a, const Run& b) const {
    if (a.digits && b.digits) {
        // A longer run of significant digits is the larger number, so "12" comes after "9" without
        // parsing; runs of equal length compare digit by digit in ASCII order.
        if (a.size != b.size)
            return a.size < b.size ? -1 : 1;
        return Sign(std::memcmp(m_digits.data() + a.start, m_digits.data() + b.start, a.size));
    }
    return m_textKeys.Compare(a.digits ? kDigitKey : a.start, b.digits ? kDigitKey : b.start);
}

int NaturalSortKeys::Compare(size_t a, size_t b) const {
    const Name& first = m_keys[a];
    const Name& second = m_keys[b];
    const std::uint32_t common = std::min(first.runCount, second.runCount);
    for (std::uint32_t i = 0; i < common; ++i) {
        const int result = CompareRuns(m_runs[first.firstRun + i], m_runs[second.firstRun + i]);
        if (result != 0)
            return result;
    }
    // When every shared run ties, the name with fewer runs comes first, then the one with fewer
    // leading zeros, then code-unit order, so 0 means equal text.
    if (first.runCount != second.runCount)
        return first.runCount < second.runCount ? -1 : 1;
    if (first.leadingZeros != second.leadingZeros)
        return first.leadingZeros < second.leadingZeros ? -1 : 1;
    const QStringView firstText(m_names.data() + first.textStart, first.textSize);
    const QStringView secondText(m_names.data() + second.textStart, second.textSize);
    return Sign(firstText.compare(secondText));
}

int CompareNatural(QStringView a, QStringView b) {
    // Builds a key set for just these two names, as keys 0 and 1, on each call.
    NaturalSortKeys keys;
    keys.Add(a);
    keys.Add(b);
    return keys.Compare(0, 1);
}
