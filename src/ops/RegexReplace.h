// SPDX-License-Identifier: GPL-3.0-or-later
// Replacing what a regular expression matches in proposed names.
#pragma once

#include "list/FileList.h"
#include "ops/NameOpResult.h"

#include <QRegularExpression>
#include <QString>
#include <vector>

// Which part of a proposed name is searched (the dialog's choice index); any other index
// searches the stem.
enum RegexScope : int {
    REGEX_STEM = 0,       // "이름만": the stem of the last component, the extension kept
    REGEX_WHOLE_NAME = 1, // "확장자 포함": the whole proposed name
};

// A replacement text read once: literal pieces and references to captured groups. "\0" is
// the whole match and "\1" to "\9" the groups (one digit each, so "\10" is group 1 then "0");
// "\\" is one backslash; any other backslash stands for itself.
class RegexReplacement {
public:
    explicit RegexReplacement(const QString& text);

    // The highest group referred to; -1 when none is.
    int HighestGroup() const { return m_highestGroup; }
    // The text for one match.
    QString Expand(const QRegularExpressionMatch& match) const;

private:
    struct Piece {
        QString literal;
        int group = -1; // -1 for a literal piece
    };
    std::vector<Piece> m_pieces;
    int m_highestGroup = -1;
};

// The pattern as the operation compiles it: PCRE2, Unicode properties for \w, \d and \b.
QRegularExpression CompileNamePattern(const QString& pattern);

// The refusal of a pattern and replacement: an empty pattern, one PCRE2 rejects (its error
// and offset shown), or a reference to a group the pattern does not have. Empty when usable.
QString CheckRegexParameters(const QString& pattern, const QRegularExpression& compiled,
                             const RegexReplacement& replacement);

// Every match in `text`, left to right and never overlapping, replaced; an empty match
// inserts the replacement at its place.
QString ReplaceRegexMatches(const QString& text, const QRegularExpression& compiled,
                            const RegexReplacement& replacement);

// The name with the matches replaced in its stem (of the last component, split by the
// directory flag; extension and subfolder kept) or, as the plain replace does, in the whole
// proposed text.
QString ReplaceRegexInName(const QString& name, int isDirectory, const QRegularExpression& compiled,
                           const RegexReplacement& replacement, int scope);

// The whole-list pass: the parameters are checked first and a refusal leaves every row as it
// was; accepted, every row's proposed name is rewritten in one batch.
NameOpResult ReplaceRegexInNames(FileList& list, const QString& pattern, const QString& replacement,
                                 int scope);
