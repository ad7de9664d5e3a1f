// SPDX-License-Identifier: GPL-3.0-or-later
// Fuzz target: the EXIF date text "YYYY:MM:DD HH:MM:SS". A text taken as a time says exactly that
// time in its first 19 characters, and every time written in that form is read back as itself.
#include "FuzzProperty.h"
#include "platform/PhotoTime.h"

#include <QDate>
#include <QTime>
#include <cstdint>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const QString text =
        QString::fromUtf8(reinterpret_cast<const char*>(data), static_cast<qsizetype>(size));
    const QDateTime read = ParseExifDateTime(text);
    if (read.isValid()) {
        // The camera's clock reading is kept, whatever the local clock did at that moment.
        FUZZ_REQUIRE(read.toString(QStringLiteral("yyyy:MM:dd HH:mm:ss")) == text.left(19));
        FUZZ_REQUIRE(read.date().year() >= 1 && read.date().year() <= 9999);
    }

    // Six numbers from the input as a date and time: written in the EXIF form, read back the same.
    if (size >= 6) {
        const QDate date(1 + data[0] * 40 % 9999, 1 + data[1] % 12, 1 + data[2] % 31);
        const QTime time(data[3] % 24, data[4] % 60, data[5] % 60);
        if (date.isValid()) {
            const QString written = date.toString(QStringLiteral("yyyy:MM:dd")) + u' ' +
                                    time.toString(QStringLiteral("HH:mm:ss"));
            const QDateTime back = ParseExifDateTime(written);
            FUZZ_REQUIRE(back.isValid() && back.date() == date && back.time() == time);
        }
    }
    return 0;
}
