// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/DialogUnits.h"

#include <QFontDatabase>
#include <QFontMetricsF>
#include <QRawFont>
#include <algorithm>
#include <cmath>

namespace {

// Ascent plus descent of the face that draws Korean for this font. It is 0 when no valid face
// resolves, so the constructor's max falls back to the font's own height.
double KoreanFaceHeight(const QFont& font) {
    const QRawFont face = QRawFont::fromFont(font, QFontDatabase::Korean);
    return face.isValid() ? face.ascent() + face.descent() : 0;
}

} // namespace

DialogUnits::DialogUnits(const QFont& font) {
    const QFontMetricsF metrics(font);
    const QString letters = QStringLiteral("ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz");
    // The mean advance of the 52 Latin letters; a total of 312 px gives 6.0 px per letter.
    m_letterWidth = metrics.horizontalAdvance(letters) / letters.size();
    if (m_letterWidth <= 0)
        m_letterWidth = metrics.averageCharWidth();
    m_lineHeight = std::max(metrics.height(), KoreanFaceHeight(font));
}

int DialogUnits::Across(int units) const {
    // A quarter letter per unit, rounded: 20 units at 6.0 px give lround(30.0) = 30 px.
    return static_cast<int>(std::lround(units * m_letterWidth / 4));
}

int DialogUnits::Down(int units) const {
    return static_cast<int>(std::lround(units * m_lineHeight / 8));
}

QRect DialogUnits::MapRect(const QRect& units) const {
    const int left = Across(units.x());
    const int top = Down(units.y());
    // Width and height come from mapped edges. At 6.0 px, x=1 maps to 2 and x+w=2 maps to 3, so a
    // rectangle starting at x=2 begins exactly where this one ends.
    return QRect(left, top, Across(units.x() + units.width()) - left,
                 Down(units.y() + units.height()) - top);
}

QSize DialogUnits::MapSize(int width, int height) const {
    return QSize(Across(width), Down(height));
}

double KoreanLineSpacing(const QFont& font) {
    const QFontMetricsF metrics(font);
    const QRawFont face = QRawFont::fromFont(font, QFontDatabase::Korean);
    const double korean = face.isValid() ? face.ascent() + face.descent() + face.leading() : 0;
    return std::max(metrics.lineSpacing(), korean);
}
