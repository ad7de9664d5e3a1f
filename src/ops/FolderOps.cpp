// SPDX-License-Identifier: GPL-3.0-or-later
#include "ops/FolderOps.h"

#include "list/Columns.h"
#include "ops/StringEdits.h"
#include "platform/PathInfo.h"

#include <sys/stat.h>

namespace {

// This separator joins the folder name to the proposed name, in front of it or behind the stem.
const QChar kFolderNameSeparator = u'_';

// Rewrites the proposed name of every row that has a target folder name; the row count is
// read again before each row.
template <typename Edit> int RewriteNamesWithFolderName(FileList& list, Edit edit) {
    int changed = 0;
    FileList::Batch batch(list);
    // The row count is read on every pass, so the loop follows the list's current size.
    for (int row = 0; row < list.RowCount(); ++row) {
        const std::optional<QString> folderName = FolderNameOf(list.Text(row, COL_FOLDER));
        // A folder text without '/' has no name; such a row is neither rewritten nor counted.
        if (!folderName)
            continue;
        const QString old = list.Text(row, COL_NEW);
        QString name = edit(row, old, *folderName);
        if (name != old)
            ++changed;
        // The name is written even when it is unchanged; only differing names add to `changed`.
        list.SetText(row, COL_NEW, name);
    }
    return changed;
}

} // namespace

// For example, "/home/pics" gives "pics", while the empty root text gives no name.
std::optional<QString> FolderNameOf(const QString& folder) {
    const qsizetype slash = folder.lastIndexOf(u'/');
    if (slash < 0)
        return std::nullopt;
    return folder.mid(slash + 1);
}

QString PrefixFolderNameText(const QString& name, const QString& folderName) {
    return folderName + kFolderNameSeparator + name;
}

QString SuffixFolderNameText(const QString& name, const QString& folderName, int isDirectory) {
    return InsertBeforeExtension(name, kFolderNameSeparator + folderName, isDirectory);
}

int PrefixFolderNameToNames(FileList& list) {
    return RewriteNamesWithFolderName(list,
                                      [](int, const QString& name, const QString& folderName) {
                                          return PrefixFolderNameText(name, folderName);
                                      });
}

int SuffixFolderNameToNames(FileList& list) {
    return RewriteNamesWithFolderName(
        list, [&](int row, const QString& name, const QString& folderName) {
            const FileEntry* entry = list.ItemData(row);
            // A row without item data is treated as a file, so the folder name goes before its
            // extension.
            return SuffixFolderNameText(name, folderName, entry ? entry->isDirectory : 0);
        });
}

QString TargetFolderText(const QString& folder) {
    qsizetype end = folder.size();
    // All trailing slashes are stripped: "/" becomes "" and "/a//" becomes "/a".
    while (end > 0 && folder.at(end - 1) == u'/')
        --end;
    return folder.left(end);
}

bool IsExistingFolder(const QString& path) {
    // Through the program's name encoding, so a folder whose name is not UTF-8 is found; a
    // link to a folder counts, as in a file manager.
    bool ok = false;
    const QByteArray bytes = EncodePath(path, &ok);
    struct stat st {};
    // A failed or empty encoding returns false before stat is called. Because stat follows links,
    // a link to a folder passes S_ISDIR.
    return ok && !bytes.isEmpty() && stat(bytes.constData(), &st) == 0 && S_ISDIR(st.st_mode);
}

int UnifyTargetFolderOfRows(FileList& list, const QString& folder) {
    const QString target = TargetFolderText(folder);
    int changed = 0;
    FileList::Batch batch(list);
    for (int row = 0; row < list.RowCount(); ++row) {
        // Only rows whose folder text actually differs are counted, though every row is written.
        if (list.Text(row, COL_FOLDER) != target)
            ++changed;
        list.SetText(row, COL_FOLDER, target);
    }
    return changed;
}
