// SPDX-License-Identifier: GPL-3.0-or-later
#include "ops/LetterCase.h"

#include "ops/NamePass.h"
#include "platform/PathCodec.h"

namespace {

bool IsWordCharacter(char32_t c) {
    return QChar::isLetterOrNumber(c) || QChar::isMark(c);
}

bool IsApostrophe(char32_t c) {
    return c == U'\'' || c == U'\u2019';
}

// The code point at `at` and how many code units it takes; a lone surrogate stands for itself.
char32_t CodePointAt(const QString& text, qsizetype at, qsizetype& units) {
    const QChar c = text[at];
    if (c.isHighSurrogate() && at + 1 < text.size() && text[at + 1].isLowSurrogate()) {
        units = 2;
        return QChar::surrogateToUcs4(c, text[at + 1]);
    }
    units = 1;
    return c.unicode();
}

bool IsLoneSurrogateAt(const QString& text, qsizetype at) {
    const QChar c = text[at];
    if (c.isHighSurrogate())
        return at + 1 == text.size() || !text[at + 1].isLowSurrogate();
    if (c.isLowSurrogate())
        return at == 0 || !text[at - 1].isHighSurrogate();
    return false;
}

// The text with its case mapped, each lone surrogate (a byte of the name that is not UTF-8)
// kept as it is: Qt's case mapping would turn it into U+FFFD, a byte the file never had.
QString MapCaseKeepingBytes(const QString& text, bool upper) {
    const auto map = [upper](const QString& part) {
        return upper ? part.toUpper() : part.toLower();
    };
    if (!HasEscapes(text))
        return map(text);
    QString result;
    result.reserve(text.size());
    qsizetype runStart = 0;
    for (qsizetype at = 0; at < text.size(); ++at) {
        if (!IsLoneSurrogateAt(text, at))
            continue;
        result += map(text.mid(runStart, at - runStart));
        result += text[at];
        runStart = at + 1;
    }
    result += map(text.mid(runStart));
    return result;
}

void ChangeCaseOfParts(ProposedNameParts& parts, int mode) {
    switch (mode) {
    case CASE_LOWER:
        parts.stem = MapCaseKeepingBytes(parts.stem, false);
        parts.extension = MapCaseKeepingBytes(parts.extension, false);
        break;
    case CASE_UPPER:
        parts.stem = MapCaseKeepingBytes(parts.stem, true);
        parts.extension = MapCaseKeepingBytes(parts.extension, true);
        break;
    case CASE_TITLE:
        parts.stem = TitleCaseWords(parts.stem);
        break;
    case CASE_EXT_LOWER:
        parts.extension = MapCaseKeepingBytes(parts.extension, false);
        break;
    default:
        break;
    }
}

} // namespace

QString TitleCaseWords(const QString& stem) {
    QString result;
    result.reserve(stem.size());
    qsizetype wordStart = -1; // where the lower-case rest of the current word begins
    const auto flushWord = [&](qsizetype end) {
        if (wordStart >= 0)
            result += stem.mid(wordStart, end - wordStart).toLower();
        wordStart = -1;
    };
    bool inWord = false;
    qsizetype units = 1;
    for (qsizetype at = 0; at < stem.size(); at += units) {
        const char32_t c = CodePointAt(stem, at, units);
        if (IsWordCharacter(c)) {
            if (inWord)
                continue;
            inWord = true;
            if (QChar::isLetter(c)) {
                // Title case, not upper case: a digraph such as "ǆ" becomes "ǅ".
                const char32_t title = QChar::toTitleCase(c);
                result += QString::fromUcs4(&title, 1);
                wordStart = at + units;
            } else {
                wordStart = at;
            }
            continue;
        }
        if (inWord && IsApostrophe(c) && at + units < stem.size()) {
            qsizetype nextUnits = 1;
            if (QChar::isLetter(CodePointAt(stem, at + units, nextUnits)))
                continue;
        }
        flushWord(at);
        inWord = false;
        result += stem.mid(at, units);
    }
    flushWord(stem.size());
    return result;
}

QString ChangeLetterCase(const QString& name, int isDirectory, int mode) {
    ProposedNameParts parts = SplitProposedName(name, isDirectory);
    ChangeCaseOfParts(parts, mode);
    return parts.Join();
}

NameOpResult ChangeCaseInNames(FileList& list, int mode) {
    NameOpResult result;
    result.changed = RewriteEveryStem(
        list, [mode](int, ProposedNameParts& parts) { ChangeCaseOfParts(parts, mode); });
    return result;
}
