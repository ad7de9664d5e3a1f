// SPDX-License-Identifier: GPL-3.0-or-later
#include "ops/ExtensionOps.h"

#include "ops/NameParts.h"
#include "ops/NamePass.h"

namespace {

// The extension is the tail of the last component, so these edits leave any subfolder and
// the stem alone.
void DropExtension(ProposedNameParts& parts) {
    parts.extension.clear();
}

void ReplaceExtension(ProposedNameParts& parts, const QString& extension) {
    parts.extension = extension;
}

} // namespace

QString DottedExtension(const QString& typed) {
    if (typed.isEmpty() || typed.startsWith(u'.'))
        return typed;
    return u'.' + typed;
}

QString DeleteExtensionText(const QString& name, int isDirectory) {
    ProposedNameParts parts = SplitProposedName(name, isDirectory);
    DropExtension(parts);
    return parts.Join();
}

QString AddExtensionText(const QString& name, const QString& extension) {
    return name + extension;
}

QString ChangeExtensionText(const QString& name, const QString& extension, int isDirectory) {
    ProposedNameParts parts = SplitProposedName(name, isDirectory);
    ReplaceExtension(parts, extension);
    return parts.Join();
}

int DeleteExtensionInNames(FileList& list) {
    return RewriteEveryStem(list, [](int, ProposedNameParts& parts) { DropExtension(parts); });
}

int AddExtensionToNames(FileList& list, const QString& typed) {
    const QString extension = DottedExtension(typed);
    if (extension.isEmpty())
        return 0;
    // The extension ends the name: what goes behind it goes behind the whole name.
    return RewriteEveryStem(list,
                            [&](int, ProposedNameParts& parts) { parts.extension += extension; });
}

int ChangeExtensionInNames(FileList& list, const QString& typed) {
    const QString extension = DottedExtension(typed);
    if (extension.isEmpty())
        return 0;
    return RewriteEveryStem(
        list, [&](int, ProposedNameParts& parts) { ReplaceExtension(parts, extension); });
}
