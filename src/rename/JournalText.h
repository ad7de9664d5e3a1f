// SPDX-License-Identifier: GPL-3.0-or-later
// Path fields of a journal line: every byte of a name kept, as text a person can read.
#pragma once

#include <QByteArray>
#include <QString>

// The path's file-system bytes as one field: printable ASCII and whole printable UTF-8
// characters stay as they are; a space, a backslash, a control character and every byte that
// is not part of valid UTF-8 become \xHH. The field never holds a space or a line break.
QByteArray EscapePathField(const QString& path);
// The same field appended to out: the plan of a large pass writes many of them.
void AppendPathField(QByteArray& out, QStringView path);
// The most bytes the field of a path of `units` UTF-16 code units takes: U+0085 becomes
// \xC2\x85.
constexpr qsizetype PathFieldBound(qsizetype units) {
    return 8 * units;
}
// The same field written at `put`, which has room for PathFieldBound(path.size()) bytes; returns
// the end of what it wrote. A pass writes a field for every move without growing a buffer.
char* WritePathField(char* put, QStringView path);

// The path of a planned move as a field: relative to the pass's folder when the path lies
// inside it (the folder's own path repeated on every line would be most of the plan), else the
// whole path. A relative field never begins with '/', a whole path always does.
void AppendMovePathField(QByteArray& out, const QString& path, const QString& folder);
// The same written at `put`, with room for PathFieldBound(path.size()) bytes.
char* WriteMovePathField(char* put, QStringView path, QStringView folder);

// The inverse of AppendPathField taking only what it writes: the path, after `prefix`, or false
// for a field AppendPathField cannot have written (empty, a byte it escapes left bare, an escape
// it does not make). One pass over the field, without writing it again, for plain fields.
bool ReadWrittenPathField(QByteArrayView field, QStringView prefix, QString& path);

// The inverse; false for a field that EscapePathField cannot have written.
bool UnescapePathField(const QByteArray& field, QString& path);
// The inverse of AppendMovePathField, given the same folder.
bool UnescapeMovePathField(const QByteArray& field, const QString& folder, QString& path);
