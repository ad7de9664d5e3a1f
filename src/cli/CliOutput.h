// SPDX-License-Identifier: GPL-3.0-or-later
// What brevolium-cli prints on standard output: the list, one row a line, or NUL-separated.
#pragma once

#include "cli/PassOutcomes.h"

#include <QString>
#include <vector>

class FileList;
class OutputStream;
struct UndoReport;

// The outcome word of the third column.
QString OutcomeWord(RowOutcome outcome);

// The text of a field on a line of its own: backslash, TAB, CR, LF and other control
// characters, and the bytes that are not UTF-8, written as C escapes (\\, \t, \r, \n, \xHH),
// so one row is one line and every name can be told apart.
QString EscapeField(const QString& text);

// What an undo did, a line a row as an --apply prints its rows: where the entry was, a TAB,
// where it is now (or was to go back to), a TAB, moved or failed; fields escaped as in the list.
// The lines go to `out` as they are made.
void WriteUndoRows(const UndoReport& report, OutputStream& out);

// What WriteList writes of each row.
enum class ListFields {
    Rows,    // the row as described below
    Paths,   // its current path alone: after an --apply, where the pass left it
    Targets, // its target path alone
};

// How the list is written.
struct ListForm {
    bool nulSeparated = false; // see below
    ListFields fields = ListFields::Rows;
    // Colours for a terminal: the part of each target that differs from its path highlighted,
    // rows that cannot move (or, after --apply, that failed) in red. Never NUL-separated.
    bool color = false;
    std::vector<bool> problemRows; // by list row; rows beyond it have no problem
};

// Every row: its current path and its target path. After an --apply (results not null) a row
// of that pass shows the path it had before the pass, its target and what the pass did with
// it; a row gathered after that pass was not part of it: its path, its target, unchanged. With
// nulSeparated each field ends with a NUL and holds the file system's bytes as they are; otherwise
// fields end with a TAB, the last with a line break, and are escaped. The lines go to `out` as they
// are made. With fields other than Rows one field a row, written as a field of the rows is.
void WriteList(const FileList& list, const PassOutcomes* results, const ListForm& form,
               OutputStream& out);
