// SPDX-License-Identifier: GPL-3.0-or-later
// Number operations on proposed names: keep only digits, pad a number, number the rows.
#pragma once

#include "list/FileList.h"
#include "ops/NameOpResult.h"

#include <QString>
#include <QtGlobal>

// Which number of a stem is padded (the dialog's choice index); any other index pads the
// first number.
enum PadWhich : int {
    PAD_LAST_NUMBER = 0,  // "제일 뒷번호 맞춤"
    PAD_FIRST_NUMBER = 1, // "제일 앞번호 맞춤"
};

// Where a row's number goes (the dialog's choice index). The two folder choices start again
// from the start value whenever a row's target folder differs from the row above. Any other
// index puts the number in front, without restarts.
enum NumberPlacement : int {
    NUMBER_BEHIND = 0,        // "이름뒤에 번호붙임"
    NUMBER_FRONT = 1,         // "이름앞에 번호붙임"
    NUMBER_FOLDER_BEHIND = 2, // "폴더별로 뒤 번호붙임"
    NUMBER_FOLDER_FRONT = 3,  // "폴더별로 앞 번호붙임"
};

// The widest number a name can hold: a longer run of digits alone would exceed the longest
// file name the system allows (255 bytes).
constexpr int kMaxNumberWidth = 255;

// Each function works on the stem of the name's last component, split by the directory flag
// (a folder's whole name is its stem), and keeps the extension and any subfolder in front.
// Digits are the ASCII digits 0 to 9 only.

// The stem with every non-digit removed.
QString StripNonDigits(const QString& name, int isDirectory);

// Zeros in front of one run of digits until it is `width` long; a longer run is never cut.
QString PadDigitRun(const QString& name, int isDirectory, int width, int which);

// The counter in decimal with zeros in front up to `width`; a longer number is not cut.
QString FormatCounter(qint64 counter, int width);

// The number behind or in front of the stem, by placement.
QString PlaceNumber(const QString& name, int isDirectory, const QString& number, int placement);

// Whole-list passes. A width of 0 or less, or above kMaxNumberWidth, is refused with the
// operation's message and leaves every row as it was. Accepted, every row's proposed name is
// rewritten in one batch.
NameOpResult StripNonDigitsInNames(FileList& list);
NameOpResult PadDigitRunsInNames(FileList& list, int width, int which);
// A start below 1 counts as 0; each row adds `step` to the number of the row before, and a
// step below 1 is refused with the operation's message. The counter is 64-bit, so numbering
// never wraps, whatever the start value, the step and the row count.
NameOpResult AddNumbersToNames(FileList& list, int width, int start, int placement, int step = 1);
