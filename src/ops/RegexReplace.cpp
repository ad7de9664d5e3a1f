// SPDX-License-Identifier: GPL-3.0-or-later
#include "ops/RegexReplace.h"

#include "ops/NamePass.h"

#include <QCoreApplication>

#include <algorithm>
#include <limits>

#define PCRE2_CODE_UNIT_WIDTH 16
#include <QCoreApplication>
#include <pcre2.h>

namespace {

// Bounds on one search. The match limit counts the engine's steps (PCRE2's own default); the
// depth limit bounds backtracking memory of the interpreter, and the JIT stack that of compiled
// code. A name is at most a few hundred characters, so an honest pattern stays far below them.
constexpr uint32_t kMatchLimit = 10'000'000;
constexpr uint32_t kDepthLimit = 10'000;
constexpr size_t kJitStackStart = 32 * 1024;
constexpr size_t kJitStackMax = 1024 * 1024;

bool IsDigit(QChar c) {
    return c.unicode() >= u'0' && c.unicode() <= u'9';
}

PCRE2_SPTR16 UnitsOf(QStringView text) {
    return reinterpret_cast<PCRE2_SPTR16>(text.utf16());
}

} // namespace

namespace {

// PCRE2 allows group names of at most 32 code units.
constexpr qsizetype kLongestGroupName = 32;

// Whether `reference` can name a group: digits alone (a number), or a word that does not begin
// with a digit (a name).
bool IsGroupReference(QStringView reference) {
    if (reference.isEmpty() || reference.size() > kLongestGroupName)
        return false;
    const bool number = IsDigit(reference.front());
    for (const QChar c : reference) {
        if (number ? !IsDigit(c) : !(c.isLetterOrNumber() || c == u'_'))
            return false;
    }
    return true;
}

// The text of group `group` in the match, or an empty view when the group took no part.
QStringView CapturedGroup(QStringView subject, const PCRE2_SIZE* offsets, int found, int group) {
    if (group < 0 || group >= found)
        return QStringView();
    const PCRE2_SIZE start = offsets[2 * group];
    const PCRE2_SIZE end = offsets[2 * group + 1];
    if (start == PCRE2_UNSET || end < start)
        return QStringView();
    return subject.mid(static_cast<qsizetype>(start), static_cast<qsizetype>(end - start));
}

// Appends `text` to out in the case asked for. A "\u" or "\l" still waiting takes the first
// character and is then spent. A lone surrogate (a byte that is not UTF-8) is a character that
// no case change alters.
void AppendInCase(QString& out, QStringView text, RegexReplacement::Case mode,
                  RegexReplacement::Case& next) {
    using Case = RegexReplacement::Case;
    if (text.isEmpty())
        return;
    if (mode == Case::Keep && next == Case::Keep) {
        out += text;
        return;
    }
    for (qsizetype at = 0; at < text.size();) {
        const bool pair =
            text[at].isHighSurrogate() && at + 1 < text.size() && text[at + 1].isLowSurrogate();
        const QStringView character = text.mid(at, pair ? 2 : 1);
        at += character.size();
        const Case applied = next != Case::Keep ? next : mode;
        next = Case::Keep;
        if (applied == Case::Keep || (character.front().isSurrogate() && !pair))
            out += character;
        else if (applied == Case::Upper)
            out += character.toString().toUpper();
        else
            out += character.toString().toLower();
    }
}

} // namespace

void RegexReplacement::AddLiteral(QString& literal) {
    if (!literal.isEmpty())
        m_pieces.push_back(Piece{literal});
    literal.clear();
}

