// SPDX-License-Identifier: GPL-3.0-or-later
// Reading the sizes and times that a walk left unread, for the rows that come to need them.
#pragma once

#include "list/FileList.h"
#include "platform/WorkProgress.h"

#include <QString>
#include <cstdint>
#include <vector>

// A row whose size and times could not be read: they stay unread and are never shown.
struct SizeAndTimesProblem {
    int row = -1;
    QString path;
    int errnum = 0;        // why the path could not be read (ENOENT: the file is gone)
    bool replaced = false; // the path now names another file than the row's
};

struct SizeAndTimesReport {
    int read = 0;                              // rows given their size and times
    std::vector<SizeAndTimesProblem> problems; // in row order
    bool stopped = false; // the progress callback asked to stop: rows after it stay unread
};

// The rows whose size and times were not read, top to bottom.
std::vector<int> RowsWithoutSizeAndTimes(const FileList& list);

// Reads the size and times of the given rows that lack them (statx by path, relative to each
// folder held open while rows of it follow one another). A row whose gathered identity (device,
// inode) is known and no longer the identity of the file at its path, or whose kind changed,
// keeps no values of that other file: it is a problem, as is a path that cannot be read. The
// size and time columns set in `columnBits` get the texts of the rows read, in one batch.
// `progress` hears rows done of rows to read now and then; a stop keeps what was read.
SizeAndTimesReport ReadSizesAndTimes(FileList& list, const std::vector<int>& rows,
                                     std::uint32_t columnBits, const WorkProgress& progress = {});
// The same for every row that lacks them.
SizeAndTimesReport ReadMissingSizesAndTimes(FileList& list, std::uint32_t columnBits,
                                            const WorkProgress& progress = {});

// Why a row's size and times were not read, after the errno or the other file that said so.
QString SizeAndTimesProblemReason(const SizeAndTimesProblem& problem);
// One line about a problem: the path, then the reason.
QString SizeAndTimesProblemText(const SizeAndTimesProblem& problem);
// The message about the problems of one reading, naming the first of them.
QString SizeAndTimesProblemsMessage(const std::vector<SizeAndTimesProblem>& problems);
