#include "ops/ExtensionOps.h"

#include "list/Columns.h"
#include "ops/NameParts.h"

namespace {

int IsDirectoryRow(const FileList& list, int row) {
    const FileEntry* entry = list.ItemData(row);
    return entry ? entry->isDirectory : 0;
}

// Rewrites the proposed name of every row through `edit`; the row count is read again
// before each row.
template <typename Edit> int RewriteEveryName(FileList& list, Edit edit) {
    int changed = 0;
    FileList::Batch batch(list);
    for (int row = 0; row < list.RowCount(); ++row) {
        const QString old = list.Text(row, COL_NEW);
        QString name = edit(row, old);
        if (name != old)
            ++changed;
        list.SetText(row, COL_NEW, name);
    }
    return changed;
}

} // namespace

QString DottedExtension(const QString& typed) {
    if (typed.isEmpty() || typed.startsWith(u'.'))
        return typed;
    return u'.' + typed;
}

QString DeleteExtensionText(const QString& name, int isDirectory) {
    const ProposedNameParts parts = SplitProposedName(name, isDirectory);
    return parts.folderPrefix + parts.stem;
}

QString AddExtensionText(const QString& name, const QString& extension) {
    return name + extension;
}

QString ChangeExtensionText(const QString& name, const QString& extension, int isDirectory) {
    const ProposedNameParts parts = SplitProposedName(name, isDirectory);
    return parts.folderPrefix + parts.stem + extension;
}

int DeleteExtensionInNames(FileList& list) {
    return RewriteEveryName(list, [&](int row, const QString& name) {
        return DeleteExtensionText(name, IsDirectoryRow(list, row));
    });
}

int AddExtensionToNames(FileList& list, const QString& typed) {
    const QString extension = DottedExtension(typed);
    if (extension.isEmpty())
        return 0;
    return RewriteEveryName(
        list, [&](int, const QString& name) { return AddExtensionText(name, extension); });
}

int ChangeExtensionInNames(FileList& list, const QString& typed) {
    const QString extension = DottedExtension(typed);
    if (extension.isEmpty())
        return 0;
    return RewriteEveryName(list, [&](int row, const QString& name) {
        return ChangeExtensionText(name, extension, IsDirectoryRow(list, row));
    });
}