RegexReplacement::RegexReplacement(const QString& text) {
    QString literal;
    // A "${...}" or "\g<...>" reference: the group by number or by name.
    const auto addReference = [this, &literal](QStringView reference) {
        AddLiteral(literal);
        Piece piece;
        if (IsDigit(reference.front())) {
            bool ok = false;
            const int group = reference.toInt(&ok);
            // A number too large for an int names no group: it stays too large for any.
            piece.group = ok ? group : std::numeric_limits<int>::max();
            m_highestGroup = std::max(m_highestGroup, piece.group);
        } else {
            piece.name = reference.toString();
        }
        m_pieces.push_back(piece);
    };
    const auto closedReference = [&text](qsizetype open, QChar close) -> qsizetype {
        const qsizetype end = text.indexOf(close, open);
        return end >= 0 && IsGroupReference(QStringView(text).mid(open, end - open)) ? end : -1;
    };
    for (qsizetype i = 0; i < text.size(); ++i) {
        const QChar c = text[i];
        if (c == u'$' && i + 1 < text.size() && text[i + 1] == u'{') {
            const qsizetype end = closedReference(i + 2, u'}');
            if (end >= 0) {
                addReference(QStringView(text).mid(i + 2, end - i - 2));
                i = end;
                continue;
            }
        }
        if (c != u'\\' || i + 1 == text.size()) {
            literal += c;
            continue;
        }
        const QChar next = text[i + 1];
        if (next == u'\\') {
            literal += u'\\';
            ++i;
        } else if (IsDigit(next)) {
            AddLiteral(literal);
            Piece piece;
            piece.group = next.unicode() - u'0';
            m_pieces.push_back(piece);
            m_highestGroup = std::max(m_highestGroup, piece.group);
            ++i;
        } else if (next == u'g' && i + 2 < text.size() && text[i + 2] == u'<' &&
                   closedReference(i + 3, u'>') >= 0) {
            const qsizetype end = closedReference(i + 3, u'>');
            addReference(QStringView(text).mid(i + 3, end - i - 3));
            i = end;
        } else if (next == u'U' || next == u'L' || next == u'E') {
            AddLiteral(literal);
            Piece piece;
            piece.setsCase = true;
            piece.caseMode = next == u'U' ? Case::Upper : next == u'L' ? Case::Lower : Case::Keep;
            m_pieces.push_back(piece);
            ++i;
        } else if (next == u'u' || next == u'l') {
            AddLiteral(literal);
            Piece piece;
            piece.nextCharacter = next == u'u' ? Case::Upper : Case::Lower;
            m_pieces.push_back(piece);
            ++i;
        } else {
            literal += c;
        }
    }
    AddLiteral(literal);
}

QStringList RegexReplacement::GroupNames() const {
    QStringList names;
    for (const Piece& piece : m_pieces)
        if (!piece.name.isEmpty())
            names << piece.name;
    return names;
}

struct NamePattern::Engine {
    pcre2_code* code = nullptr;
    pcre2_match_context* context = nullptr;
    pcre2_jit_stack* jitStack = nullptr;
    pcre2_match_data* matchData = nullptr;
    int errorCode = 0;
    qsizetype errorOffset = 0;

    ~Engine() {
        pcre2_match_data_free(matchData);
        pcre2_jit_stack_free(jitStack);
        pcre2_match_context_free(context);
        pcre2_code_free(code);
    }
};

NamePattern::NamePattern(const QString& pattern) : m_engine(std::make_unique<Engine>()) {
    Engine& e = *m_engine;
    // Invalid UTF in a name (its escaped bytes) is allowed and never matched; the pattern
    // itself must be valid.
    const uint32_t options = PCRE2_UTF | PCRE2_UCP | PCRE2_MATCH_INVALID_UTF;
    PCRE2_SIZE offset = 0;
    e.code = pcre2_compile(UnitsOf(pattern), static_cast<PCRE2_SIZE>(pattern.size()), options,
                           &e.errorCode, &offset, nullptr);
    if (!e.code) {
        e.errorOffset = static_cast<qsizetype>(offset);
        return;
    }
    // Compiled code runs much faster; where the JIT is not available the interpreter runs,
    // under the same limits.
    pcre2_jit_compile(e.code, PCRE2_JIT_COMPLETE);
    e.context = pcre2_match_context_create(nullptr);
    e.jitStack = pcre2_jit_stack_create(kJitStackStart, kJitStackMax, nullptr);
    if (e.context) {
        pcre2_set_match_limit(e.context, kMatchLimit);
        pcre2_set_depth_limit(e.context, kDepthLimit);
        if (e.jitStack)
            pcre2_jit_stack_assign(e.context, nullptr, e.jitStack);
    }
    e.matchData = pcre2_match_data_create_from_pattern(e.code, nullptr);
}

