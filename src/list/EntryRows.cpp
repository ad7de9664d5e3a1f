// SPDX-License-Identifier: GPL-3.0-or-later
#include "list/EntryRows.h"

#include "list/PathParts.h"

namespace {

// Whether the path, whose last '/' is at slash, lies directly in the folder, by the folder text
// GetFolderPart would give.
bool LiesIn(const QString& path, qsizetype slash, const QString& folder) {
    // A null folder, which is the default sharedFolder, never matches, so the caller falls back to
    // GetFolderPart. Comparing a view of the path allocates nothing.
    return slash >= 0 && !folder.isNull() && QStringView(path).left(slash) == folder;
}

} // namespace

FileList::Row MakeEntryRow(std::unique_ptr<FileEntry> entry, std::uint32_t columnBits,
                           IconKeys& icons, const QString& sharedFolder) {
    // Gathering reads size and times whenever a column shows them (GatherPaths).
    Q_ASSERT(entry->sizeAndTimesRead || SizeAndTimeColumnBits(columnBits) == 0);
    FileList::Row row;
    const qsizetype slash = FindLastSlash(entry->path);
    row.image =
        icons.LookupIconIndex(GetExtPartView(entry->path, entry->isDirectory), entry->isDirectory);
    row.namesFromPath = true;
    // Handing over sharedFolder itself lets FileList::InternFolder match it by data pointer and
    // size, without comparing characters.
    row.texts[COL_FOLDER] =
        LiesIn(entry->path, slash, sharedFolder) ? sharedFolder : GetFolderPart(entry->path);
    // Only the shown optional columns get text. The others stay empty, so a row showing none of
    // them needs no extra storage once stored, and the loop ends at once when no bit is set.
    for (int column = kFirstOptionalColumn; columnBits != 0 && column <= kLastOptionalColumn;
         ++column)
        if (IsBitSet(columnBits, column))
            row.texts[static_cast<size_t>(column)] = OptionalColumnText(*entry, column);
    // The entry is moved last because the lines above read entry->path.
    row.entry = std::move(entry);
    return row;
}

int AddEntryRow(FileList& list, std::unique_ptr<FileEntry> entry, std::uint32_t columnBits) {
    return list.AppendRow(MakeEntryRow(std::move(entry), columnBits, list.Icons()));
}

void FillOptionalColumn(FileList& list, int column) {
    // Each row must own an entry, since ItemData's result is dereferenced here.
    FileList::Batch batch(list);
    for (int row = 0; row < list.RowCount(); ++row)
        list.SetText(row, column, OptionalColumnText(*list.ItemData(row), column));
}

void ResetNewNames(FileList& list) {
    FileList::Batch batch(list);
    for (int row = 0; row < list.RowCount(); ++row) {
        list.ResetProposedName(row);
        list.SetNameProblem(row, NameProblem::None);
    }
}

void RefreshMovedRow(FileList& list, int row, std::uint32_t columnBits) {
    const FileEntry& entry = *list.ItemData(row);
    // The icon key comes from the new path, which the entry already holds. TakeMovedPath then
    // drops any typed proposal, so the proposal follows the new current name.
    list.TakeMovedPath(row, list.Icons().LookupIconIndex(
                                GetExtPartView(entry.path, entry.isDirectory), entry.isDirectory));
    if (IsBitSet(columnBits, COL_PATH))
        list.SetText(row, COL_PATH, entry.path);
}

void RefreshRelocatedRow(FileList& list, int row, const QString& targetFolder,
                         std::uint32_t columnBits) {
    const FileEntry& entry = *list.ItemData(row);
    const int image = list.Icons().LookupIconIndex(GetExtPartView(entry.path, entry.isDirectory),
                                                   entry.isDirectory);
    // Unlike RefreshMovedRow, the folder is the caller's target text rather than one cut from the
    // path, and TakeNameFromPath keeps the proposal.
    list.TakeNameFromPath(row, image);
    list.SetText(row, COL_FOLDER, targetFolder);
    if (IsBitSet(columnBits, COL_PATH))
        list.SetText(row, COL_PATH, entry.path);
}
