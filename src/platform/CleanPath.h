// SPDX-License-Identifier: GPL-3.0-or-later
// Making a path the user gave absolute and clean, as plain text: no character of it has a
// meaning of its own (Qt's file classes take a leading ':' for a built-in resource).
#pragma once

#include <QString>

// The path made absolute against `base` (an absolute folder) when it does not begin with '/',
// then cleaned: doubled '/' and "." parts go, a ".." part takes the part before it away (at
// the root it stays the root, as the kernel reads it), and no '/' trails except the root's.
// The cleaning is by text only; no link is followed. Empty when the path is empty, or relative
// with an empty base (a working folder that could not be read).
QString AbsoluteCleanPath(const QString& path, const QString& base);
