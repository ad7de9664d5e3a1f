// SPDX-License-Identifier: GPL-3.0-or-later
// Reading a whole list file, or standard input, with checks that keep odd files from hanging
// or exhausting the program.
#pragma once

#include <QByteArray>
#include <QString>
#include <QtGlobal>

// A list larger than this is refused rather than read.
inline constexpr qint64 kListSizeLimit = qint64{1} << 30;

enum class ListReadError {
    None,
    Open,       // the file could not be opened or its kind read; errnum says why
    NotRegular, // a named pipe, a device, a folder: nothing a list file is
    TooLarge,   // more than kListSizeLimit bytes
    Read,       // a read failed; errnum says why
};

struct ListBytes {
    QByteArray bytes;
    ListReadError error = ListReadError::None;
    int errnum = 0;

    bool IsRead() const { return error == ListReadError::None; }
};

// The bytes of a regular file. Anything else is refused without waiting on it: a named pipe
// without a writer would block the open, a device such as /dev/zero never ends.
ListBytes ReadListFileBytes(const QString& path);

// Everything standard input holds up to its end, whatever it is connected to, up to the
// size limit.
ListBytes ReadStandardInputBytes();
