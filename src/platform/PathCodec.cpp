// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/PathCodec.h"

#include "platform/PlainAscii.h"

namespace {

constexpr char16_t kEscapeBase = 0xDC00; // byte b (0x80-0xFF) becomes kEscapeBase + b

bool IsContinuation(unsigned char b) {
    return (b & 0xC0) == 0x80;
}

// Length of the valid UTF-8 sequence starting at p (at most n bytes available), or 0 when the
// byte at p does not start one. Follows the well-formed table of the Unicode standard: no
// overlong forms, no encoded surrogates, nothing above U+10FFFF.
int ValidSequenceLength(const unsigned char* p, qsizetype n) {
    const unsigned char b = p[0];
    if (b < 0x80)
        return 1;
    int length = 0;
    unsigned char low = 0x80;
    unsigned char high = 0xBF;
    if (b >= 0xC2 && b <= 0xDF) {
        length = 2;
    } else if (b >= 0xE0 && b <= 0xEF) {
        length = 3;
        if (b == 0xE0)
            low = 0xA0;
        else if (b == 0xED)
            high = 0x9F;
    } else if (b >= 0xF0 && b <= 0xF4) {
        length = 4;
        if (b == 0xF0)
            low = 0x90;
        else if (b == 0xF4)
            high = 0x8F;
    } else {
        return 0;
    }
    if (n < length || p[1] < low || p[1] > high)
        return 0;
    for (int i = 2; i < length; ++i) {
        if (!IsContinuation(p[i]))
            return 0;
    }
    return length;
}

void AppendCodePoint(QString& text, char32_t cp) {
    if (cp < 0x10000) {
        text.append(QChar(static_cast<char16_t>(cp)));
    } else {
        text.append(QChar(QChar::highSurrogate(cp)));
        text.append(QChar(QChar::lowSurrogate(cp)));
    }
}

bool IsEscapedByte(char16_t u) {
    return u >= kEscapeBase + 0x80 && u <= kEscapeBase + 0xFF;
}

void AppendHex(QString& out, unsigned value, int digits) {
    static const char16_t kDigits[] = u"0123456789ABCDEF";
    for (int shift = (digits - 1) * 4; shift >= 0; shift -= 4)
        out.append(QChar(kDigits[(value >> shift) & 0xF]));
}

} // namespace

QString DecodeFileName(QByteArrayView bytes) {
    const auto* p = reinterpret_cast<const unsigned char*>(bytes.data());
    const qsizetype n = bytes.size();
    qsizetype plain = 0;
    while (plain < n && p[plain] < 0x80)
        ++plain;
    if (n > 0 && plain == n)
        return QString::fromLatin1(bytes.data(), n);
    QString text;
    text.reserve(n);
    qsizetype i = 0;
    while (i < n) {
        const unsigned char b = p[i];
        if (b < 0x80) {
            text.append(QChar(static_cast<char16_t>(b)));
            ++i;
            continue;
        }
        const int length = ValidSequenceLength(p + i, n - i);
        if (length == 0) {
            // Only this byte is escaped: the bytes after it may start a valid sequence.
            text.append(QChar(static_cast<char16_t>(kEscapeBase + b)));
            ++i;
            continue;
        }
        char32_t cp = b & (0xFF >> (length + 1));
        for (int k = 1; k < length; ++k)
            cp = (cp << 6) | (p[i + k] & 0x3F);
        AppendCodePoint(text, cp);
        i += length;
    }
    return text;
}

