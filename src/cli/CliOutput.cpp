// SPDX-License-Identifier: GPL-3.0-or-later
#include "cli/CliOutput.h"

#include "list/FileList.h"
#include "list/PathParts.h"
#include "platform/PathInfo.h"

namespace {

// The code points the path codec gives a byte that is not part of valid UTF-8.
constexpr char16_t kFirstByteCode = 0xDC80;
constexpr char16_t kLastByteCode = 0xDCFF;

QString HexEscape(unsigned value) {
    return QStringLiteral("\\x") + QString::number(value, 16).toUpper().rightJustified(2, u'0');
}

void AppendField(QByteArray& out, const QString& field, char end, bool nulSeparated) {
    if (nulSeparated) {
        bool ok = false;
        const QByteArray bytes = EncodePath(field, &ok);
        // A proposal no file could be named by is still shown, as near as UTF-8 comes.
        out += ok ? bytes : field.toUtf8();
    } else {
        out += EscapeField(field).toUtf8();
    }
    out += end;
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

QByteArray FormatList(const FileList& list, const QHash<const FileEntry*, RowOutcome>* outcomes,
                      bool nulSeparated) {
    QByteArray out;
    const char separator = nulSeparated ? '\0' : '\t';
    const char end = nulSeparated ? '\0' : '\n';
    for (int row = 0; row < list.RowCount(); ++row) {
        const FileEntry* entry = list.ItemData(row);
        const QString target = JoinTargetPath(list.Text(row, COL_FOLDER), list.Text(row, COL_NEW));
        AppendField(out, entry->path, separator, nulSeparated);
        if (!outcomes) {
            AppendField(out, target, end, nulSeparated);
            continue;
        }
        AppendField(out, target, separator, nulSeparated);
        AppendField(out, OutcomeWord(outcomes->value(entry, RowOutcome::Unchanged)), end,
                    nulSeparated);
    }
    return out;
}