NamePattern::~NamePattern() = default;
NamePattern::NamePattern(NamePattern&& other) noexcept = default;
NamePattern& NamePattern::operator=(NamePattern&& other) noexcept = default;

bool NamePattern::IsValid() const {
    return m_engine && m_engine->code && m_engine->context && m_engine->matchData;
}

QString NamePattern::ErrorText() const {
    if (!m_engine || m_engine->code)
        return QString();
    PCRE2_UCHAR16 buffer[256];
    const int length = pcre2_get_error_message(m_engine->errorCode, buffer, std::size(buffer));
    if (length < 0)
        return QString();
    return QString::fromUtf16(reinterpret_cast<const char16_t*>(buffer), length);
}

qsizetype NamePattern::ErrorOffset() const {
    return m_engine ? m_engine->errorOffset : 0;
}

bool NamePattern::HasGroupNamed(const QString& name) const {
    if (!IsValid())
        return false;
    const int number = pcre2_substring_number_from_name(m_engine->code, UnitsOf(name));
    // Several groups of one name (allowed by (?J)) are no unique number, but they exist.
    return number > 0 || number == PCRE2_ERROR_NOUNIQUESUBSTRING;
}

int NamePattern::CaptureCount() const {
    uint32_t count = 0;
    if (IsValid())
        pcre2_pattern_info(m_engine->code, PCRE2_INFO_CAPTURECOUNT, &count);
    return static_cast<int>(count);
}

void NamePattern::AppendExpansion(QString& out, const RegexReplacement& replacement,
                                  QStringView subject, const std::size_t* offsets,
                                  int found) const {
    using Case = RegexReplacement::Case;
    Case mode = Case::Keep;
    Case next = Case::Keep;
    for (const RegexReplacement::Piece& piece : replacement.Pieces()) {
        if (piece.setsCase) {
            mode = piece.caseMode;
        } else if (piece.nextCharacter != Case::Keep) {
            next = piece.nextCharacter;
        } else if (piece.group >= 0) {
            AppendInCase(out, CapturedGroup(subject, offsets, found, piece.group), mode, next);
        } else if (!piece.name.isEmpty()) {
            // The first group of the name that took part in the match.
            PCRE2_SPTR16 first = nullptr;
            PCRE2_SPTR16 last = nullptr;
            const int entrySize =
                pcre2_substring_nametable_scan(m_engine->code, UnitsOf(piece.name), &first, &last);
            if (entrySize <= 0)
                continue;
            for (PCRE2_SPTR16 entry = first; entry <= last; entry += entrySize) {
                const QStringView captured = CapturedGroup(subject, offsets, found, entry[0]);
                if (captured.data() || entry == last) {
                    AppendInCase(out, captured, mode, next);
                    break;
                }
            }
        } else {
            AppendInCase(out, piece.literal, mode, next);
        }
    }
}

