// SPDX-License-Identifier: GPL-3.0-or-later
// Proposed names and full paths of the list as text, one row a line: building the text,
// the UTF-16 text file format, reading lines back, and the two imports.
#pragma once

#include "list/FileList.h"

#include <QString>
#include <QStringList>

// What an export writes and where.
enum ExportMode : int {
    EXPORT_NAMES_CLIPBOARD = 0,
    EXPORT_NAMES_FILE = 1,
    EXPORT_PATHS_CLIPBOARD = 2,
    EXPORT_PATHS_FILE = 3,
};

inline bool ExportsPaths(int mode) {
    return mode == EXPORT_PATHS_CLIPBOARD || mode == EXPORT_PATHS_FILE;
}
inline bool ExportsToFile(int mode) {
    return mode == EXPORT_NAMES_FILE || mode == EXPORT_PATHS_FILE;
}

// For every row, first to last, its proposed name (or, with paths, the full path of its
// entry, shown or not) followed by CR LF.
QString ListText(const FileList& list, bool paths);

// The value of every row, first to last: its proposed name, or the full path of its entry.
QStringList ListValues(const FileList& list, bool paths);

// The first value (counted from 0) that a text list of lines would not give back as itself,
// on its own row: an empty one, which reading skips (every later value would land a row
// higher), one holding a line break or U+0000, or one beginning or ending with white space,
// which reading strips. -1 when none.
int FirstValueUnfitForLines(const QStringList& values);

// The bytes of a text list of the values: FF FE, then UTF-16 little-endian, each value
// followed by CR LF.
QByteArray TextListBytes(const QStringList& values);
// The bytes of a NUL-separated list: each value's file-system bytes and a NUL. False when a
// value has no bytes (U+0000, a lone surrogate that is no escaped byte); badValue is then its
// index and bytes are not to be used.
bool NulListBytes(const QStringList& values, QByteArray& bytes, int& badValue);

// What the bytes of a list file hold, read as ReadListFile reads them. A text list holding a
// NUL is no text list (it is NUL-separated, or not text at all): nulLine is then the line
// (counted from 1) where the first NUL stands, and values are empty.
struct DecodedList {
    QStringList values;
    int nulLine = 0;
};
DecodedList DecodeListBytes(const QByteArray& bytes, bool nulSeparated);

// Writes FF FE and the text as UTF-16 little-endian to a new file beside `path`, then renames
// it over `path`. False when any step fails; the file at `path` is then as it was.
bool WriteTextFile(const QString& path, const QString& text);

// Reads a whole text file (a regular file of at most kListSizeLimit bytes): after FF FE,
// UTF-16 little-endian up to the first U+0000; otherwise UTF-8 up to the first zero byte, bytes
// that are not UTF-8 kept as their escapes (DecodeFileName), so a list of names as the file
// system keeps them loses nothing. A file of at most 2 bytes leaves text as it was. False, text
// unchanged, when the file cannot be opened or read.
bool ReadTextFile(const QString& path, QString& text);

// The line from `start` up to the next separator into `line`; returns where the next line
// starts, or -1 when this was the last line (an empty text gives one empty last line).
qsizetype SplitNext(const QString& text, qsizetype start, QString& line, const QString& separator);

// The lines of a text list: split at LF alone, white space stripped at both ends, empty
// lines left out.
QStringList SplitListLines(const QString& text);

// White space as the C run time's iswspace knows it in a Unicode locale (ASCII blanks,
// U+1680, U+2000-U+2006, U+2008-U+200A, U+2028, U+2029, U+205F, U+3000); no-break spaces are
// not white space.
bool IsWideSpace(QChar c);
QString TrimWideSpace(const QString& text);

// The messages of a text file that could not be written or read, naming the file.
QString WriteFailedMessage(const QString& path);
QString ReadFailedMessage(const QString& path);
QString NotAListFileMessage(const QString& path);
QString ListTooLargeMessage(const QString& path);
// The refusal of a text list holding a NUL, naming the file and the line.
QString NulInTextListMessage(const QString& path, int line);

// Where a list is read from or written to, and in which of the two forms.
struct ListFile {
    QString path;               // ignored when reading standard input
    bool standardInput = false; // read from standard input rather than a file
    // Each value is followed by a NUL byte and taken verbatim as the file system's bytes: no
    // mark, no trimming, nothing skipped but an empty value, so any name survives. Otherwise
    // the UTF-16 text list of lines.
    bool nulSeparated = false;
};

// The first row whose path would read back from a text list as another path: one holding a
// line break, or beginning or ending with white space, which reading strips. -1 when none.
int FirstPathUnfitForLines(const FileList& list);
// The refusal of such a save for the row at `row` (counted from 0, shown counted from 1) and
// its path.
QString PathUnfitForLinesMessage(int row, const QString& path);
// The refusal of a text list of names in which a name would not read back onto its own row
// (FirstValueUnfitForLines), for the row at `row` (counted from 0, shown counted from 1) and
// the name.
QString NameUnfitForLinesMessage(int row, const QString& name);
// The refusal of a NUL-separated list in which a value has no file-system bytes, for the row
// at `row` (counted from 0, shown counted from 1).
QString ValueWithoutBytesMessage(int row, const QString& value);

// Writes the list's names or paths to a file. A list that would not read back as the same
// rows (FirstValueUnfitForLines for a text list, NulListBytes for a NUL-separated one) is
// refused, naming the row, and nothing is written. Empty when written, else the message.
QString SaveListFile(const FileList& list, bool paths, const QString& path);
QString SaveListFile(const FileList& list, bool paths, const ListFile& file);

// The lines of a text list file (DecodeListBytes). Empty when read, else the message; lines is
// then left empty.
QString ReadListFile(const QString& path, QStringList& lines);
QString ReadListFile(const ListFile& file, QStringList& lines);

// The lines of a path list file as paths: a relative line names a path beside the list file,
// or for standard input in the working folder. Empty when read, else the message; paths is
// then left empty.
QString ReadPathListFile(const QString& path, QStringList& paths);
QString ReadPathListFile(const ListFile& file, QStringList& paths);

// The values of a NUL-separated list: each up to its NUL, and the text after the last NUL
// when there is any. Empty values between NULs are kept: a names list relies on its order.
QStringList SplitNulValues(const QByteArray& bytes);

// The lines become the proposed names of the first rows, in order, in one batch; lines
// beyond the last row are left over. A row given a line loses the mark of an operation that
// could not edit its name. Returns how many rows were given a line.
int SetNewNames(FileList& list, const QStringList& lines);
