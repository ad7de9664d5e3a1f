// SPDX-License-Identifier: GPL-3.0-or-later
// What passes killed in a move across file systems left in a folder: hidden partial copies,
// cleared away once no unfinished pass needs them, and hidden sources, only ever named.
#pragma once

#include <QString>
#include <QStringList>
#include <cstdint>

struct LeftOvers {
    QStringList removed;       // hidden partial copies removed
    QStringList hiddenSources; // hidden sources found and left where they are
};

// Looks in each of the folders (those a new pass moves into) for the names the program gives
// a copy while it is made and a source while it is checked. A partial copy is removed only when
// all of these hold, so that nothing a user or a running pass owns is touched:
// - its name is exactly of the form the program makes (prefix, hex number, '-', process id),
//   and it is a regular file of this user, last changed at least two seconds before `passStart`
//   (nanoseconds since 1970);
// - the process named in it no longer runs (a pass copying now keeps its copy);
// - no journal in journalFolder of a pass that did not end and was not undone names it (its
//   undo removes it); a journal that cannot be read keeps every copy.
// A hidden source is a user's file: it is named in hiddenSources and never touched.
LeftOvers ClearLeftCopies(const QStringList& folders, const QString& journalFolder,
                          std::int64_t passStart);

// The warning for hidden sources found, naming each and what to do; empty when none.
QString HiddenSourcesText(const QStringList& hiddenSources);
