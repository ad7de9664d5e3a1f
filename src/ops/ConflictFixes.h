// SPDX-License-Identifier: GPL-3.0-or-later
// Giving numbered names to rows whose targets are taken, before the renaming pass meets them.
#pragma once

#include "list/FileList.h"
#include "ops/NameOpResult.h"

#include <QString>

// The proposed name with " (number)" at the end of its stem, before the extension of its last
// component (a folder, isDirectory 1, has none; a leading dot stays in the stem).
QString NumberedConflictName(const QString& name, int isDirectory, int number);

// Goes through the rows in order. A row whose target (target folder + "/" + proposed name) is
// taken gets the first NumberedConflictName, from 2 on, whose target is free. A target is taken
// when an earlier row ends there, or when something on disk is there that the pass leaves in
// place (no row moves it away) and that is not the row's own file. A numbered target must
// moreover be no other row's target, so no row that had no conflict gets one. Rows that stay
// where they are and rows with an empty name are left alone; the renaming plan judges them.
// Each target folder is listed once, so the pass stays near-linear in rows. A target folder
// that exists but cannot be listed refuses the operation, naming it, since its names could
// not be avoided; every row is then left as it was. A missing folder holds nothing.
NameOpResult FixConflictingNames(FileList& list);
