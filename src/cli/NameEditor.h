// SPDX-License-Identifier: GPL-3.0-or-later
// The proposed names edited in the user's own text editor, as git and vidir run it.
#pragma once

#include <QString>
#include <QStringList>

// The editor's command: $VISUAL, else $EDITOR, else vi (an empty variable counts as unset).
QString EditorCommand();

// Writes the names, one a line as a names list holds them (the file system's bytes, so UTF-8
// for names that are UTF-8), to a file of its own in a new folder only the user can enter,
// runs the editor on it the way a shell would (sh -c '<editor> "$@"' <editor> <file>), on the
// controlling terminal where standard input or output is a pipe or a file, and waits; then
// reads every line back as a names list reads it (blanks at the ends stripped), an empty
// line as an empty name. The folder and anything the editor left in it are removed. Empty when
// the lines were read, else why not (a name a line cannot carry, the editor could not start or
// ended with a failure or by a signal, the file could not be written or read); edited is then
// empty.
QString EditNamesInEditor(const QStringList& names, QStringList& edited);
