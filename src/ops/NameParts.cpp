// SPDX-License-Identifier: GPL-3.0-or-later
#include "ops/NameParts.h"

#include "list/PathParts.h"

ProposedNameParts SplitProposedName(const QString& name, int isDirectory) {
    const qsizetype slash = name.lastIndexOf(u'/');
    const QString base = name.mid(slash + 1);
    return {name.left(slash + 1), GetNamePart(base, isDirectory), GetExtPart(base, isDirectory)};
}
