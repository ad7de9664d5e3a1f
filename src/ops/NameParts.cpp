// SPDX-License-Identifier: GPL-3.0-or-later
#include "ops/NameParts.h"

#include "list/PathParts.h"

ProposedNameSpans FindProposedNameSpans(QStringView name, int isDirectory) {
    const qsizetype start = FindLastSlash(name) + 1;
    const qsizetype dot = isDirectory == 1 ? -1 : FindExtensionStart(name, start);
    ProposedNameSpans spans;
    spans.folderPrefix = name.left(start);
    spans.stem = dot < 0 ? name.mid(start) : name.mid(start, dot - start);
    if (dot >= 0)
        spans.extension = name.mid(dot);
    return spans;
}

ProposedNameParts SplitProposedName(const QString& name, int isDirectory) {
    // Cut from the whole text by position, as the stem and extension of its last component:
    // the passes split every row's name, so no copy of the component is made first.
    const ProposedNameSpans spans = FindProposedNameSpans(name, isDirectory);
    const auto part = [&name](QStringView span) {
        // A part that is the whole text shares its storage.
        return span.size() == name.size() ? name : span.toString();
    };
    return {part(spans.folderPrefix), part(spans.stem), part(spans.extension)};
}

ProposedNameParts SplitProposedName(QStringView name, int isDirectory) {
    const ProposedNameSpans spans = FindProposedNameSpans(name, isDirectory);
    return {spans.folderPrefix.toString(), spans.stem.toString(), spans.extension.toString()};
}
