// SPDX-License-Identifier: GPL-3.0-or-later
#include "ops/NameParts.h"

ProposedNameParts SplitProposedName(const QString& name, int isDirectory) {
    // Cut from the whole text by position, as the stem and extension of its last component:
    // the passes split every row's name, so no copy of the component is made first.
    const qsizetype start = name.lastIndexOf(u'/') + 1;
    const qsizetype dot = name.lastIndexOf(u'.');
    const bool dotInName = dot >= start;
    ProposedNameParts parts;
    parts.folderPrefix = name.left(start);
    parts.stem = isDirectory != 0 || !dotInName ? name.mid(start) : name.mid(start, dot - start);
    if (dotInName && isDirectory != 1)
        parts.extension = name.mid(dot);
    return parts;
}
