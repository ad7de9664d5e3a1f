// SPDX-License-Identifier: GPL-3.0-or-later
// Where the journals of renaming passes live, how they are named, found and cleared away.
#pragma once

#include <QDateTime>
#include <QString>
#include <QStringList>

// $XDG_STATE_HOME/brevolium/journal, or ~/.local/state/brevolium/journal when that variable is
// unset or not absolute. Not created here.
QString JournalFolder();

// The journals in the folder, oldest first, as full paths. Names carry the UTC time of their
// pass to the microsecond, so their order is the order of the passes.
QStringList ListJournals(const QString& folder);

// The time in a journal's name; invalid for a name this program did not give.
QDateTime JournalTime(const QString& path);

// The name a journal begun at `time` takes (the microseconds being those of the same moment).
QString JournalFileName(const QDateTime& time, int microseconds);

// The hidden name a journal has while its plan is written, before it takes JournalFileName.
QString PartialJournalName(const QDateTime& time, int microseconds);

// Journals older than maxAgeDays before `now`, and all but the newest `keep`, are removed;
// a journal whose pass is still running is never removed. Plans left unfinished by a pass that
// died before its first move (hidden, no longer in use) go too. Returns how many journals went.
int RemoveOldJournals(const QString& folder, const QDateTime& now, int maxAgeDays, int keep);

// True while another open file holds the journal's lock: its pass is still running.
bool IsJournalInUse(const QString& path);
