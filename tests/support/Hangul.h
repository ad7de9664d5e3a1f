// SPDX-License-Identifier: GPL-3.0-or-later
// Finding Korean letters left in what a program shows in another language.
#pragma once

#include <QString>

// The first Hangul syllable or jamo (U+AC00-U+D7A3, U+1100-U+11FF, U+3130-U+318F) in `text`
// with a little of what surrounds it, or an empty text when there is none.
inline QString HangulIn(const QString& text) {
    for (qsizetype i = 0; i < text.size(); ++i) {
        const char16_t c = text[i].unicode();
        if ((c >= 0xAC00 && c <= 0xD7A3) || (c >= 0x1100 && c <= 0x11FF) ||
            (c >= 0x3130 && c <= 0x318F))
            return text.mid(std::max<qsizetype>(0, i - 20), 60);
    }
    return QString();
}
