// SPDX-License-Identifier: GPL-3.0-or-later
// The order of the rows: the sort orders, the comparison of two rows, and moving the
// selected rows one place up or down.
#pragma once

#include "list/FileList.h"

#include <QString>
#include <vector>

// What a sort compares: key is the column whose value is compared (COL_CURRENT, COL_PATH,
// COL_SIZE, COL_MODIFIED or COL_CREATED; a click on a column header may also sort by COL_NEW
// or COL_FOLDER), direction +1 for ascending, -1 for descending.
struct SortParams {
    int direction = 1;
    int key = COL_CURRENT;
    // Names (COL_CURRENT) in natural order (list/NaturalOrder.h): "file2" before "file10".
    bool natural = false;
};

// One of the twelve orders, in the order the sort dialog lists them; name is its word on the
// command line.
struct SortOrder {
    SortParams params;
    QString name;
};
const std::vector<SortOrder>& SortOrders();

// The order at a position of the sort dialog's list; false for -1 or any other position.
bool SortParamsForChoice(int choice, SortParams& params);
// The order named on the command line ("name", "size-desc", ...); false for an unknown name.
bool SortParamsForName(const QString& name, SortParams& params);

// Negative when the first entry goes before the second, 0 when their keys tie, positive
// when it goes after. Keys come from the entries: the current name (never the proposal), the
// full path, the full 64-bit size, the last write or the creation time. Names and paths
// compare with CompareText. Entries whose size and times were not read tie with each other
// and go after every other entry in either direction when those are compared.
int CompareRows(const FileEntry& first, const FileEntry& second, const SortParams& params);

// Sorts every row by CompareRows; rows whose keys tie keep their order. COL_NEW and
// COL_FOLDER, which no entry holds, compare the rows' texts with CompareText.
void SortRowsBy(FileList& list, const SortParams& params);

// Every selected row one place up; a block of adjacent selected rows moves as a block and the
// row above it goes below it. Nothing moves when the first row is selected. Selection and
// focus stay with their rows, and the last row moved is scrolled into view. Returns whether
// anything moved.
bool MoveSelectedRowsUp(FileList& list);
// The same downwards; nothing moves when the last row is selected.
bool MoveSelectedRowsDown(FileList& list);

// The selected rows, in their order, moved as one block to stand before row `before` (the row
// count: at the end), as a drag of the rows puts them. Selection and focus stay with their
// rows, and the block is scrolled into view. Returns whether anything moved.
bool MoveSelectedRowsTo(FileList& list, int before);
