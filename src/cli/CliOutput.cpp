// SPDX-License-Identifier: GPL-3.0-or-later
#include "cli/CliOutput.h"

#include "cli/OutputStream.h"

#include "list/FileList.h"
#include "list/PathParts.h"
#include "platform/PathInfo.h"

#include <algorithm>

namespace {

// The code points the path codec gives a byte that is not part of valid UTF-8.
constexpr char16_t kFirstByteCode = 0xDC80;
constexpr char16_t kLastByteCode = 0xDCFF;

QString HexEscape(unsigned value) {
    return QStringLiteral("\\x") + QString::number(value, 16).toUpper().rightJustified(2, u'0');
}

// The bytes of a field that holds nothing but printable ASCII other than a backslash: the
// same escaped or not, and the same as the file system's bytes. Most paths are such; the
// others take the general way.
bool IsPlainAscii(QStringView text) {
    for (const QChar c : text) {
        const char16_t u = c.unicode();
        if (u < 0x20 || u >= 0x7F || u == u'\\')
            return false;
    }
    return true;
}

void AppendAscii(OutputStream& out, QStringView text) {
    for (qsizetype at = 0; at < text.size();) {
        const auto piece = static_cast<qsizetype>(
            std::min<size_t>(static_cast<size_t>(text.size() - at), OutputStream::kBufferSize));
        char* bytes = out.Reserve(static_cast<size_t>(piece));
        for (qsizetype i = 0; i < piece; ++i)
            bytes[i] = static_cast<char>(text[at + i].unicode());
        out.Commit(static_cast<size_t>(piece));
        at += piece;
    }
}

void AppendField(OutputStream& out, const QString& field, char end, bool nulSeparated) {
    if (IsPlainAscii(field)) {
        AppendAscii(out, field);
    } else if (nulSeparated) {
        bool ok = false;
        const QByteArray bytes = EncodePath(field, &ok);
        // A proposal no file could be named by is still shown, as near as UTF-8 comes.
        out.Append(ok ? bytes : field.toUtf8());
    } else {
        out.Append(EscapeField(field).toUtf8());
    }
    out.Append(end);
}

// The target path folder + "/" + name, without making its text when both parts are plain.
void AppendTargetField(OutputStream& out, const QString& folder, const QString& name, char end,
                       bool nulSeparated) {
    if (!IsPlainAscii(folder) || !IsPlainAscii(name)) {
        AppendField(out, JoinTargetPath(folder, name), end, nulSeparated);
        return;
    }
    AppendAscii(out, folder);
    out.Append('/');
    AppendAscii(out, name);
    out.Append(end);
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

void WriteList(const FileList& list, const QHash<const FileEntry*, RowOutcome>* outcomes,
               bool nulSeparated, OutputStream& out) {
    const char separator = nulSeparated ? '\0' : '\t';
    const char end = nulSeparated ? '\0' : '\n';
    for (int row = 0; row < list.RowCount(); ++row) {
        const FileEntry* entry = list.ItemData(row);
        AppendField(out, entry->path, separator, nulSeparated);
        const QString& folder = list.Text(row, COL_FOLDER);
        const QString& name = list.Text(row, COL_NEW);
        if (!outcomes) {
            AppendTargetField(out, folder, name, end, nulSeparated);
            continue;
        }
        AppendTargetField(out, folder, name, separator, nulSeparated);
        AppendField(out, OutcomeWord(outcomes->value(entry, RowOutcome::Unchanged)), end,
                    nulSeparated);
    }
}
