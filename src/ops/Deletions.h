// SPDX-License-Identifier: GPL-3.0-or-later
// Deleting parts of proposed names: the whole stem, a range of positions, an enclosed span.
#pragma once

#include "list/FileList.h"
#include "ops/NameOpResult.h"

#include <QString>

// Where the positions of a deletion are counted from (the dialog's choice index).
enum DeleteMode : int {
    DELETE_FROM_FRONT = 0, // "앞에서부터 삭제": positions start..end, 1-based
    DELETE_FROM_END = 1,   // "제일 뒤부터 삭제": the last `end` characters
};

// Each function works on the stem of the name's last component, split by the directory flag
// (a folder's whole name is its stem), and keeps the extension and any subfolder in front.

// The name without its stem: the extension alone, or empty.
QString RemoveStem(const QString& name, int isDirectory);

// The stem without the positions chosen by start, end and mode, as read from the dialog
// (0 for an empty field). From the front: start 0 counts as 1, an end of 0 or beyond the stem
// as its last position, and a start beyond the stem deletes nothing. From the end: the last
// `end` characters, at most the whole stem. Another mode, or a negative position, deletes
// nothing. A deletion never leaves half of a surrogate pair behind.
QString RemovePositions(const QString& name, int isDirectory, int start, int end, int mode);

// The stem without its first span from `startChar` to the first `endChar` after it, both
// included; unchanged when either is missing. Each is one character, which may be a
// surrogate pair, and is found only as a whole character.
QString RemoveEnclosedSpan(const QString& name, int isDirectory, const QString& startChar,
                           const QString& endChar);

// The first character of a typed text: one code unit, or both units of a surrogate pair.
QString FirstCharacter(const QString& text);

// Whole-list passes. Parameters are checked first; a refusal carries its message and leaves
// every row as it was. Accepted, every row's proposed name is rewritten in one batch.
NameOpResult RemoveStemsOfNames(FileList& list);
// start 0 and end 0 end quietly: no message, no row touched.
NameOpResult RemovePositionsInNames(FileList& list, int start, int end, int mode);
// The fields as typed; only their first characters are used.
NameOpResult RemoveEnclosedSpansInNames(FileList& list, const QString& startField,
                                        const QString& endField);
