// SPDX-License-Identifier: GPL-3.0-or-later
// Replacing what a regular expression matches in proposed names.
#pragma once

#include "list/FileList.h"
#include "ops/NameOpResult.h"

#include <QString>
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

// Where one match and its groups lie in the searched text.
struct RegexMatchSpans {
    QStringView subject;
    const std::size_t* offsets = nullptr; // start and end of each group, the match first
    int groups = 0;                       // pairs in offsets

    // The text of a group; empty when the group did not take part in the match.
    QStringView Captured(int group) const;
};

// A replacement text read once: literal pieces and references to captured groups. "\0" is
// the whole match and "\1" to "\9" the groups (one digit each, so "\10" is group 1 then "0");
// "\\" is one backslash; any other backslash stands for itself.
class RegexReplacement {
public:
    explicit RegexReplacement(const QString& text);

    // The highest group referred to; -1 when none is.
    int HighestGroup() const { return m_highestGroup; }
    // The text for one match, appended to out.
    void AppendExpansion(QString& out, const RegexMatchSpans& match) const;

private:
    struct Piece {
        QString literal;
        int group = -1; // -1 for a literal piece
    };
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

    // Every match in `text`, left to right and never overlapping, replaced; an empty match
    // inserts the replacement at its place. Nothing when the engine reached a limit (or failed
    // otherwise) on the way: then no replacement the text shows could be trusted.
    std::optional<QString> ReplaceAll(const QString& text,
                                      const RegexReplacement& replacement) const;

private:
    struct Engine;
    std::unique_ptr<Engine> m_engine;
};

// The pattern as the operation compiles it.
NamePattern CompileNamePattern(const QString& pattern);

// The refusal of a pattern and replacement: an empty pattern, one PCRE2 rejects (its error
// and offset shown), or a reference to a group the pattern does not have. Empty when usable.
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
