// SPDX-License-Identifier: GPL-3.0-or-later
// Building a list row from its entry, and the whole-list text passes on rows.
#pragma once

#include "list/FileList.h"

#include <cstdint>
#include <memory>

// The row for a new entry: current and proposed name, folder, the optional columns shown in
// columnBits, and its icon. When the entry lies in sharedFolder, the row takes that text
// (rows of one folder then share one copy).
FileList::Row MakeEntryRow(std::unique_ptr<FileEntry> entry, std::uint32_t columnBits,
                           IconKeys& icons, const QString& sharedFolder = QString());

// Appends one row for the entry and returns its index.
int AddEntryRow(FileList& list, std::unique_ptr<FileEntry> entry, std::uint32_t columnBits);

// Writes an optional column's text for every row from its entry.
void FillOptionalColumn(FileList& list, int column);

// Sets every proposed name back to the current name, clearing what an operation could not
// do for it; target folders stay.
void ResetNewNames(FileList& list);

// After a row's entry moved on disk: current name, icon, proposed name, folder, and the full
// path when that column is shown.
void RefreshMovedRow(FileList& list, int row, std::uint32_t columnBits);

// After a row's entry went elsewhere without being renamed by its row (a folder holding it
// moved): current name, icon, the given target folder, and the full path when that column is
// shown. The proposed name stays.
void RefreshRelocatedRow(FileList& list, int row, const QString& targetFolder,
                         std::uint32_t columnBits);
