// SPDX-License-Identifier: GPL-3.0-or-later
// How many terminal columns a text takes, and a paragraph wrapped to a number of columns.
#pragma once

#include <QString>
#include <QStringView>

// The columns the text takes in a terminal: Hangul, CJK ideographs, kana and full-width
// forms take two, combining marks none, every other character one.
int DisplayColumns(QStringView text);

// The words of the text (split at spaces) laid out on lines of at most `columns` columns: the
// first line begins with `lead`, the others with `indent` spaces. A word wider than the line
// stands alone on its line. Every line ends with a line break.
QString WrapText(const QString& lead, const QString& text, int columns, int indent);
