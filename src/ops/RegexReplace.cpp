// SPDX-License-Identifier: GPL-3.0-or-later
#include "ops/RegexReplace.h"

#include "ops/NamePass.h"

namespace {

bool IsDigit(QChar c) {
    return c.unicode() >= u'0' && c.unicode() <= u'9';
}

} // namespace

RegexReplacement::RegexReplacement(const QString& text) {
    QString literal;
    for (qsizetype i = 0; i < text.size(); ++i) {
        const QChar c = text[i];
        if (c != u'\\' || i + 1 == text.size()) {
            literal += c;
            continue;
        }
        const QChar next = text[i + 1];
        if (next == u'\\') {
            literal += u'\\';
            ++i;
        } else if (IsDigit(next)) {
            if (!literal.isEmpty())
                m_pieces.push_back({literal, -1});
            literal.clear();
            const int group = next.unicode() - u'0';
            m_pieces.push_back({QString(), group});
            m_highestGroup = std::max(m_highestGroup, group);
            ++i;
        } else {
            literal += c;
        }
    }
    if (!literal.isEmpty())
        m_pieces.push_back({literal, -1});
}

QString RegexReplacement::Expand(const QRegularExpressionMatch& match) const {
    QString text;
    for (const Piece& piece : m_pieces)
        text += piece.group < 0 ? piece.literal : match.captured(piece.group);
    return text;
}

QRegularExpression CompileNamePattern(const QString& pattern) {
    QRegularExpression compiled(pattern, QRegularExpression::UseUnicodePropertiesOption);
    compiled.optimize();
    return compiled;
}

QString CheckRegexParameters(const QString& pattern, const QRegularExpression& compiled,
                             const RegexReplacement& replacement) {
    if (pattern.isEmpty())
        return QStringLiteral(u"정규식이 비어 있습니다.");
    if (!compiled.isValid())
        // The offset counts UTF-16 code units from the start of the pattern, where PCRE2
        // stopped reading it.
        return QStringLiteral(u"정규식이 잘못되었습니다: %1\n%2\n위치 %3")
            .arg(compiled.errorString(), pattern, QString::number(compiled.patternErrorOffset()));
    if (replacement.HighestGroup() > compiled.captureCount())
        return QStringLiteral(u"정규식에 %1번째 묶음이 없습니다: \\%1")
            .arg(replacement.HighestGroup());
    return QString();
}

QString ReplaceRegexMatches(const QString& text, const QRegularExpression& compiled,
                            const RegexReplacement& replacement) {
    QString result;
    qsizetype copied = 0;
    QRegularExpressionMatchIterator matches = compiled.globalMatch(text);
    while (matches.hasNext()) {
        const QRegularExpressionMatch match = matches.next();
        result += QStringView(text).mid(copied, match.capturedStart() - copied);
        result += replacement.Expand(match);
        copied = match.capturedEnd();
    }
    result += QStringView(text).mid(copied);
    return result;
}

QString ReplaceRegexInName(const QString& name, int isDirectory, const QRegularExpression& compiled,
                           const RegexReplacement& replacement, int scope) {
    if (scope == REGEX_WHOLE_NAME)
        return ReplaceRegexMatches(name, compiled, replacement);
    ProposedNameParts parts = SplitProposedName(name, isDirectory);
    parts.stem = ReplaceRegexMatches(parts.stem, compiled, replacement);
    return parts.Join();
}

NameOpResult ReplaceRegexInNames(FileList& list, const QString& pattern, const QString& replacement,
                                 int scope) {
    const QRegularExpression compiled = CompileNamePattern(pattern);
    const RegexReplacement expansion(replacement);
    NameOpResult result;
    result.message = CheckRegexParameters(pattern, compiled, expansion);
    if (result.IsRefused())
        return result;
    result.changed = RewriteEveryStem(list, [&](int, ProposedNameParts& parts) {
        if (scope == REGEX_WHOLE_NAME) {
            const QString whole = ReplaceRegexMatches(parts.Join(), compiled, expansion);
            parts = {QString(), whole, QString()};
        } else {
            parts.stem = ReplaceRegexMatches(parts.stem, compiled, expansion);
        }
    });
    return result;
}
