// SPDX-License-Identifier: GPL-3.0-or-later
#include "ops/NameEncodings.h"

#include "list/Columns.h"
#include "platform/PathCodec.h"

#include <QCoreApplication>
#include <QStringDecoder>
#include <QStringEncoder>

namespace {

// ICU takes "cp949" for IBM's code page 949, which reads the Hangul that Windows adds to
// EUC-KR (0x8141 is "갂") as other characters; Korean archives come from Windows.
QByteArray ConverterName(const QString& encoding) {
    return encoding.compare(u"cp949", Qt::CaseInsensitive) == 0 ? QByteArrayLiteral("windows-949")
                                                                : encoding.toLatin1();
}

QStringDecoder MakeDecoder(const QString& encoding) {
    // Stateless: a multibyte sequence cut off at the end of a name is an error, not a
    // remainder carried into the next name.
    return QStringDecoder(ConverterName(encoding).constData(), QStringDecoder::Flag::Stateless);
}

// A decoded name's only lone surrogates are its escaped bytes; the second half of a character
// outside the basic plane (U+1F4D3 is U+D83D U+DCD3) is none.
bool HoldsEscapedByte(QStringView name) {
    for (qsizetype at = 0; at < name.size(); ++at) {
        if (name[at].isHighSurrogate() && at + 1 < name.size() && name[at + 1].isLowSurrogate())
            ++at;
        else if (name[at].unicode() >= 0xDC80 && name[at].unicode() <= 0xDCFF)
            return true;
    }
    return false;
}

// Whether decoded text is a whole name part: nothing a converter puts in for what it could not
// read (U+FFFD, a lone surrogate), nothing that would end or split the name (U+0000, '/'), and
// no private-use character or control, which Windows code pages give some unused bytes (0xFF
// in CP949): that is no readable text.
bool IsWholeNamePart(QStringView text) {
    if (text.isEmpty())
        return false;
    for (qsizetype at = 0; at < text.size(); ++at) {
        const QChar c = text[at];
        if (c.isHighSurrogate() && at + 1 < text.size() && text[at + 1].isLowSurrogate()) {
            const char32_t code = QChar::surrogateToUcs4(c, text[at + 1]);
            if (QChar::category(code) == QChar::Other_PrivateUse)
                return false;
            ++at;
            continue;
        }
        if (c.isSurrogate() || c == QChar::ReplacementCharacter || c == u'/' ||
            c.category() == QChar::Other_PrivateUse || c.category() == QChar::Other_Control)
            return false;
    }
    return true;
}

// The text of one name part's bytes, only when the encoding reads them without error into a
// whole name part that it writes back to exactly the same bytes: a converter that quietly
// substitutes, drops or reorders something fails that test.
std::optional<QString> DecodePart(const QByteArray& bytes, const QString& encoding) {
    // A converter per name: an ICU decoder keeps reporting an error once it has met one, even
    // after resetState(), which would leave every later name undecoded.
    QStringDecoder decoder = MakeDecoder(encoding);
    QString text = decoder.decode(bytes);
    if (decoder.hasError() || !IsWholeNamePart(text))
        return std::nullopt;
    QStringEncoder encoder(ConverterName(encoding).constData(), QStringEncoder::Flag::Stateless);
    const QByteArray again = encoder.encode(text);
    if (encoder.hasError() || again != bytes)
        return std::nullopt;
    return text;
}

} // namespace

bool IsNameEncodingKnown(const QString& encoding) {
    // Names are ASCII; anything else would be turned into '?' and could name another encoding.
    for (const QChar c : encoding) {
        if (c.unicode() > 0x7E || c.unicode() < 0x21)
            return false;
    }
    return !encoding.isEmpty() && MakeDecoder(encoding).isValid();
}

std::optional<QString> DecodeLegacyName(const QString& name, const QString& encoding) {
    if (!HoldsEscapedByte(name))
        return std::nullopt;
    bool ok = false;
    EncodeFileName(name, &ok);
    if (!ok)
        return std::nullopt;
    // Part by part between the '/' of a subfolder: a part that is UTF-8 already is kept as it
    // is, and no decoded part may bring in a '/' of its own.
    QString text;
    text.reserve(name.size());
    bool first = true;
    for (const QStringView part : QStringView(name).split(u'/')) {
        if (!first)
            text += u'/';
        first = false;
        if (!HoldsEscapedByte(part)) {
            text += part;
            continue;
        }
        const std::optional<QString> decoded =
            DecodePart(EncodeFileName(part.toString()), encoding);
        if (!decoded)
            return std::nullopt;
        text += *decoded;
    }
    return text;
}

NameOpResult DecodeNamesInEncoding(FileList& list, const QString& encoding) {
    NameOpResult result;
    if (!IsNameEncodingKnown(encoding)) {
        result.message = UnknownEncodingMessage(encoding);
        return result;
    }
    FileList::Batch batch(list);
    for (int row = 0; row < list.RowCount(); ++row) {
        if (std::optional<QString> text = DecodeLegacyName(list.Text(row, COL_NEW), encoding)) {
            list.SetText(row, COL_NEW, *text);
            ++result.changed;
        }
    }
    return result;
}

QString UnknownEncodingMessage(const QString& encoding) {
    return QCoreApplication::translate("Operations", "알 수 없는 인코딩입니다: ") + encoding;
}
