// SPDX-License-Identifier: GPL-3.0-or-later
// Path fields of a journal line: every byte of a name kept, as text a person can read.
#pragma once

#include <QByteArray>
#include <QString>

// The path's file-system bytes as one field: printable ASCII and whole printable UTF-8
// characters stay as they are; a space, a backslash, a control character and every byte that
// is not part of valid UTF-8 become \xHH. The field never holds a space or a line break.
QByteArray EscapePathField(const QString& path);

// The inverse; false for a field that EscapePathField cannot have written.
bool UnescapePathField(const QByteArray& field, QString& path);
