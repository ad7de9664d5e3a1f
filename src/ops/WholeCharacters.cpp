// SPDX-License-Identifier: GPL-3.0-or-later
#include "ops/WholeCharacters.h"

namespace {

// Whether position `at` of `text` falls between the two halves of a surrogate pair.
bool SplitsPair(QStringView text, qsizetype at) {
    return at > 0 && at < text.size() && text[at - 1].isHighSurrogate() &&
           text[at].isLowSurrogate();
}

} // namespace

qsizetype IndexOfWholeCharacters(QStringView text, QStringView what, qsizetype from) {
    if (what.isEmpty())
        return -1;
    for (qsizetype hit = text.indexOf(what, from, Qt::CaseSensitive); hit >= 0;
         hit = text.indexOf(what, hit + 1, Qt::CaseSensitive)) {
        // Both ends are checked: a lone low surrogate matching the second half of an emoji begins
        // inside the pair and is passed over. Each next search starts at hit + 1, so overlapping
        // candidates are not missed.
        if (!SplitsPair(text, hit) && !SplitsPair(text, hit + what.size()))
            return hit;
    }
    return -1;
}

qsizetype LastIndexOfWholeCharacters(QStringView text, QStringView what) {
    // The size test keeps the first search start, text.size() - what.size(), from going negative.
    if (what.isEmpty() || what.size() > text.size())
        return -1;
    for (qsizetype hit = text.lastIndexOf(what, text.size() - what.size(), Qt::CaseSensitive);
         hit >= 0; hit = hit > 0 ? text.lastIndexOf(what, hit - 1, Qt::CaseSensitive) : -1) {
        if (!SplitsPair(text, hit) && !SplitsPair(text, hit + what.size()))
            return hit;
    }
    return -1;
}
