// SPDX-License-Identifier: GPL-3.0-or-later
// Text comparisons and number reading shared by every subsystem.
#pragma once

#include <QString>

// Collation order of the user's locale, ignoring case, digits compared as characters.
// Returns -1, 0 or 1.
int CompareText(const QString& a, const QString& b);

// Whether two paths name the same file-system path. Linux compares names byte for byte, and
// path texts come from DecodeFileName (platform/PathCodec.h), whose texts and bytes correspond
// one to one: equal texts, and nothing else, are the same path. "a.txt" and "A.txt" are two.
inline bool PathsEqual(const QString& a, const QString& b) {
    return a == b;
}

// Reads a leading decimal number the way users' typed numbers are read: leading white space,
// an optional sign, digits up to the first other character; no digits gives 0; clamps on
// overflow.
int ReadNumber(const QString& text);
