// SPDX-License-Identifier: GPL-3.0-or-later
#include "cli/TextColumns.h"

#include <QChar>
#include <QStringList>

namespace {

// The wide ranges of East Asian text that a terminal draws in two cells.
bool IsWide(char32_t c) {
    return (c >= 0x1100 && c <= 0x115F) || (c >= 0x2E80 && c <= 0x303E) ||
           (c >= 0x3041 && c <= 0x33FF) || (c >= 0x3400 && c <= 0x4DBF) ||
           (c >= 0x4E00 && c <= 0x9FFF) || (c >= 0xA000 && c <= 0xA4CF) ||
           (c >= 0xA960 && c <= 0xA97F) || (c >= 0xAC00 && c <= 0xD7A3) ||
           (c >= 0xF900 && c <= 0xFAFF) || (c >= 0xFE30 && c <= 0xFE4F) ||
           (c >= 0xFF00 && c <= 0xFF60) || (c >= 0xFFE0 && c <= 0xFFE6) ||
           (c >= 0x1F300 && c <= 0x1F64F) || (c >= 0x20000 && c <= 0x3FFFD);
}

} // namespace

int DisplayColumns(QStringView text) {
    int columns = 0;
    // toUcs4 gives whole code points, so characters above U+FFFF, such as those up to 0x3FFFD, are
    // measured once and not as two surrogate halves.
    for (const char32_t c : text.toUcs4()) {
        const QChar::Category category = QChar::category(c);
        // A decomposed syllable thus takes two columns like its precomposed form: leading
        // consonant 0x1100 counts 2, its vowel and final 0.
        if (category == QChar::Mark_NonSpacing || category == QChar::Mark_Enclosing ||
            (c >= 0x1160 && c <= 0x11FF)) // Hangul vowels and finals join the syllable before
            continue;
        columns += IsWide(c) ? 2 : 1;
    }
    return columns;
}

QString WrapText(const QString& lead, const QString& text, int columns, int indent) {
    QString wrapped;
    QString line = lead;
    int used = DisplayColumns(lead);
    bool empty = true; // no word on the line yet
    for (const QString& word : text.split(u' ', Qt::SkipEmptyParts)) {
        const int width = DisplayColumns(word);
        // A break comes only after the line holds a word, so an over-wide word stands alone; the 1
        // is the space before the word. With columns 20 and used 15, a five-column word needs 21
        // and starts the next line.
        if (!empty && used + 1 + width > columns) {
            wrapped += line + u'\n';
            line = QString(indent, u' ');
            used = indent;
            empty = true;
        }
        if (!empty) {
            line += u' ';
            ++used;
        }
        line += word;
        used += width;
        empty = false;
    }
    // Text without words gives lead alone, still ending with a line break.
    return wrapped + line + u'\n';
}
