// SPDX-License-Identifier: GPL-3.0-or-later
#include "ops/Deletions.h"

#include "ops/NamePass.h"
#include "ops/WholeCharacters.h"
#include <QCoreApplication>

namespace {

QString NegativePositionMessage() {
    return QCoreApplication::translate("Operations", "음수값이나 잘못된 값이 입력되었습니다.");
}

QString StartAfterEndMessage() {
    return QCoreApplication::translate("Operations", "시작점이 끝점보다 뒤에 있습니다.");
}

QString EndOnlyMessage() {
    return QCoreApplication::translate("Operations",
                                       "맨 뒤에서부터 삭제할때는 '~까지'만 필요합니다.");
}

QString MissingCharacterMessage() {
    return QCoreApplication::translate("Operations",
                                       "시작/끝 문자가 정확하게 지정되지 않았습니다.");
}

// Positions count UTF-16 code units, so a range may begin or end inside a surrogate pair.
// Leaving half a pair would give a name that cannot be written to disk as shown; the range
// takes the whole character instead.
void WidenToWholeCharacters(const QString& text, qsizetype& from, qsizetype& to) {
    // If `from` falls on a low surrogate just after a high one, it steps back so the high
    // surrogate is deleted too. For example, in "a" followed by a pair in units 1..2, a `from` of
    // 2 becomes 1.
    if (from > 0 && from < text.size() && text[from].isLowSurrogate() &&
        text[from - 1].isHighSurrogate())
        --from;
    // Because `to` is exclusive, a `to` that sits on a low surrogate would keep it. Moving one
    // unit forward deletes the whole pair.
    if (to > 0 && to < text.size() && text[to].isLowSurrogate() && text[to - 1].isHighSurrogate())
        ++to;
}

// With `DELETE_FROM_FRONT` on "abcde", start 2 and end 3 give first 2 and last 3. That makes
// `from` 1 and `to` 3, so "bc" is removed and "ade" remains.
void RemoveStemPositions(QString& stem, int start, int end, int mode) {
    if (start < 0 || end < 0)
        return;
    const qsizetype length = stem.size();
    qsizetype from = 0;
    qsizetype to = 0; // one past the last deleted unit
    if (mode == DELETE_FROM_FRONT) {
        // A start of 0 (an empty field) means the first position.
        const qsizetype first = start == 0 ? 1 : start;
        if (first > length)
            return;
        // An end of 0, or one at or past the stem length, runs to the end of the stem: start 3
        // with end 0 on "abcde" removes "cde".
        const qsizetype last = (end > 0 && end < length) ? end : length;
        if (last < first)
            return;
        from = first - 1;
        to = last;
    } else if (mode == DELETE_FROM_END) {
        // The count is capped at the stem length. On "abcde", end 2 gives `from` 3 and removes
        // "de". An end of 0 gives an empty range and deletes nothing.
        const qsizetype count = end > length ? length : end;
        from = length - count;
        to = length;
    } else {
        return;
    }
    WidenToWholeCharacters(stem, from, to);
    stem.remove(from, to - from);
}

void RemoveStemSpan(QString& stem, const QString& startChar, const QString& endChar) {
    if (startChar.isEmpty() || endChar.isEmpty())
        return;
    const qsizetype open = IndexOfWholeCharacters(stem, startChar, 0);
    if (open < 0)
        return;
    // The search for the closer begins after the opener, so the same character can serve as both.
    // On "a_b_c" with "_" and "_", `open` is 1 and `close` is 3, so "_b_" is removed and "ac"
    // remains.
    const qsizetype close = IndexOfWholeCharacters(stem, endChar, open + startChar.size());
    if (close < 0)
        return;
    stem.remove(open, close + endChar.size() - open);
}

} // namespace

QString RemoveStem(const QString& name, int isDirectory) {
    ProposedNameParts parts = SplitProposedName(name, isDirectory);
    parts.stem.clear();
    return parts.Join();
}

QString RemovePositions(const QString& name, int isDirectory, int start, int end, int mode) {
    ProposedNameParts parts = SplitProposedName(name, isDirectory);
    RemoveStemPositions(parts.stem, start, end, mode);
    return parts.Join();
}

QString RemoveEnclosedSpan(const QString& name, int isDirectory, const QString& startChar,
                           const QString& endChar) {
    ProposedNameParts parts = SplitProposedName(name, isDirectory);
    RemoveStemSpan(parts.stem, startChar, endChar);
    return parts.Join();
}

QString FirstCharacter(const QString& text) {
    // A leading surrogate pair is kept whole, so an emoji typed in a field counts as one
    // character; anything else takes one code unit.
    if (text.size() >= 2 && text[0].isHighSurrogate() && text[1].isLowSurrogate())
        return text.left(2);
    return text.left(1);
}

NameOpResult RemoveStemsOfNames(FileList& list) {
    NameOpResult result;
    result.changed =
        RewriteEveryStem(list, [](int, ProposedNameParts& parts) { parts.stem.clear(); });
    return result;
}

NameOpResult RemovePositionsInNames(FileList& list, int start, int end, int mode) {
    NameOpResult result;
    // Both fields empty is treated as nothing asked, not as an error.
    if (start == 0 && end == 0)
        return result;
    if (start < 0 || end < 0) {
        result.message = NegativePositionMessage();
        return result;
    }
    // An end of 0 means "to the end", so the order check applies only when an end was given.
    if (mode == DELETE_FROM_FRONT && end > 0 && start > end) {
        result.message = StartAfterEndMessage();
        return result;
    }
    // Deleting from the end uses only the end field, so any start is refused.
    if (mode == DELETE_FROM_END && start != 0) {
        result.message = EndOnlyMessage();
        return result;
    }
    result.changed = RewriteEveryStem(list, [&](int, ProposedNameParts& parts) {
        RemoveStemPositions(parts.stem, start, end, mode);
    });
    return result;
}

NameOpResult RemoveEnclosedSpansInNames(FileList& list, const QString& startField,
                                        const QString& endField) {
    NameOpResult result;
    if (startField.isEmpty() || endField.isEmpty()) {
        result.message = MissingCharacterMessage();
        return result;
    }
    // Only the first character of each field is used; the rest of what was typed is ignored.
    const QString startChar = FirstCharacter(startField);
    const QString endChar = FirstCharacter(endField);
    result.changed = RewriteEveryStem(list, [&](int, ProposedNameParts& parts) {
        RemoveStemSpan(parts.stem, startChar, endChar);
    });
    return result;
}
