// SPDX-License-Identifier: GPL-3.0-or-later
// S(): a QString from a UTF-8 or UTF-16 literal, the tests' short way to write Korean names.
#pragma once

#include <QString>

inline QString S(const char* text) {
    return QString::fromUtf8(text);
}

inline QString S(const char16_t* text) {
    return QString::fromUtf16(text);
}
