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

// Creates or truncates the file and writes FF FE and the text as UTF-16 little-endian. False
// when the file cannot be opened or a write fails; what was written stays.
bool WriteTextFile(const QString& path, const QString& text);

// Reads a whole text file: after FF FE, UTF-16 little-endian up to the first U+0000;
// otherwise UTF-8 up to the first zero byte, bytes that are not UTF-8 kept as their escapes
// (DecodeFileName), so a list of names as the file system keeps them loses nothing. A file of at
// most 2 bytes leaves text as it was. False, text unchanged, when the file cannot be opened
// or read.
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

// Writes the list's names or paths to a file. Empty when written, else the message.
QString SaveListFile(const FileList& list, bool paths, const QString& path);

// The lines of a text list file. Empty when read, else the message; lines is then left empty.
QString ReadListFile(const QString& path, QStringList& lines);

// The lines of a path list file as paths: a relative line names a path beside the list file.
// Empty when read, else the message; paths is then left empty.
QString ReadPathListFile(const QString& path, QStringList& paths);

// The lines become the proposed names of the first rows, in order, in one batch; lines
// beyond the last row are left over. Returns how many rows were given a line.
int SetNewNames(FileList& list, const QStringList& lines);
