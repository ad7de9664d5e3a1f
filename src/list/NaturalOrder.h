// SPDX-License-Identifier: GPL-3.0-or-later
// Natural order of names: runs of digits compare as numbers, the rest as sorting by name does.
#pragma once

#include "platform/TextSortKeys.h"

#include <QString>
#include <QStringView>
#include <cstdint>
#include <vector>

// Keys made once per name, then compared many times by a sort. A name is read as runs of
// ASCII digits and runs of anything else. Two digit runs compare by their value, of any
// length: leading zeros set apart, the shorter run of significant digits is the smaller, and
// runs of one length compare digit by digit, so no run overflows. Other runs compare by
// CompareText's collation (case ignored), through TextSortKeys; a digit run against another run
// compares as a digit does there. Names whose runs all tie are ordered by fewer leading zeros
// first ("a1" before "a01"), then by their code units, so equal keys are only equal names.
class NaturalSortKeys {
public:
    NaturalSortKeys();

    void Reserve(size_t count, size_t totalLength);
    // The key of the next name; keys are numbered from 0 in the order they are added.
    void Add(QStringView name);

    // -1, 0 or 1: the order of the names of keys a and b.
    int Compare(size_t a, size_t b) const;

private:
    struct Run {
        std::uint32_t start; // digits: the first significant digit in m_digits; else a text key
        std::uint32_t size;  // digits: how many significant digits; else 0
        bool digits;
    };
    struct Name {
        std::uint32_t firstRun;
        std::uint32_t runCount;
        std::uint32_t leadingZeros; // over every digit run of the name
        std::uint32_t textStart;    // the name's code units in m_names
        std::uint32_t textSize;
    };
    int CompareRuns(const Run& a, const Run& b) const;

    TextSortKeys m_textKeys; // key 0 is a digit, then the other runs
    std::vector<char> m_digits;
    std::vector<Run> m_runs;
    std::vector<char16_t> m_names;
    std::vector<Name> m_keys;
};

// The natural order of two names as NaturalSortKeys gives it: -1, 0 or 1.
int CompareNatural(QStringView a, QStringView b);
