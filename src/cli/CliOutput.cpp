// SPDX-License-Identifier: GPL-3.0-or-later
#include "cli/CliOutput.h"

#include "cli/OutputStream.h"

#include "list/FileList.h"
#include "list/PathParts.h"
#include "platform/PathInfo.h"

#include <algorithm>
#include <initializer_list>

namespace {

// The code points the path codec gives a byte that is not part of valid UTF-8.
constexpr char16_t kFirstByteCode = 0xDC80;
constexpr char16_t kLastByteCode = 0xDCFF;

QString HexEscape(unsigned value) {
    return QStringLiteral("\\x") + QString::number(value, 16).toUpper().rightJustified(2, u'0');
}

// Copies the text as bytes and says whether it holds nothing but printable ASCII other than a
// backslash: such a field is the same escaped or not, and the same as the file system's bytes.
// Most paths are such; the others take the general way. One pass without an early exit, which
// the compiler vectorizes.
bool NarrowPlainAscii(QStringView text, char* __restrict bytes) {
    const char16_t* __restrict units = text.utf16();
    const size_t size = static_cast<size_t>(text.size());
    unsigned other = 0; // not 0 once a unit outside the plain set was seen
    for (size_t i = 0; i < size; ++i) {
        const unsigned u = units[i];
        other |= static_cast<unsigned>(u - 0x20u >= 0x5Fu) | static_cast<unsigned>(u == 0x5Cu);
        bytes[i] = static_cast<char>(u);
    }
    return other == 0;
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
        plain &= NarrowPlainAscii(part, bytes);
        bytes += part.size();
    }
    if (plain)
        out.Commit(size);
    return plain;
}

void AppendField(OutputStream& out, const QString& field, char end, bool nulSeparated) {
    if (!AppendIfPlainAscii(out, {field})) {
        if (nulSeparated) {
            bool ok = false;
            const QByteArray bytes = EncodePath(field, &ok);
            // A proposal no file could be named by is still shown, as near as UTF-8 comes.
            out.Append(ok ? bytes : field.toUtf8());
        } else {
            out.Append(EscapeField(field).toUtf8());
        }
    }
    out.Append(end);
}

// The target path folder + "/" + name, without making its text when both parts are plain.
void AppendTargetField(OutputStream& out, const QString& folder, const QString& name, char end,
                       bool nulSeparated) {
    if (AppendIfPlainAscii(out, {folder, u"/", name}))
        out.Append(end);
    else
        AppendField(out, JoinTargetPath(folder, name), end, nulSeparated);
}

} // namespace

QString OutcomeWord(RowOutcome outcome) {
    switch (outcome) {
    case RowOutcome::Moved:
        return QStringLiteral("moved");
    case RowOutcome::Failed:
        return QStringLiteral("failed");
    case RowOutcome::Unchanged:
        break;
    }
    return QStringLiteral("unchanged");
}

QString EscapeField(const QString& text) {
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

void WriteList(const FileList& list, const QHash<const FileEntry*, RowResult>* results,
               bool nulSeparated, OutputStream& out, ListFields fields) {
    const char separator = nulSeparated ? '\0' : '\t';
    const char end = nulSeparated ? '\0' : '\n';
    for (int row = 0; row < list.RowCount(); ++row) {
        const FileEntry* entry = list.ItemData(row);
        const QString& folder = list.Text(row, COL_FOLDER);
        const QString& name = list.Text(row, COL_NEW);
        if (fields == ListFields::Paths) {
            AppendField(out, entry->path, end, nulSeparated);
            continue;
        }
        if (fields == ListFields::Targets) {
            AppendTargetField(out, folder, name, end, nulSeparated);
            continue;
        }
        if (!results) {
            AppendField(out, entry->path, separator, nulSeparated);
            AppendTargetField(out, folder, name, end, nulSeparated);
            continue;
        }
        const auto result = results->constFind(entry);
        const bool inPass = result != results->cend();
        AppendField(out, inPass ? result->before : entry->path, separator, nulSeparated);
        AppendTargetField(out, folder, name, separator, nulSeparated);
        AppendField(out, OutcomeWord(inPass ? result->outcome : RowOutcome::Unchanged), end,
                    nulSeparated);
    }
}
