// SPDX-License-Identifier: GPL-3.0-or-later
// Dialog units, the measure the window and its dialogs are laid out in, for a given font.
#pragma once

#include <QFont>
#include <QRect>
#include <QSize>

// A dialog unit is a quarter of the average width of the Latin letters across and an eighth
// of a text line down. The line is the taller of the font's own and that of the face that
// draws Korean for it: a Korean locale makes the font configuration pick a CJK face for the
// default font while other locales draw Hangul from that face as a fallback, and a layout
// measured on the taller line fits the program's Korean texts under either.
class DialogUnits {
public:
    explicit DialogUnits(const QFont& font);

    double LetterWidth() const { return m_letterWidth; }
    double LineHeight() const { return m_lineHeight; }

    // Edges are mapped one by one, so that rectangles which touch in units touch in pixels.
    QRect MapRect(const QRect& units) const;
    QSize MapSize(int width, int height) const;
    int Across(int units) const;
    int Down(int units) const;

private:
    double m_letterWidth = 0;
    double m_lineHeight = 0;
};

// The line spacing of text in `font` that holds Korean as well as Latin letters: the larger
// of the font's own and that of the face drawing its Hangul.
double KoreanLineSpacing(const QFont& font);
