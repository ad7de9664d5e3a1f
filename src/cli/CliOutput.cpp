// SPDX-License-Identifier: GPL-3.0-or-later
#include "cli/CliOutput.h"

#include "cli/OutputStream.h"

#include "list/FileList.h"
#include "list/PathParts.h"
#include "platform/PathInfo.h"
#include "platform/PlainAscii.h"
#include "rename/Undo.h"

#include <algorithm>
#include <cstring>
#include <initializer_list>

namespace {

// The code points the path codec gives a byte that is not part of valid UTF-8.
constexpr char16_t kFirstByteCode = 0xDC80;
constexpr char16_t kLastByteCode = 0xDCFF;

QString HexEscape(unsigned value) {
    return QStringLiteral("\\x") + QString::number(value, 16).toUpper().rightJustified(2, u'0');
}

// Writes the bytes of the parts, one after another, and says true when every part is plain
// ASCII; otherwise writes nothing and says false.
bool AppendIfPlainAscii(OutputStream& out, std::initializer_list<QStringView> parts) {
    size_t size = 0;
    for (const QStringView part : parts)
        size += static_cast<size_t>(part.size());
    if (size > OutputStream::kBufferSize)
        return false; // longer than any path; the general way writes it in pieces
    char* bytes = out.Reserve(size);
    bool plain = true;
    for (const QStringView part : parts) {
        // Printable ASCII but the backslash: the same escaped or not, and the file system's bytes.
        plain &= NarrowPlainAscii(part, bytes, u' ');
        bytes += part.size();
    }
    if (plain)
        out.Commit(size);
    return plain;
}

void AppendField(OutputStream& out, QStringView field, char end, bool nulSeparated) {
    if (!AppendIfPlainAscii(out, {field})) {
        const QString text = field.toString();
        if (nulSeparated) {
            bool ok = false;
            const QByteArray bytes = EncodePath(text, &ok);
            // A proposal no file could be named by is still shown, as near as UTF-8 comes.
            out.Append(ok ? bytes : text.toUtf8());
        } else {
            out.Append(EscapeField(text).toUtf8());
        }
    }
    out.Append(end);
}

// The target path folder + "/" + name, without making its text when both parts are plain.
void AppendTargetField(OutputStream& out, QStringView folder, QStringView name, char end,
                       bool nulSeparated) {
    if (AppendIfPlainAscii(out, {folder, u"/", name}))
        out.Append(end);
    else
        AppendField(out, JoinTargetPath(folder.toString(), name.toString()), end, nulSeparated);
}

// A whole row whose path and target are plain ASCII, in one piece of the buffer: path (in its
// pieces), separator, folder, '/', name, then the word and its separator where there is a word,
// and the end. Writes nothing and says false for any other row, which goes field by field.
bool AppendPlainRow(OutputStream& out, const SplitPath& path, QStringView folder, QStringView name,
                    QByteArrayView word, char separator, char end) {
    const auto size = static_cast<size_t>(path.size() + 1 + folder.size() + 1 + name.size() +
                                          (word.isEmpty() ? 0 : 1 + word.size()) + 1);
    if (size > OutputStream::kBufferSize)
        return false;
    char* const line = out.Reserve(size);
    char* at = line;
    bool plain = NarrowPlainAscii(path.head, at, u' ');
    at += path.head.size();
    if (path.joined) {
        *at++ = '/';
        plain &= NarrowPlainAscii(path.tail, at, u' ');
        at += path.tail.size();
    }
    *at++ = separator;
    plain &= NarrowPlainAscii(folder, at, u' ');
    at += folder.size();
    *at++ = '/';
    plain &= NarrowPlainAscii(name, at, u' ');
    at += name.size();
    if (!word.isEmpty()) {
        *at++ = separator;
        std::memcpy(at, word.data(), static_cast<size_t>(word.size()));
        at += word.size();
    }
    *at = end;
    if (plain)
        out.Commit(size);
    return plain;
}

// Select Graphic Rendition sequences of a terminal.
constexpr char16_t kRed[] = u"\x1b[31m";
constexpr char16_t kChanged[] = u"\x1b[1;32m";   // bold green
constexpr char16_t kChangedInRed[] = u"\x1b[1m"; // bold, the row's red kept
constexpr char16_t kBoldOff[] = u"\x1b[22m";
constexpr char16_t kReset[] = u"\x1b[0m";

// The length of the text's start the two share, not splitting a surrogate pair.
qsizetype CommonStart(QStringView a, QStringView b) {
    qsizetype length = 0;
    const qsizetype limit = std::min(a.size(), b.size());
    while (length < limit && a[length] == b[length])
        ++length;
    if (length > 0 && length < b.size() && b[length - 1].isHighSurrogate())
        --length;
    return length;
}

// The length of the text's end the two share, within what their starts leave.
qsizetype CommonEnd(QStringView a, QStringView b, qsizetype start) {
    qsizetype length = 0;
    const qsizetype limit = std::min(a.size(), b.size()) - start;
    while (length < limit && a[a.size() - 1 - length] == b[b.size() - 1 - length])
        ++length;
    if (length > 0 && length < b.size() && b[b.size() - length].isLowSurrogate() &&
        b[b.size() - length - 1].isHighSurrogate())
        --length;
    return length;
}

// One row for a terminal: the target's part that differs from the path highlighted, a row
// with a problem in red. Escaped like every row, each part on its own, so the colours never
// land inside an escape.
QString ColoredRow(const QString& path, const QString& target, const QString& outcome, bool problem,
                   ListFields fields) {
    QString line;
    if (problem)
        line += QStringView(kRed);
    if (fields != ListFields::Targets)
        line += EscapeField(path);
    if (fields != ListFields::Paths) {
        if (fields == ListFields::Rows)
            line += u'\t';
        const qsizetype start = CommonStart(path, target);
        const qsizetype end = CommonEnd(path, target, start);
        const qsizetype changed = target.size() - start - end;
        line += EscapeField(target.left(start));
        if (changed > 0) {
            line += QStringView(problem ? kChangedInRed : kChanged);
            line += EscapeField(target.mid(start, changed));
            line += QStringView(problem ? kBoldOff : kReset);
        }
        line += EscapeField(target.right(end));
        if (fields == ListFields::Rows && !outcome.isEmpty())
            line += u'\t' + outcome;
    }
    if (problem)
        line += QStringView(kReset);
    return line + u'\n';
}

// The word of the outcome column, as the bytes printed.
const char* OutcomeBytes(RowOutcome outcome) {
    switch (outcome) {
    case RowOutcome::Moved:
        return "moved";
    case RowOutcome::Failed:
        return "failed";
    case RowOutcome::Unchanged:
        break;
    }
    return "unchanged";
}

} // namespace

