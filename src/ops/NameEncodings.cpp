#include "ops/NameEncodings.h"

#include "list/Columns.h"
#include "platform/PathCodec.h"

#include <QStringDecoder>

namespace {

QStringDecoder MakeDecoder(const QString& encoding) {
    // Stateless: a multibyte sequence cut off at the end of a name is an error, not a
    // remainder carried into the next name.
    return QStringDecoder(encoding.toLatin1().constData(), QStringDecoder::Flag::Stateless);
}

bool HoldsEscapedByte(const QString& name) {
    for (const QChar c : name) {
        if (c.unicode() >= 0xDC80 && c.unicode() <= 0xDCFF)
            return true;
    }
    return false;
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
    const QByteArray bytes = EncodeFileName(name, &ok);
    if (!ok)
        return std::nullopt;
    // A decoder per name: an ICU decoder keeps reporting an error once it has met one, even
    // after resetState(), which would leave every later name undecoded.
    QStringDecoder decoder = MakeDecoder(encoding);
    QString text = decoder.decode(bytes);
    if (decoder.hasError() || text.isEmpty() || text.contains(QChar(0)))
        return std::nullopt;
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
    return QStringLiteral("알 수 없는 인코딩입니다: ") + encoding;
}
