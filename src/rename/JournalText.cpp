// SPDX-License-Identifier: GPL-3.0-or-later
#include "rename/JournalText.h"

#include "platform/PathCodec.h"
#include "platform/PathInfo.h"
#include "platform/PlainAscii.h"

#include <algorithm>
#include <cstring>

namespace {

constexpr char kHex[] = "0123456789ABCDEF";

void AppendEscaped(QByteArray& out, unsigned char byte) {
    out += '\\';
    out += 'x';
    out += kHex[byte >> 4];
    out += kHex[byte & 0x0F];
}

// Length of the well-formed, printable UTF-8 character starting at text[at], or 0. C1
// controls (U+0080..U+009F) are escaped too: some terminals act on them.
int PrintableUtf8Length(QByteArrayView text, qsizetype at) {
    const auto byte = [&](qsizetype i) { return static_cast<unsigned char>(text[i]); };
    const unsigned char lead = byte(at);
    int length = 0;
    char32_t code = 0;
    if (lead >= 0xC2 && lead <= 0xDF) {
        length = 2;
        code = lead & 0x1F;
    } else if (lead >= 0xE0 && lead <= 0xEF) {
        length = 3;
        code = lead & 0x0F;
    } else if (lead >= 0xF0 && lead <= 0xF4) {
        length = 4;
        code = lead & 0x07;
    } else {
        return 0;
    }
    if (at + length > text.size())
        return 0;
    for (int i = 1; i < length; ++i) {
        const unsigned char next = byte(at + i);
        if ((next & 0xC0) != 0x80)
            return 0;
        code = (code << 6) | (next & 0x3F);
    }
    // Overlong forms, surrogates and code points past U+10FFFF are not valid UTF-8.
    if ((length == 3 && code < 0x800) || (length == 4 && (code < 0x10000 || code > 0x10FFFF)) ||
        (code >= 0xD800 && code <= 0xDFFF) || code < 0xA0)
        return 0;
    return length;
}

int HexValue(char c) {
    if (c >= '0' && c <= '9')
        return c - '0';
    if (c >= 'A' && c <= 'F')
        return c - 'A' + 10;
    if (c >= 'a' && c <= 'f')
        return c - 'a' + 10;
    return -1;
}

// The field through the file-system bytes, for any text: escaped bytes, and texts no file can
// carry, need the whole path at once.
QByteArray EscapeThroughBytes(const QString& path) {
    bool ok = false;
    QByteArray bytes = EncodePath(path, &ok);
    if (!ok) // a text no file can carry: kept as near as UTF-8 allows, for the reader to see
        bytes = path.toUtf8();
    QByteArray out;
    out.reserve(bytes.size() + 8);
    for (qsizetype at = 0; at < bytes.size();) {
        const auto byte = static_cast<unsigned char>(bytes[at]);
        if (byte > 0x20 && byte < 0x7F && byte != '\\') {
            out += static_cast<char>(byte);
            ++at;
            continue;
        }
        const int length = byte >= 0x80 ? PrintableUtf8Length(bytes, at) : 0;
        if (length > 0) {
            out.append(bytes.constData() + at, length);
            at += length;
            continue;
        }
        AppendEscaped(out, byte);
        ++at;
    }
    return out;
}

bool IsPlainAscii(char16_t u) {
    return u > 0x20 && u < 0x7F && u != '\\';
}

} // namespace

QByteArray EscapePathField(const QString& path) {
    QByteArray out;
    AppendPathField(out, path);
    return out;
}

void AppendPathField(QByteArray& out, QStringView path) {
    const qsizetype start = out.size();
    out.resize(start + PathFieldBound(path.size()));
    out.truncate(WritePathField(out.data() + start, path) - out.constData());
}

