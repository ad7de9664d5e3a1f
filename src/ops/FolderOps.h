// SPDX-License-Identifier: GPL-3.0-or-later
// The target folder in proposed names (its name in front or behind the stem), and one target
// folder for every row.
#pragma once

#include "list/FileList.h"

#include <QString>
#include <optional>

// The name of a target folder: the part after its last '/'. The root folder (the empty text)
// and any text without a '/' have none.
std::optional<QString> FolderNameOf(const QString& folder);

// "<folder name>_" in front of the whole proposed name.
QString PrefixFolderNameText(const QString& name, const QString& folderName);

// "_<folder name>" between the stem and the extension; a folder entry (isDirectory 1) is all
// stem, and a subfolder in the proposed name is kept.
QString SuffixFolderNameText(const QString& name, const QString& folderName, int isDirectory);

// Whole-list passes over every row in one batch, reading each row's target folder. A row whose
// target folder has no name (the root) is skipped and not written. Each returns how many
// proposed names came out different.
int PrefixFolderNameToNames(FileList& list);
int SuffixFolderNameToNames(FileList& list);

// A chosen folder as a target folder text: no trailing '/', so the root becomes the empty
// text and a target path stays folder + "/" + name.
QString TargetFolderText(const QString& folder);

// True when `path` names a folder now (a link to a folder counts: entries move into it).
bool IsExistingFolder(const QString& path);

// Makes `folder` (an absolute path) the target folder of every row; only the target folder
// column changes, never the entries or the disk. Returns how many rows got a new target.
int UnifyTargetFolderOfRows(FileList& list, const QString& folder);
