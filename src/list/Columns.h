// SPDX-License-Identifier: GPL-3.0-or-later
// The seven list columns: indexes, headers, alignment, widths and the texts of a row.
#pragma once

#include "list/FileEntry.h"

#include <QString>
#include <cstdint>

enum Column : int {
    COL_CURRENT = 0,
    COL_NEW = 1,
    COL_FOLDER = 2,
    COL_PATH = 3,
    COL_SIZE = 4,
    COL_MODIFIED = 5,
    COL_CREATED = 6,
};
inline constexpr int kColumnCount = 7;
inline constexpr int kFirstOptionalColumn = COL_PATH;
inline constexpr int kLastOptionalColumn = COL_CREATED;

QString ColumnHeader(int column);
bool IsColumnRightAligned(int column);
int ColumnStartWidth(int column); // 150, 150, 100, then 0 (hidden)
int ColumnShownWidth(int column); // width an optional column gets when shown

// m_columnBits helpers: bit n set means optional column n is shown. n of 0 or less uses bit 0.
int IsBitSet(std::uint32_t word, int n);
void SetBit(std::uint32_t& word, int n, int value);

QString FormatSizeText(std::uint64_t size);

// Whether the column shows a file's size or one of its times, which a walk may leave unread.
bool IsSizeOrTimeColumn(int column);
// The bits of the size and time columns among `columnBits`.
std::uint32_t SizeAndTimeColumnBits(std::uint32_t columnBits);

// The text of an optional column (COL_PATH to COL_CREATED) from the row's entry. A size or time
// the entry holds no read value for is empty: 0 is no file's size, nor 1601 its time.
QString OptionalColumnText(const FileEntry& entry, int column);
