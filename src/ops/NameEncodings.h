// SPDX-License-Identifier: GPL-3.0-or-later
// Names kept in a legacy encoding (CP949 and its neighbours) turned into readable text.
#pragma once

#include "list/FileList.h"
#include "ops/NameOpResult.h"

#include <QString>
#include <optional>

// Whether the system's converters (ICU, through QStringDecoder) know the encoding by this name
// ("cp949", "EUC-KR", ...; case does not matter).
bool IsNameEncodingKnown(const QString& encoding);

// The text of a name whose file-system bytes are not valid UTF-8 but decode whole in
// `encoding` (a name IsNameEncodingKnown accepts). Each '/'-separated part holding such bytes is
// decoded on its own and taken only when the decoder meets no error, the text holds no '/',
// U+0000, U+FFFD, lone surrogate, private-use character or control, and the encoding writes the
// text back to exactly the part's bytes; other parts stay as they are. Nothing for a name that is
// valid UTF-8 already (it holds no escaped byte), that cannot become bytes, or that has a part
// that does not decode whole.
std::optional<QString> DecodeLegacyName(const QString& name, const QString& encoding);

// Every proposed name DecodeLegacyName decodes gets the decoded text, in one batch; other
// names stay as they are. Refused, with the message naming the encoding and no row touched,
// when the encoding is not known.
NameOpResult DecodeNamesInEncoding(FileList& list, const QString& encoding);

// The refusal of an encoding the system does not know.
QString UnknownEncodingMessage(const QString& encoding);
