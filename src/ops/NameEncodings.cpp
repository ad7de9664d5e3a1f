// SPDX-License-Identifier: GPL-3.0-or-later
#include "ops/NameEncodings.h"

#include "list/Columns.h"
#include "platform/PathCodec.h"

#include <QStringDecoder>

namespace {

QStringDecoder MakeDecoder(const QString& encoding) {
    // ICU takes "cp949" for IBM's code page 949, which reads the Hangul that Windows adds to
    // EUC-KR (0x8141 is "갂") as other characters; Korean archives come from Windows.
    const QString name = encoding.compare(u"cp949", Qt::CaseInsensitive) == 0
                             ? QStringLiteral("windows-949")
                             : encoding;
    // Stateless: a multibyte sequence cut off at the end of a name is an error, not a
    // remainder carried into the next name.
    return QStringDecoder(name.toLatin1().constData(), QStringDecoder::Flag::Stateless);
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
    if (decoder.hasError() || text.isEmpty())
        return std::nullopt;
    // Windows code pages map some unused bytes (0xFF in CP949) to private-use characters or
    // controls: that is no readable text, so the name stays as it is.
    for (const QChar c : text) {
        if (c.category() == QChar::Other_PrivateUse || c.category() == QChar::Other_Control)
            return std::nullopt;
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
    return QStringLiteral("알 수 없는 인코딩입니다: ") + encoding;
}
