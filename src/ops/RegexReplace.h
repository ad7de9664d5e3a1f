// SPDX-License-Identifier: GPL-3.0-or-later
// Replacing what a regular expression matches in proposed names.
#pragma once

#include "list/FileList.h"
#include "ops/NameOpResult.h"

#include <QString>
#include <QStringList>
#include <QStringView>
#include <cstddef>
#include <memory>
#include <optional>
#include <vector>

// Which part of a proposed name is searched (the dialog's choice index); any other index
// searches the stem.
enum RegexScope : int {
    REGEX_STEM = 0,       // "이름만": the stem of the last component, the extension kept
    REGEX_WHOLE_NAME = 1, // "확장자 포함": the whole proposed name
};

class NamePattern;

// A replacement text read once: literal pieces, references to captured groups and changes of
// letter case.
//  - "\0" is the whole match and "\1" to "\9" the groups (one digit each, so "\10" is group 1
//    then "0"); "${N}" and "\g<N>" name group N with any number of digits.
//  - "${name}" and "\g<name>" are the group of that name; with several of one name, the first
//    that took part in the match.
//  - "\U" and "\L" put what follows (literal text and groups alike) in upper or lower case
//    until "\E" or the end; "\u" and "\l" the next character only, over "\U" or "\L".
//  - "\\" is one backslash; any other backslash, and a "$" that opens no "${...}", stands for
//    itself, so that replacements written before these forms keep their meaning.
// Case changes follow Unicode without locale and pass over a byte of a name that is not UTF-8
// (PathCodec.h) unchanged, as every other operation does; so does every literal piece.
class RegexReplacement {
public:
    explicit RegexReplacement(const QString& text);

    // The highest group referred to by number; -1 when none is.
    int HighestGroup() const { return m_highestGroup; }
    // The group names referred to, in order of appearance.
    QStringList GroupNames() const;

    enum class Case { Keep, Upper, Lower };
    struct Piece {
        QString literal;       // text to insert, when group and name are unused
        int group = -1;        // a group by number
        QString name = {};     // a group by name
        bool setsCase = false; // a "\U", "\L" or "\E": caseMode from here on
        Case caseMode = Case::Keep;
        Case nextCharacter = Case::Keep; // a "\u" or "\l"
    };
    const std::vector<Piece>& Pieces() const { return m_pieces; }

private:
    void AddLiteral(QString& literal);
    std::vector<Piece> m_pieces;
    int m_highestGroup = -1;
};

// A pattern compiled for names: PCRE2 on the name's UTF-16 text, with Unicode properties for
// \w, \d and \b. A byte of the name that is not UTF-8 (an escaped byte, see PathCodec.h) is
// matched by no item of a pattern: '.' and classes stop at it, the rest of the name is searched
// around it, and it is kept as it is. Each match is bounded by the engine's match and depth
// limits, so that a pattern that backtracks without end cannot hold the program.
class NamePattern {
public:
    explicit NamePattern(const QString& pattern);
    ~NamePattern();
    NamePattern(NamePattern&& other) noexcept;
    NamePattern& operator=(NamePattern&& other) noexcept;

    bool IsValid() const;
    // PCRE2's message and where it stopped reading the pattern (UTF-16 code units from its
    // start), for an invalid pattern.
    QString ErrorText() const;
    qsizetype ErrorOffset() const;
    int CaptureCount() const;
    // Whether the pattern has a group of that name.
    bool HasGroupNamed(const QString& name) const;

    // Every match in `text`, left to right and never overlapping, replaced; an empty match
    // inserts the replacement at its place. Nothing when the engine reached a limit (or failed
    // otherwise) on the way: then no replacement the text shows could be trusted.
    std::optional<QString> ReplaceAll(const QString& text,
                                      const RegexReplacement& replacement) const;

private:
    // The replacement for one match, whose group offsets (PCRE2's ovector, `found` pairs set)
    // lie in `subject`, appended to out.
    void AppendExpansion(QString& out, const RegexReplacement& replacement, QStringView subject,
                         const std::size_t* offsets, int found) const;

    struct Engine;
    std::unique_ptr<Engine> m_engine;
};

// The pattern as the operation compiles it.
NamePattern CompileNamePattern(const QString& pattern);

// The refusal of a pattern and replacement: an empty pattern, one PCRE2 rejects (its error
// and offset shown), or a reference to a group the pattern does not have (by number or by
// name). Empty when usable.
QString CheckRegexParameters(const QString& pattern, const NamePattern& compiled,
                             const RegexReplacement& replacement);

// The name with the matches replaced in its stem (of the last component, split by the
// directory flag; extension and subfolder kept) or, as the plain replace does, in the whole
// proposed text. Nothing when the engine reached a limit.
std::optional<QString> ReplaceRegexInName(const QString& name, int isDirectory,
                                          const NamePattern& compiled,
                                          const RegexReplacement& replacement, int scope);

// The whole-list pass: the parameters are checked first and a refusal leaves every row as it
// was; accepted, every row's proposed name is rewritten in one batch. A row where the engine
// reached a limit keeps its name and is marked NameProblem::RegexLimit, which the renaming
// plan shows as the row's problem.
NameOpResult ReplaceRegexInNames(FileList& list, const QString& pattern, const QString& replacement,
                                 int scope);
