// SPDX-License-Identifier: GPL-3.0-or-later
#include "list/EntryRows.h"

#include "list/PathParts.h"

namespace {

// Whether the path, whose last '/' is at slash, lies directly in the folder, by the folder text
// GetFolderPart would give.
bool LiesIn(const QString& path, qsizetype slash, const QString& folder) {
    return slash >= 0 && !folder.isNull() && QStringView(path).left(slash) == folder;
}

// The file name that ends the path (whose last '/' is at slash), holding the path's own text
// instead of a copy: a million rows would otherwise keep a million small allocations for their
// names. The text stays alive while either string holds it, and a change to either copies it first,
// as with any shared QString; the name ends where the path does, so it ends with the path's NUL
// too.
QString NameOfPath(const QString& path, qsizetype slash) {
    const qsizetype start = slash + 1;
    QString::DataPointer shared = path.data_ptr();
    // A name that is the whole path or empty, or a path whose text it does not own (a
    // literal), is copied.
    if (start == 0 || start == path.size() || shared.d_ptr() == nullptr)
        return GetNamePart(path, 1);
    shared.d_ptr()->ref(); // the reference the name holds; `shared` gives back its own
    return QString(
        QString::DataPointer(shared.d_ptr(), shared.data() + start, path.size() - start));
}

} // namespace

FileList::Row MakeEntryRow(std::unique_ptr<FileEntry> entry, std::uint32_t columnBits,
                           IconKeys& icons, const QString& sharedFolder) {
    FileList::Row row;
    const qsizetype slash = entry->path.lastIndexOf(u'/');
    const QString name = NameOfPath(entry->path, slash);
    row.image =
        icons.LookupIconIndex(GetExtPartView(entry->path, entry->isDirectory), entry->isDirectory);
    row.texts[COL_CURRENT] = name;
    row.texts[COL_NEW] = name;
    row.texts[COL_FOLDER] =
        LiesIn(entry->path, slash, sharedFolder) ? sharedFolder : GetFolderPart(entry->path);
    for (int column = kFirstOptionalColumn; column <= kLastOptionalColumn; ++column)
        if (IsBitSet(columnBits, column))
            row.texts[static_cast<size_t>(column)] = OptionalColumnText(*entry, column);
    row.entry = std::move(entry);
    return row;
}

int AddEntryRow(FileList& list, std::unique_ptr<FileEntry> entry, std::uint32_t columnBits) {
    return list.AppendRow(MakeEntryRow(std::move(entry), columnBits, list.Icons()));
}

void FillOptionalColumn(FileList& list, int column) {
    FileList::Batch batch(list);
    for (int row = 0; row < list.RowCount(); ++row)
        list.SetText(row, column, OptionalColumnText(*list.ItemData(row), column));
}

void ResetNewNames(FileList& list) {
    FileList::Batch batch(list);
    for (int row = 0; row < list.RowCount(); ++row) {
        list.SetText(row, COL_NEW, list.Text(row, COL_CURRENT));
        list.SetNameProblem(row, NameProblem::None);
    }
}

void RefreshMovedRow(FileList& list, int row, std::uint32_t columnBits) {
    const FileEntry& entry = *list.ItemData(row);
    const qsizetype slash = entry.path.lastIndexOf(u'/');
    const QString name = NameOfPath(entry.path, slash);
    const int image = list.Icons().LookupIconIndex(GetExtPartView(entry.path, entry.isDirectory),
                                                   entry.isDirectory);
    list.SetTextAndImage(row, name, image);
    list.SetText(row, COL_NEW, name);
    // A row that stays in its folder keeps the folder text it shares with its neighbours.
    const QString& folder = list.Text(row, COL_FOLDER);
    list.SetText(row, COL_FOLDER,
                 LiesIn(entry.path, slash, folder) ? QString(folder) : GetFolderPart(entry.path));
    if (IsBitSet(columnBits, COL_PATH))
        list.SetText(row, COL_PATH, entry.path);
}

void RefreshRelocatedRow(FileList& list, int row, const QString& targetFolder,
                         std::uint32_t columnBits) {
    const FileEntry& entry = *list.ItemData(row);
    const int image = list.Icons().LookupIconIndex(GetExtPartView(entry.path, entry.isDirectory),
                                                   entry.isDirectory);
    list.SetTextAndImage(row, NameOfPath(entry.path, entry.path.lastIndexOf(u'/')), image);
    list.SetText(row, COL_FOLDER, targetFolder);
    if (IsBitSet(columnBits, COL_PATH))
        list.SetText(row, COL_PATH, entry.path);
}
