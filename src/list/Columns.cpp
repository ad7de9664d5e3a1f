// SPDX-License-Identifier: GPL-3.0-or-later
#include "list/Columns.h"
#include <QCoreApplication>

namespace {

// Bit n for n from 1 to 31; n of 0 or less gives bit 0, and n of 32 or more gives no bit at all,
// so such a column never reads as set and SetBit leaves the word alone. Shifting 1u by 32 or more
// would be undefined in C++.
std::uint32_t BitMask(int n) {
    if (n <= 0 || n >= 32)
        return n <= 0 ? 1u : 0u;
    return 1u << n;
}

} // namespace

QString ColumnHeader(int column) {
    switch (column) {
    case COL_CURRENT:
        return QCoreApplication::translate("Core", "현재이름");
    case COL_NEW:
        return QCoreApplication::translate("Core", "바꿀이름");
    case COL_FOLDER:
        return QCoreApplication::translate("Core", "파일위치");
    case COL_PATH:
        return QCoreApplication::translate("Core", "전체경로");
    case COL_SIZE:
        return QCoreApplication::translate("Core", "파일크기");
    case COL_MODIFIED:
        return QCoreApplication::translate("Core", "변경시각");
    case COL_CREATED:
        return QCoreApplication::translate("Core", "생성시각");
    default:
        return QString();
    }
}

bool IsColumnRightAligned(int column) {
    return column == COL_SIZE;
}

// Only the two name columns and the folder column start with room. A width of 0 keeps each
// optional column hidden until ColumnShownWidth gives it room.
int ColumnStartWidth(int column) {
    switch (column) {
    case COL_CURRENT:
    case COL_NEW:
        return 150;
    case COL_FOLDER:
        return 100;
    default:
        return 0;
    }
}

int ColumnShownWidth(int column) {
    // The size column is tested first because COL_SIZE lies past kFirstOptionalColumn and would
    // otherwise get 120.
    if (column == COL_SIZE)
        return 80;
    return column >= kFirstOptionalColumn ? 120 : ColumnStartWidth(column);
}

int IsBitSet(std::uint32_t word, int n) {
    return (word & BitMask(n)) != 0 ? 1 : 0;
}

// Any value other than 0 or 1 leaves the word unchanged.
void SetBit(std::uint32_t& word, int n, int value) {
    if (value == 0)
        word &= ~BitMask(n);
    else if (value == 1)
        word |= BitMask(n);
}

QString FormatSizeText(std::uint64_t size) {
    return QString::number(size);
}

bool IsSizeOrTimeColumn(int column) {
    return column == COL_SIZE || column == COL_MODIFIED || column == COL_CREATED;
}

std::uint32_t SizeAndTimeColumnBits(std::uint32_t columnBits) {
    return columnBits & (BitMask(COL_SIZE) | BitMask(COL_MODIFIED) | BitMask(COL_CREATED));
}

QString OptionalColumnText(const FileEntry& entry, int column) {
    // This is checked before the switch, so the zeros of an unread entry never reach
    // FormatSizeText or FormatTimeText; the path column shows either way.
    if (IsSizeOrTimeColumn(column) && !entry.sizeAndTimesRead)
        return QString();
    switch (column) {
    case COL_PATH:
        return entry.path;
    case COL_SIZE:
        return FormatSizeText(entry.size);
    case COL_MODIFIED:
        return FormatTimeText(entry.lastWriteTime);
    case COL_CREATED:
        return FormatTimeText(entry.creationTime);
    default:
        return QString();
    }
}