namespace {

// The bytes of any text, the way that takes every character.
QByteArray EncodeAnyFileName(QStringView text, bool& ok) {
    QByteArray bytes;
    bytes.reserve(text.size() + text.size() / 2);
    bool valid = true;
    bool escaped = false;
    const QChar* p = text.constData();
    const qsizetype n = text.size();
    for (qsizetype i = 0; i < n; ++i) {
        const char16_t u = p[i].unicode();
        char32_t cp = u;
        if (u == 0) {
            valid = false; // the system would end the path here and name another file
            break;
        }
        if (QChar::isHighSurrogate(u) && i + 1 < n && QChar::isLowSurrogate(p[i + 1].unicode())) {
            cp = QChar::surrogateToUcs4(u, p[i + 1].unicode());
            ++i;
        } else if (IsEscapedByte(u)) {
            bytes.append(static_cast<char>(u - kEscapeBase));
            escaped = true;
            continue;
        } else if (QChar::isSurrogate(u)) {
            valid = false;
            break;
        }
        if (cp < 0x80) {
            bytes.append(static_cast<char>(cp));
        } else if (cp < 0x800) {
            bytes.append(static_cast<char>(0xC0 | (cp >> 6)));
            bytes.append(static_cast<char>(0x80 | (cp & 0x3F)));
        } else if (cp < 0x10000) {
            bytes.append(static_cast<char>(0xE0 | (cp >> 12)));
            bytes.append(static_cast<char>(0x80 | ((cp >> 6) & 0x3F)));
            bytes.append(static_cast<char>(0x80 | (cp & 0x3F)));
        } else {
            bytes.append(static_cast<char>(0xF0 | (cp >> 18)));
            bytes.append(static_cast<char>(0x80 | ((cp >> 12) & 0x3F)));
            bytes.append(static_cast<char>(0x80 | ((cp >> 6) & 0x3F)));
            bytes.append(static_cast<char>(0x80 | (cp & 0x3F)));
        }
    }
    // Escaped bytes that line up into valid UTF-8 would read back as other text: one path
    // would then have two texts, and equal paths could compare unequal.
    if (valid && escaped && DecodeFileName(bytes) != text)
        valid = false;
    ok = valid;
    return valid ? bytes : QByteArray();
}

} // namespace

QByteArray EncodeFileName(const QString& text, bool* ok) {
    QByteArray bytes;
    const bool valid = EncodeFileNameInto(text, bytes);
    if (ok)
        *ok = valid;
    return bytes;
}

bool EncodeFileNameInto(QStringView text, QByteArray& bytes) {
    // Most paths are ASCII without NUL, whose bytes are their code units: narrowed and checked
    // in one pass; any other text is encoded again below.
    const qsizetype length = text.size();
    if (length > 0) {
        bytes.resize(length);
        if (NarrowAscii(text, bytes.data()))
            return true;
    }
    bool valid = false;
    bytes = EncodeAnyFileName(text, valid);
    return valid;
}

QString LocalPathOfUrl(const QUrl& url) {
    return DecodeFileName(QByteArray::fromPercentEncoding(url.path(QUrl::FullyEncoded).toLatin1()));
}

bool HasEscapes(const QString& text) {
    const QChar* p = text.constData();
    const qsizetype n = text.size();
    for (qsizetype i = 0; i < n; ++i) {
        const char16_t u = p[i].unicode();
        if (!QChar::isSurrogate(u))
            continue;
        if (QChar::isHighSurrogate(u) && i + 1 < n && QChar::isLowSurrogate(p[i + 1].unicode()))
            ++i;
        else
            return true;
    }
    return false;
}

QString DisplayFileName(const QString& text) {
    if (!HasEscapes(text))
        return text;
    QString shown;
    shown.reserve(text.size() + 8);
    const QChar* p = text.constData();
    const qsizetype n = text.size();
    for (qsizetype i = 0; i < n; ++i) {
        const char16_t u = p[i].unicode();
        if (QChar::isHighSurrogate(u) && i + 1 < n && QChar::isLowSurrogate(p[i + 1].unicode())) {
            shown.append(p[i]);
            shown.append(p[++i]);
        } else if (IsEscapedByte(u)) {
            shown.append(QStringLiteral("\\x"));
            AppendHex(shown, u - kEscapeBase, 2);
        } else if (QChar::isSurrogate(u)) {
            shown.append(QStringLiteral("\\u"));
            AppendHex(shown, u, 4);
        } else {
            shown.append(p[i]);
        }
    }
    return shown;
}
