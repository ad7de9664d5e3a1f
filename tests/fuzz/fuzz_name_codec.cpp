// SPDX-License-Identifier: GPL-3.0-or-later
// Fuzz target: file-system bytes turned into text and back lose nothing, and a text the encoder
// accepts is exactly one that the decoder produces.
#include "FuzzProperty.h"
#include "platform/PathCodec.h"

#include <cstdint>
#include <cstdlib>
#include <cstring>

namespace {

// The input's bytes as a name: every byte string that the system could hold (no NUL)
// round-trips exactly.
void CheckBytes(QByteArrayView bytes) {
    if (bytes.contains('\0'))
        return;
    const QString text = DecodeFileName(bytes);
    bool ok = false;
    const QByteArray back = EncodeFileName(text, &ok);
    FUZZ_REQUIRE(ok);
    FUZZ_REQUIRE(back == bytes);
    // The readable form marks exactly the texts that hold escapes.
    FUZZ_REQUIRE((DisplayFileName(text) != text) == HasEscapes(text));
}

// The input's bytes as UTF-16 units: a text the encoder accepts decodes back to itself, so two
// texts name the same file exactly when they are equal.
void CheckText(const std::uint8_t* data, std::size_t size) {
    QString text(qsizetype(size / 2), Qt::Uninitialized);
    std::memcpy(text.data(), data, (size / 2) * 2);
    bool ok = false;
    const QByteArray bytes = EncodeFileName(text, &ok);
    if (!ok)
        return;
    FUZZ_REQUIRE(DecodeFileName(bytes) == text);
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    CheckBytes(QByteArrayView(reinterpret_cast<const char*>(data), qsizetype(size)));
    CheckText(data, size);
    return 0;
}