char* WritePathField(char* put, QStringView path) {
    // Straight from the text to the field, with no copy of the path's bytes in between; a text
    // with escaped bytes, a lone surrogate or U+0000 takes the way through its bytes.
    const qsizetype n = path.size();
    char* const start = put;
    const char16_t* text = path.utf16();
    // Most paths are plain ASCII: written whole at once; any other path is written again by
    // the loop below.
    if (NarrowPlainAscii(path, put, u'!'))
        return put + n;
    for (qsizetype i = 0; i < n; ++i) {
        const char16_t u = text[i];
        if (IsPlainAscii(u)) {
            *put++ = static_cast<char>(u);
            continue;
        }
        char32_t code = u;
        if (QChar::isHighSurrogate(u) && i + 1 < n && QChar::isLowSurrogate(text[i + 1])) {
            code = QChar::surrogateToUcs4(u, text[++i]);
        } else if (u == 0 || QChar::isSurrogate(u)) {
            // Each unit gives at most one byte or a three-byte character here, kept or escaped:
            // within the bound.
            const QByteArray field = EscapeThroughBytes(path.toString());
            Q_ASSERT(field.size() <= PathFieldBound(n));
            return std::copy(field.cbegin(), field.cend(), start);
        }
        char bytes[4];
        int length = 0;
        if (code < 0x80) {
            bytes[length++] = static_cast<char>(code);
        } else if (code < 0x800) {
            bytes[length++] = static_cast<char>(0xC0 | (code >> 6));
            bytes[length++] = static_cast<char>(0x80 | (code & 0x3F));
        } else if (code < 0x10000) {
            bytes[length++] = static_cast<char>(0xE0 | (code >> 12));
            bytes[length++] = static_cast<char>(0x80 | ((code >> 6) & 0x3F));
            bytes[length++] = static_cast<char>(0x80 | (code & 0x3F));
        } else {
            bytes[length++] = static_cast<char>(0xF0 | (code >> 18));
            bytes[length++] = static_cast<char>(0x80 | ((code >> 12) & 0x3F));
            bytes[length++] = static_cast<char>(0x80 | ((code >> 6) & 0x3F));
            bytes[length++] = static_cast<char>(0x80 | (code & 0x3F));
        }
        // ASCII that is not plain, and the C1 controls, are escaped byte by byte.
        const bool escape = code < 0xA0;
        for (int b = 0; b < length; ++b) {
            const auto byte = static_cast<unsigned char>(bytes[b]);
            if (!escape) {
                *put++ = static_cast<char>(byte);
                continue;
            }
            *put++ = '\\';
            *put++ = 'x';
            *put++ = kHex[byte >> 4];
            *put++ = kHex[byte & 0x0F];
        }
    }
    return put;
}

bool ReadWrittenPathField(QByteArrayView field, QStringView prefix, QString& path) {
    // Most fields are plain ASCII, some hold whole UTF-8 characters: taken as they are once each
    // byte is found to be one the writer leaves bare. Escapes are rare; a field with one is
    // checked by writing it again.
    const auto* bytes = reinterpret_cast<const unsigned char*>(field.data());
    const qsizetype n = field.size();
    if (n == 0)
        return false;
    bool ascii = true;
    for (qsizetype at = 0; at < n;) {
        const unsigned char byte = bytes[at];
        if (byte > 0x20 && byte < 0x7F && byte != '\\') {
            ++at;
            continue;
        }
        if (byte == '\\') {
            const QByteArray copy = field.toByteArray();
            QString decoded;
            if (!UnescapePathField(copy, decoded) || EscapePathField(decoded) != copy)
                return false;
            path = prefix.toString() + decoded;
            return true;
        }
        const int length = byte >= 0x80 ? PrintableUtf8Length(field, at) : 0;
        if (length == 0)
            return false; // a space, a control, a byte that is not printable UTF-8: escaped
        ascii = false;
        at += length;
    }
    if (!ascii) {
        path = prefix.toString() + DecodeFileName(field);
        return true;
    }
    path = QString(prefix.size() + n, Qt::Uninitialized);
    QChar* out = path.data();
    std::copy(prefix.begin(), prefix.end(), out);
    out += prefix.size();
    for (qsizetype at = 0; at < n; ++at)
        out[at] = QLatin1Char(static_cast<char>(bytes[at]));
    return true;
}

bool UnescapePathField(const QByteArray& field, QString& path) {
    QByteArray bytes;
    bytes.reserve(field.size());
    for (qsizetype at = 0; at < field.size(); ++at) {
        const char c = field[at];
        if (c == ' ' || c == '\n' || c == '\r' || c == '\t')
            return false;
        if (c != '\\') {
            bytes += c;
            continue;
        }
        if (at + 3 >= field.size() || field[at + 1] != 'x')
            return false;
        const int high = HexValue(field[at + 2]);
        const int low = HexValue(field[at + 3]);
        if (high < 0 || low < 0)
            return false;
        bytes += static_cast<char>(high * 16 + low);
        at += 3;
    }
    path = DecodeFileName(bytes);
    return true;
}

void AppendMovePathField(QByteArray& out, const QString& path, const QString& folder) {
    const qsizetype start = out.size();
    out.resize(start + PathFieldBound(path.size()));
    out.truncate(WriteMovePathField(out.data() + start, path, folder) - out.constData());
}

char* WriteMovePathField(char* put, QStringView path, QStringView folder) {
    // Inside "/" every path is; below it the folder's path and a slash come first.
    const qsizetype skip = folder == u"/" ? 1 : folder.size() + 1;
    if (path.size() > skip && path[skip - 1] == u'/' && path[skip] != u'/' &&
        (folder.isEmpty() ||
         std::memcmp(folder.utf16(), path.utf16(), folder.size() * sizeof(char16_t)) == 0))
        return WritePathField(put, path.sliced(skip));
    return WritePathField(put, path);
}

bool UnescapeMovePathField(const QByteArray& field, const QString& folder, QString& path) {
    if (field.isEmpty() || !UnescapePathField(field, path))
        return false;
    if (!path.startsWith(u'/'))
        path = (folder == u'/' ? folder : folder + u'/') + path;
    return true;
}
