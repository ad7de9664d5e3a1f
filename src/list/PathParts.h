// SPDX-License-Identifier: GPL-3.0-or-later
// Splitting paths and names into folder, name and extension ('/' separates folders).
#pragma once

#include <QString>

// Every split below follows one rule: the extension is the tail of the last '/'-separated
// component from its last dot, and leading dots belong to the stem, since on Linux they make
// the entry hidden. ".bashrc" has no extension; ".config.json" has the stem ".config" and the
// extension ".json"; a dot in a folder part never starts an extension.

// The position of the last '/' in the text, -1 when there is none. A path's name is short and
// at its end, so the search runs back from the end, eight code units at a time; every row's
// name, folder and icon key start with it, and a general search costs several times more.
qsizetype FindLastSlash(QStringView text);

// Where the extension of the component that begins at `start` (just after the last '/')
// begins: its last dot, unless only dots stand before that dot in the component. -1 when the
// component has no extension.
qsizetype FindExtensionStart(QStringView name, qsizetype start);

// The text before the last '/', without it; empty when there is none.
QString GetFolderPart(const QString& text);

// The part after the last '/', without its extension unless whole is non-zero.
QString GetNamePart(const QString& text, int whole);

// The extension of the part after the last '/', dot included; empty when it has none or when
// isDirectory is 1.
QString GetExtPart(const QString& text, int isDirectory);
// The same part as a view of the text.
QStringView GetExtPartView(QStringView text, int isDirectory);

// folder + "/" + name: the path a row's target folder and proposed name point to.
QString JoinTargetPath(const QString& folder, const QString& name);
