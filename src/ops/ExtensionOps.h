// SPDX-License-Identifier: GPL-3.0-or-later
// Extension edits of proposed names: delete, add or change the extension of every row.
#pragma once

#include "list/FileList.h"

#include <QString>

// The extension as the user typed it, with a dot put in front unless it already begins with
// one ("txt" and ".txt" both give ".txt", "..bak" stays as it is). Empty stays empty.
QString DottedExtension(const QString& typed);

// The name without its extension. A folder (isDirectory 1), and a name without a dot, keep
// the whole last component. A subfolder the name leads into (up to its last '/') is kept.
QString DeleteExtensionText(const QString& name, int isDirectory);

// `extension` appended to the whole name: an existing extension stays, folders get it too.
QString AddExtensionText(const QString& name, const QString& extension);

// The stem of the name followed by `extension`: a file's extension is replaced, a name
// without a dot and a folder get it appended. A subfolder in the name is kept.
QString ChangeExtensionText(const QString& name, const QString& extension, int isDirectory);

// Whole-list passes: every row's proposed name is rewritten, changed or not, in one batch.
// Each returns how many proposed names came out different. An empty `typed` extension
// leaves every row untouched (the window asks nothing further and shows nothing).
int DeleteExtensionInNames(FileList& list);
int AddExtensionToNames(FileList& list, const QString& typed);
int ChangeExtensionInNames(FileList& list, const QString& typed);
