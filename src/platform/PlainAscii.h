// SPDX-License-Identifier: GPL-3.0-or-later
// Copying a text that is plain ASCII straight into bytes, for writers of many paths.
#pragma once

#include <QStringView>

// Copies the text's code units as bytes (each unit's low byte) to `bytes`, which has room for
// text.size() of them, and says whether every unit lies between `lowest` and '~' and is no
// backslash: such a text is its own bytes and needs no escape in the program's lists and
// journals. Most paths are such. Eight units at a time where the processor has the
// instructions (every x86-64 does), without an early exit; on false the bytes are of no use.
bool NarrowPlainAscii(QStringView text, char* bytes, char16_t lowest);

// The same for every unit from U+0001 to U+007F: a text that is its own file-system bytes.
bool NarrowAscii(QStringView text, char* bytes);
// Whether the text is such, without copying it.
bool IsAsciiText(QStringView text);
