// Text comparisons and number reading shared by every subsystem.
#pragma once

#include <QString>

// Collation order of the user's locale, ignoring case, digits compared as characters.
// Returns -1, 0 or 1.
int CompareText(const QString& a, const QString& b);

// Path equality where only the letters A-Z match their lower-case forms.
bool PathsEqual(const QString& a, const QString& b);

// The text with A-Z lowered and every other code unit kept: equal keys mean PathsEqual.
QString FoldAsciiCase(const QString& text);

// Reads a leading decimal number the way users' typed numbers are read: leading white space,
// an optional sign, digits up to the first other character; no digits gives 0; clamps on
// overflow.
int ReadNumber(const QString& text);
