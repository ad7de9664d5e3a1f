// SPDX-License-Identifier: GPL-3.0-or-later
// Putting a file's time into proposed names: when it was last modified or when its photo was
// taken.
#pragma once

#include "list/FileList.h"
#include "ops/NameOpResult.h"
#include "platform/FileTicks.h"
#include "platform/WorkProgress.h"

#include <QDateTime>
#include <QString>
#include <vector>

// Which time goes where (the dialog's choice index); any other index is the first.
enum DateChoice : int {
    DATE_MODIFIED_FRONT = 0, // "수정한 시각, 이름앞에"
    DATE_MODIFIED_BEHIND = 1,
    DATE_PHOTO_FRONT = 2, // "사진 찍은 시각, 이름앞에"
    DATE_PHOTO_BEHIND = 3,
};

bool IsPhotoTimeChoice(int choice);
bool IsDateBehindChoice(int choice);

// The moment as local time, milliseconds kept.
QDateTime LocalTimeFromTicks(FileTicks ticks);

// One time per row, in row order.
struct RowTimes {
    std::vector<QDateTime> times;
    int fromPhotos = 0;   // rows whose time came from the photo
    bool stopped = false; // the progress callback asked to stop: `times` is incomplete
};

// Each row's modification time as gathered, or with `photos` the time its photo was taken,
// falling back to the modification time where a file has none. Only photo reading touches the
// disk; it reports progress every few rows and at its end, and stops when asked. A row whose
// times were never read (ReadSizesAndTimes could not) gets no time, so its name stays.
RowTimes ReadRowTimes(const FileList& list, bool photos, const WorkProgress& progress);

// `text` in front of the stem or behind it (before the extension), of the last component.
QString PlaceDateText(const QString& name, int isDirectory, const QString& text, bool behind);

// Every row's proposed name with its time written by `format` (Qt's date-time format letters,
// English month and day names), in one batch. Rows without a valid time keep their names.
int InsertTimesInNames(FileList& list, const QString& format, const RowTimes& times, bool behind);

// The whole-list pass: reads the times by choice, then rewrites every row. An empty format
// changes nothing and reads nothing; a stop asked through `progress` leaves every row as it
// was.
NameOpResult InsertDatesInNames(FileList& list, const QString& format, int choice,
                                const WorkProgress& progress = {});