QString OutcomeWord(RowOutcome outcome) {
    return QString::fromLatin1(OutcomeBytes(outcome));
}

QString EscapeField(const QString& text) {
    // Most fields need no escape at all: they are handed back as they are, without a copy.
    const auto plain = [](QChar c) {
        const char16_t u = c.unicode();
        return u >= 0x20 && u != 0x7F && u != u'\\' && (u < kFirstByteCode || u > kLastByteCode);
    };
    if (std::all_of(text.cbegin(), text.cend(), plain))
        return text;
    QString escaped;
    escaped.reserve(text.size());
    for (qsizetype at = 0; at < text.size(); ++at) {
        const char16_t c = text[at].unicode();
        switch (c) {
        case u'\\':
            escaped += QStringLiteral("\\\\");
            continue;
        case u'\t':
            escaped += QStringLiteral("\\t");
            continue;
        case u'\n':
            escaped += QStringLiteral("\\n");
            continue;
        case u'\r':
            escaped += QStringLiteral("\\r");
            continue;
        default:
            break;
        }
        if (c < 0x20 || c == 0x7F) {
            escaped += HexEscape(c);
            continue;
        }
        // A low surrogate after a high one is half of a real character.
        const bool paired = at > 0 && text[at - 1].isHighSurrogate();
        if (c >= kFirstByteCode && c <= kLastByteCode && !paired) {
            escaped += HexEscape(c - 0xDC00);
            continue;
        }
        escaped += QChar(c);
    }
    return escaped;
}

void WriteUndoRows(const UndoReport& report, OutputStream& out) {
    ForEachUndoRow(report, [&out](const QString& before, const QString& after, bool moved) {
        AppendField(out, before, '\t', false);
        AppendField(out, after, '\t', false);
        out.Append(QByteArrayView(OutcomeBytes(moved ? RowOutcome::Moved : RowOutcome::Failed)));
        out.Append('\n');
    });
}

void WriteList(const FileList& list, const PassOutcomes* results, const ListForm& form,
               OutputStream& out) {
    const bool nulSeparated = form.nulSeparated;
    const char separator = nulSeparated ? '\0' : '\t';
    const char end = nulSeparated ? '\0' : '\n';
    const bool color = form.color && !nulSeparated;
    for (int row = 0; row < list.RowCount(); ++row) {
        const FileEntry* entry = list.ItemData(row);
        // Views: a name read from its path is not copied for its line.
        const QStringView folder = list.TextView(row, COL_FOLDER);
        const QStringView name = list.TextView(row, COL_NEW);
        const int place = results ? results->Find(row, entry) : -1;
        const RowOutcome outcome = place >= 0 ? results->Outcome(place) : RowOutcome::Unchanged;
        if (color) {
            const bool problem = results ? outcome == RowOutcome::Failed
                                         : static_cast<size_t>(row) < form.problemRows.size() &&
                                               form.problemRows[static_cast<size_t>(row)];
            out.Append(ColoredRow(place >= 0 ? results->Before(place).ToString() : entry->path,
                                  JoinTargetPath(folder.toString(), name.toString()),
                                  results ? OutcomeWord(outcome) : QString(), problem, form.fields)
                           .toUtf8());
            continue;
        }
        if (form.fields == ListFields::Paths) {
            AppendField(out, entry->path, end, nulSeparated);
            continue;
        }
        if (form.fields == ListFields::Targets) {
            AppendTargetField(out, folder, name, end, nulSeparated);
            continue;
        }
        // The path before the pass is kept in pieces: its text is made only for a row that is
        // not plain ASCII.
        const SplitPath path = place >= 0 ? results->Before(place) : SplitPath::Whole(entry->path);
        // The word is plain ASCII, the same escaped or not: its bytes go out as they are.
        const QByteArrayView word =
            results ? QByteArrayView(OutcomeBytes(outcome)) : QByteArrayView();
        if (AppendPlainRow(out, path, folder, name, word, separator, end))
            continue;
        if (path.joined)
            AppendField(out, path.ToString(), separator, nulSeparated);
        else
            AppendField(out, path.head, separator, nulSeparated);
        if (!results) {
            AppendTargetField(out, folder, name, end, nulSeparated);
            continue;
        }
        AppendTargetField(out, folder, name, separator, nulSeparated);
        out.Append(word);
        out.Append(end);
    }
}
