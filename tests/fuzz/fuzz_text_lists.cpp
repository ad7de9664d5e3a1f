// SPDX-License-Identifier: GPL-3.0-or-later
// The list files: what the writer writes, the reader reads back as the same values, and what
// the reader gives is always something the writer writes back.
//
// The first byte chooses what the rest is: 0 the bytes of a text list, 1 the bytes of a
// NUL-separated list, 2 values for the writers (UTF-16 little-endian, split at U+FFFF).
#include "FuzzProperty.h"
#include "gather/TextLists.h"
#include "platform/PathCodec.h"

#include <QByteArray>
#include <QString>
#include <QStringList>
#include <cstdint>

namespace {

// A text list read back: no NUL, and then every value is one the writer takes, written and
// read again as itself.
void CheckTextListBytes(const QByteArray& bytes) {
    const DecodedList decoded = DecodeListBytes(bytes, false);
    if (decoded.nulLine > 0) {
        // A NUL was there, and nothing was read.
        FUZZ_REQUIRE(bytes.contains('\0'));
        FUZZ_REQUIRE(decoded.values.isEmpty());
        return;
    }
    FUZZ_REQUIRE(FirstValueUnfitForLines(decoded.values) == -1);
    const DecodedList again = DecodeListBytes(TextListBytes(decoded.values), false);
    FUZZ_REQUIRE(again.nulLine == 0);
    FUZZ_REQUIRE(again.values == decoded.values);
}

// A NUL-separated list: each value is its bytes, so writing the values gives the bytes back,
// with the NUL that ends the last value.
void CheckNulListBytes(const QByteArray& bytes) {
    const DecodedList decoded = DecodeListBytes(bytes, true);
    QByteArray written;
    int bad = -1;
    FUZZ_REQUIRE(NulListBytes(decoded.values, written, bad));
    QByteArray expected = bytes;
    if (!expected.isEmpty() && !expected.endsWith('\0'))
        expected += '\0';
    FUZZ_REQUIRE(written == expected);
}

// Values of any text: a text list of them is written only when it reads back the same, and a
// NUL-separated one whenever every value has bytes.
void CheckWriters(const uint8_t* data, size_t size) {
    QString text(static_cast<qsizetype>(size / 2), Qt::Uninitialized);
    for (size_t i = 0; i + 1 < size; i += 2)
        text[static_cast<qsizetype>(i / 2)] = QChar(char16_t(data[i] | (data[i + 1] << 8)));
    const QStringList values = text.split(QChar(0xFFFF));
    if (FirstValueUnfitForLines(values) == -1) {
        const DecodedList read = DecodeListBytes(TextListBytes(values), false);
        FUZZ_REQUIRE(read.nulLine == 0);
        FUZZ_REQUIRE(read.values == values);
    }
    QByteArray bytes;
    int bad = -1;
    if (NulListBytes(values, bytes, bad)) {
        FUZZ_REQUIRE(DecodeListBytes(bytes, true).values == values);
    } else {
        bool ok = true;
        EncodeFileName(values[bad], &ok);
        FUZZ_REQUIRE(!ok);
    }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    if (size == 0)
        return 0;
    const QByteArray rest(reinterpret_cast<const char*>(data) + 1,
                          static_cast<qsizetype>(size - 1));
    switch (data[0] % 3) {
    case 0:
        CheckTextListBytes(rest);
        break;
    case 1:
        CheckNulListBytes(rest);
        break;
    default:
        CheckWriters(data + 1, size - 1);
        break;
    }
    return 0;
}
