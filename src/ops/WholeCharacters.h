// SPDX-License-Identifier: GPL-3.0-or-later
// Finding typed text in a name on whole characters only.
#pragma once

#include <QStringView>

// The first occurrence of `what` in `text` at or after `from` that neither begins nor ends
// inside a surrogate pair; -1 when there is none (or `what` is empty). A byte of a name that is
// not UTF-8 is held as a lone low surrogate (see PathCodec.h): typed into a field it must find
// that byte only, never the second half of a character such as an emoji.
qsizetype IndexOfWholeCharacters(QStringView text, QStringView what, qsizetype from = 0);

// The last occurrence of `what` in `text` that neither begins nor ends inside a surrogate pair;
// -1 when there is none (or `what` is empty). Searched from the end, so in "aaa" the last "aa"
// begins at 1.
qsizetype LastIndexOfWholeCharacters(QStringView text, QStringView what);