std::optional<QString> NamePattern::ReplaceAll(const QString& text,
                                               const RegexReplacement& replacement) const {
    if (!IsValid())
        return std::nullopt;
    const Engine& e = *m_engine;
    const PCRE2_SPTR16 subject = UnitsOf(text);
    const auto length = static_cast<PCRE2_SIZE>(text.size());
    const PCRE2_SIZE* offsets = pcre2_get_ovector_pointer(e.matchData);
    QString result;
    PCRE2_SIZE copied = 0;
    PCRE2_SIZE start = 0;
    uint32_t flags = 0;
    // Left to right as Perl does: after an empty match, the same place is tried once more for
    // a match that is not empty, and then the search moves on by one character.
    while (start <= length) {
        const int found =
            pcre2_match(e.code, subject, length, start, flags, e.matchData, e.context);
        if (found == PCRE2_ERROR_NOMATCH) {
            if (flags == 0)
                break;
            flags = 0;
            // One whole character on; a lone surrogate (an escaped byte) is one unit.
            const auto at = static_cast<qsizetype>(start);
            const bool pair =
                at + 1 < text.size() && text[at].isHighSurrogate() && text[at + 1].isLowSurrogate();
            start += pair ? 2 : 1;
            continue;
        }
        if (found < 0)
            return std::nullopt; // a limit reached, or an error of the engine
        const PCRE2_SIZE matchStart = offsets[0];
        const PCRE2_SIZE matchEnd = offsets[1];
        result += QStringView(text).mid(static_cast<qsizetype>(copied),
                                        static_cast<qsizetype>(matchStart - copied));
        AppendExpansion(result, replacement, QStringView(text), offsets, found);
        copied = matchEnd;
        start = matchEnd;
        flags = matchStart == matchEnd ? PCRE2_NOTEMPTY_ATSTART | PCRE2_ANCHORED : 0;
    }
    result += QStringView(text).mid(static_cast<qsizetype>(copied));
    return result;
}

NamePattern CompileNamePattern(const QString& pattern) {
    return NamePattern(pattern);
}

QString CheckRegexParameters(const QString& pattern, const NamePattern& compiled,
                             const RegexReplacement& replacement) {
    if (pattern.isEmpty())
        return QCoreApplication::translate("Operations", "정규식이 비어 있습니다.");
    if (!compiled.IsValid())
        // The offset counts UTF-16 code units from the start of the pattern, where PCRE2
        // stopped reading it.
        //: %1 is the engine's reason (English), %2 the pattern, %3 the position where reading
        //: stopped.
        return QCoreApplication::translate("Operations", "정규식이 잘못되었습니다: %1\n%2\n위치 %3")
            .arg(compiled.ErrorText(), pattern, QString::number(compiled.ErrorOffset()));
    if (replacement.HighestGroup() > compiled.CaptureCount())
        //: %1 is the number of a group the replacement names (\\1 to \\9) that the pattern does not
        //: have.
        return QCoreApplication::translate("Operations", "정규식에 %1번째 묶음이 없습니다: \\%1")
            .arg(replacement.HighestGroup());
    for (const QString& name : replacement.GroupNames())
        if (!compiled.HasGroupNamed(name))
            //: %1 is the group name the replacement refers to.
            return QCoreApplication::translate("Operations",
                                               "정규식에 이름이 %1인 묶음이 없습니다: ${%1}")
                .arg(name);
    return QString();
}

std::optional<QString> ReplaceRegexInName(const QString& name, int isDirectory,
                                          const NamePattern& compiled,
                                          const RegexReplacement& replacement, int scope) {
    if (scope == REGEX_WHOLE_NAME)
        return compiled.ReplaceAll(name, replacement);
    ProposedNameParts parts = SplitProposedName(name, isDirectory);
    std::optional<QString> stem = compiled.ReplaceAll(parts.stem, replacement);
    if (!stem)
        return std::nullopt;
    parts.stem = std::move(*stem);
    return parts.Join();
}

NameOpResult ReplaceRegexInNames(FileList& list, const QString& pattern, const QString& replacement,
                                 int scope) {
    const NamePattern compiled = CompileNamePattern(pattern);
    const RegexReplacement expansion(replacement);
    NameOpResult result;
    result.message = CheckRegexParameters(pattern, compiled, expansion);
    if (result.IsRefused())
        return result;
    result.changed = RewriteEveryStem(list, [&](int row, ProposedNameParts& parts) {
        const bool whole = scope == REGEX_WHOLE_NAME;
        std::optional<QString> replaced =
            compiled.ReplaceAll(whole ? parts.Join() : parts.stem, expansion);
        if (!replaced) {
            // The name stays as it was; the row says why until its name is set anew.
            list.SetNameProblem(row, NameProblem::RegexLimit);
            ++result.problemRows;
            return;
        }
        if (whole)
            parts = {QString(), std::move(*replaced), QString()};
        else
            parts.stem = std::move(*replaced);
    });
    return result;
}
