// SPDX-License-Identifier: GPL-3.0-or-later
// Plain-text edits of proposed names: replace, prefix, suffix and the direct rename of a row.
#pragma once

#include "list/FileList.h"

#include <QString>

// Every occurrence of `from`, found left to right by exact match on whole characters (never
// half of a surrogate pair) and never overlapping, replaced by `to`; text that `to` brings in
// is not searched again. An empty `from` changes nothing.
QString ReplaceAllText(const QString& name, const QString& from, const QString& to);

// Which occurrences a replacement takes, in the order of the replace dialog's choices.
enum class ReplaceScope { All = 0, First = 1, Last = 2 };

// Only the first occurrence of `from` (as ReplaceAllText finds it), or only the last one,
// searched from the end on whole characters, replaced by `to`. An empty `from` changes nothing.
QString ReplaceFirstText(const QString& name, const QString& from, const QString& to);
QString ReplaceLastText(const QString& name, const QString& from, const QString& to);

// The stem of the name, then `text`, then its extension. A folder (isDirectory 1) has no
// extension. Whatever stands up to the last '/' is a subfolder of the target and is kept.
QString InsertBeforeExtension(const QString& name, const QString& text, int isDirectory);

// `text` in front of the whole name.
QString AddPrefixText(const QString& name, const QString& text);

// Whole-list passes: every row's proposed name is rewritten, changed or not, in one batch.
// Each returns how many proposed names came out different.
int ReplaceTextInNames(FileList& list, const QString& from, const QString& to,
                       ReplaceScope scope = ReplaceScope::All);
int AddPrefixToNames(FileList& list, const QString& text);
int AddSuffixToNames(FileList& list, const QString& text);

// One row: `text` between the stem and the extension of its proposed name, split by its
// entry's directory flag. False when the row does not exist or has no entry.
bool InsertBeforeExtension(FileList& list, int row, const QString& text);

// The direct rename: the proposed name of one row becomes `name` exactly as typed (no
// trimming, no check; the renaming pass refuses what cannot be a name), clearing the mark of
// an operation that could not edit it. False when the row does not exist.
bool SetProposedName(FileList& list, int row, const QString& name);
