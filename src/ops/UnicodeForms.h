// SPDX-License-Identifier: GPL-3.0-or-later
// Unicode normalization of proposed names, and their transliteration into plain ASCII.
#pragma once

#include "list/FileList.h"
#include "ops/NameOpResult.h"

#include <QString>

// The normalization forms, in the order of the dialog's choices; NFC first, the form names
// typed on Linux take and the one a name copied from a Mac (NFD) needs.
enum NormalForm : int {
    FORM_NFC = 0,
    FORM_NFD = 1,
    FORM_NFKC = 2,
    FORM_NFKD = 3,
};

// Every '/'-separated part of the name in the given form (ICU's normalizers). A byte of the
// name that is not UTF-8 (an escaped byte, PathCodec.h) stays where it is, and the text on each
// side of it is normalized on its own. A character whose compatibility form would hold a '/'
// or a U+0000 (U+FF0F, U+2100...) is kept as it is, so that a name stays one name; that is
// why a name in NFKC may still hold one.
QString NormalizeNameText(const QString& name, int form);

// The character that stands for what has no ASCII form, when none is typed.
inline constexpr char16_t kDefaultAsciiReplacement = u'_';

// Every part of the name written in ASCII: other scripts in Latin letters (ICU's Any-Latin,
// Hangul by its Revised Romanization), then letters with marks without them and other
// characters by their ASCII look-alikes (Latin-ASCII). What is still not ASCII, and a '/' or
// U+0000 the transliteration made, becomes `replacement`, or goes when it is empty. Escaped
// bytes stay as they are, as in NormalizeNameText.
QString AsciiNameText(const QString& name, const QString& replacement);

// The refusal of a replacement: one ASCII character that is neither a control character nor
// '/', or nothing. Empty when usable.
QString CheckAsciiReplacement(const QString& replacement);

// Whole-list passes; every row's proposed name is rewritten in one batch. A form outside the
// four, or a refused replacement, leaves every row as it was with the operation's message. The
// ASCII pass refuses as well where ICU cannot give its transliteration.
NameOpResult NormalizeNames(FileList& list, int form);
NameOpResult MakeNamesAscii(FileList& list, const QString& replacement);
