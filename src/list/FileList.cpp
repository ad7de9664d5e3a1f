// SPDX-License-Identifier: GPL-3.0-or-later
#include "list/FileList.h"

#include "list/PathParts.h"
#include "platform/PathCodec.h"

#include <algorithm>

namespace {

// Above this many separate blocks, removing them one by one costs more than a reset.
constexpr size_t kMaxBlocksRemovedSeparately = 64;

// FindLastSlash gives -1 for a path without '/', so the whole path is the name. The view points
// into path and is valid only as long as path is.
QStringView NameInPath(const QString& path) {
    return QStringView(path).mid(FindLastSlash(path) + 1);
}

} // namespace

// m_selection is bound to this model, so row inserts, removals and the layout change in ApplyOrder
// keep it on its rows.
FileList::FileList(QObject* parent) : QAbstractTableModel(parent), m_selection(this) {
    // The image and the two flags share one word with nothing left over.
    static_assert(sizeof(void*) != 8 || sizeof(StoredRow) == 48);
    for (int column = 0; column < kColumnCount; ++column)
        m_widths[static_cast<size_t>(column)] = ColumnStartWidth(column);
}

FileList::~FileList() = default;

// Returns the index of the folder text in m_folders and adds it the first time. m_folders and
// m_folderIndexes stay in step, and an index stays valid until RemoveAllRows. Example: rows of
// /a/x then /a/y both get /a as index 0; the second time it comes from m_lastFolder without a hash
// lookup.
int FileList::InternFolder(const QString& folder) {
    // Rows of one folder are handed in with one shared copy of its text: the same characters
    // at the same place are the same text, without comparing them.
    if (m_lastFolder >= 0) {
        const QString& last = m_folders[static_cast<size_t>(m_lastFolder)];
        if ((last.constData() == folder.constData() && last.size() == folder.size()) ||
            last == folder)
            return m_lastFolder;
    }
    // A folder that was seen before but not last, such as /a after /b, is found here and becomes
    // the last folder again.
    const auto found = m_folderIndexes.constFind(folder);
    if (found != m_folderIndexes.constEnd()) {
        m_lastFolder = found.value();
    } else {
        m_lastFolder = static_cast<int>(m_folders.size());
        m_folders.push_back(folder);
        m_folderIndexes.insert(folder, m_lastFolder);
    }
    return m_lastFolder;
}

// Turns a Row into the compact StoredRow. Names read from the path are kept as flags rather than
// strings, the folder as an index, and the optional texts only when at least one is non-empty.
FileList::StoredRow FileList::Store(Row row) {
    StoredRow stored;
    // The entry is moved first because the branches below test stored.entry.
    stored.entry = std::move(row.entry);
    // With names from the path, the current name is read from entry->path and the proposal follows
    // it, so neither string is stored.
    if (row.namesFromPath && stored.entry) {
        stored.currentFromPath = true;
        stored.proposedIsCurrent = true;
    } else {
        // A current name given as text is still read from the path when it is the path's.
        if (stored.entry && row.texts[COL_CURRENT] == NameInPath(stored.entry->path))
            stored.currentFromPath = true;
        else
            SetCurrentName(stored, row.texts[COL_CURRENT]);
        stored.proposed = std::move(row.texts[COL_NEW]);
    }
    stored.folder = InternFolder(row.texts[COL_FOLDER]);
    for (int column = kFirstOptionalColumn; column < kColumnCount; ++column) {
        QString& text = row.texts[static_cast<size_t>(column)];
        // Empty optional texts are skipped, so a row that shows no optional column allocates no
        // RareTexts.
        if (text.isEmpty())
            continue;
        if (!stored.rare)
            stored.rare = std::make_unique<RareTexts>();
        stored.rare->optional[static_cast<size_t>(column - kFirstOptionalColumn)] = std::move(text);
    }
    stored.image = row.image;
    return stored;
}

// A row with neither the path flag nor stored text gives a null string.
QString FileList::CurrentName(const StoredRow& stored) {
    if (stored.currentFromPath) {
        const QString& path = stored.entry->path;
        return path.mid(FindLastSlash(path) + 1);
    }
    return stored.rare ? stored.rare->current : QString();
}

QStringView FileList::CurrentNameView(const StoredRow& stored) {
    if (stored.currentFromPath)
        return NameInPath(stored.entry->path);
    return stored.rare ? QStringView(stored.rare->current) : QStringView();
}

// Gives the row a current name as text. The proposal is frozen first; without that, changing the
// current name would also change a proposal that follows it. Example: current name a.txt with the
// proposal following it, then SetCurrentName("b.txt"): the proposal becomes the stored text a.txt.
void FileList::SetCurrentName(StoredRow& stored, const QString& text) {
    // A proposal that is the current name stays what it is now.
    if (stored.proposedIsCurrent) {
        stored.proposed = CurrentName(stored);
        stored.proposedIsCurrent = false;
    }
    stored.currentFromPath = false;
    // Empty text on a row without RareTexts allocates nothing; CurrentName then gives a null
    // string, which compares equal to an empty one.
    if (!stored.rare && text.isEmpty())
        return;
    if (!stored.rare)
        stored.rare = std::make_unique<RareTexts>();
    stored.rare->current = text;
}

int FileList::AppendRow(Row row) {
    const int index = RowCount();
    // Calling beginInsertRows before the push and endInsertRows after it keeps attached views and
    // the selection model in step with m_rows.
    beginInsertRows(QModelIndex(), index, index);
    m_rows.push_back(Store(std::move(row)));
    endInsertRows();
    return index;
}

int FileList::AppendRows(std::vector<Row> rows) {
    return AppendRows(rows.size(), [&rows](size_t i) { return std::move(rows[i]); });
}

int FileList::AppendRows(size_t count, const std::function<Row(size_t)>& makeRow) {
    const int first = RowCount();
    // With no rows, no insert signals go out, since beginInsertRows with a last row before the
    // first would be invalid.
    if (count == 0)
        return first;
    beginInsertRows(QModelIndex(), first, first + static_cast<int>(count) - 1);
    // Room for all of them at once, growing geometrically so that many small batches do not
    // copy the rows each time.
    if (m_rows.capacity() < m_rows.size() + count)
        m_rows.reserve(std::max(m_rows.size() + count, 2 * m_rows.capacity()));
    for (size_t i = 0; i < count; ++i)
        m_rows.push_back(Store(makeRow(i)));
    endInsertRows();
    return first;
}

// Gives null for a row out of range and for a row that owns no entry.
FileEntry* FileList::ItemData(int row) const {
    if (row < 0 || row >= RowCount())
        return nullptr;
    return m_rows[static_cast<size_t>(row)].entry.get();
}

// Out of range gives a null string. COL_NEW gives the current name while the proposal follows it.
// Optional columns index RareTexts by column - kFirstOptionalColumn, so COL_PATH is slot 0 and
// COL_CREATED is slot 3.
QString FileList::Text(int row, int column) const {
    if (row < 0 || row >= RowCount() || column < 0 || column >= kColumnCount)
        return QString();
    const StoredRow& stored = m_rows[static_cast<size_t>(row)];
    switch (column) {
    case COL_CURRENT:
        return CurrentName(stored);
    case COL_NEW:
        return stored.proposedIsCurrent ? CurrentName(stored) : stored.proposed;
    case COL_FOLDER:
        return m_folders[static_cast<size_t>(stored.folder)];
    default:
        return stored.rare
                   ? stored.rare->optional[static_cast<size_t>(column - kFirstOptionalColumn)]
                   : QString();
    }
}

// Covers the same cases as Text without copying. The view refers to the row's stored text or path
// and is valid only until that text changes.
QStringView FileList::TextView(int row, int column) const {
    if (row < 0 || row >= RowCount() || column < 0 || column >= kColumnCount)
        return QStringView();
    const StoredRow& stored = m_rows[static_cast<size_t>(row)];
    switch (column) {
    case COL_CURRENT:
        return CurrentNameView(stored);
    case COL_NEW:
        return stored.proposedIsCurrent ? CurrentNameView(stored) : QStringView(stored.proposed);
    case COL_FOLDER:
        return m_folders[static_cast<size_t>(stored.folder)];
    default:
        return stored.rare
                   ? QStringView(
                         stored.rare->optional[static_cast<size_t>(column - kFirstOptionalColumn)])
                   : QStringView();
    }
}

// Out of range does nothing. Every accepted call reports its cell through MarkChanged, even when
// nothing was stored.
void FileList::SetText(int row, int column, const QString& text) {
    if (row < 0 || row >= RowCount() || column < 0 || column >= kColumnCount)
        return;
    StoredRow& stored = m_rows[static_cast<size_t>(row)];
    switch (column) {
    case COL_CURRENT:
        SetCurrentName(stored, text);
        break;
    // A typed proposal is stored even when it equals the current name, and from then on it no
    // longer follows it.
    case COL_NEW:
        stored.proposed = text;
        stored.proposedIsCurrent = false;
        break;
    case COL_FOLDER:
        stored.folder = InternFolder(text);
        break;
    default:
        // An empty optional text needs no storage where the row holds none.
        if (!stored.rare && text.isEmpty())
            break;
        if (!stored.rare)
            stored.rare = std::make_unique<RareTexts>();
        stored.rare->optional[static_cast<size_t>(column - kFirstOptionalColumn)] = text;
        break;
    }
    MarkChanged(row, column, column);
}

bool FileList::ProposesCurrentName(int row) const {
    return row >= 0 && row < RowCount() && m_rows[static_cast<size_t>(row)].proposedIsCurrent;
}

// The stored proposal is dropped to free it; from now on Text(row, COL_NEW) follows the current
// name.
void FileList::ResetProposedName(int row) {
    if (row < 0 || row >= RowCount())
        return;
    StoredRow& stored = m_rows[static_cast<size_t>(row)];
    stored.proposed = QString();
    stored.proposedIsCurrent = true;
    MarkChanged(row, COL_NEW, COL_NEW);
}

// When the proposal follows a name read from the path, the whole path is kept (inPath), so
// RestoreProposedName can tell whether the entry has moved since; otherwise the proposal's text is
// kept.
FileList::KeptName FileList::KeepProposedName(int row) const {
    if (row < 0 || row >= RowCount())
        return KeptName();
    const StoredRow& stored = m_rows[static_cast<size_t>(row)];
    if (stored.proposedIsCurrent && stored.currentFromPath)
        return KeptName{stored.entry->path, true};
    return KeptName{Text(row, COL_NEW), false};
}

// SetText or ResetProposedName is called only when the row differs from what was kept, so an
// unchanged row sends no signal.
void FileList::RestoreProposedName(int row, const KeptName& kept) {
    if (row < 0 || row >= RowCount())
        return;
    StoredRow& stored = m_rows[static_cast<size_t>(row)];
    if (!kept.inPath) {
        if (stored.proposedIsCurrent || stored.proposed != kept.text)
            SetText(row, COL_NEW, kept.text);
        return;
    }
    // The entry is still at the kept path, so the proposal follows the current name again.
    if (stored.currentFromPath && stored.entry->path == kept.text) {
        if (!stored.proposedIsCurrent)
            ResetProposedName(row);
        return;
    }
    // The entry has moved since, so the name in the kept path becomes a fixed proposal. Example:
    // kept /a/b.txt with the entry now at /a/c.txt gives the proposal text b.txt.
    const QString name = NameInPath(kept.text).toString();
    if (stored.proposedIsCurrent || stored.proposed != name)
        SetText(row, COL_NEW, name);
}

int FileList::Image(int row) const {
    if (row < 0 || row >= RowCount())
        return -1;
    return m_rows[static_cast<size_t>(row)].image;
}

NameProblem FileList::NameProblemOf(int row) const {
    const FileEntry* entry = ItemData(row);
    return entry ? entry->nameProblem : NameProblem::None;
}

// A row without an entry holds no mark and is left alone; setting the mark a row already has sends
// no signal.
void FileList::SetNameProblem(int row, NameProblem problem) {
    FileEntry* entry = ItemData(row);
    if (!entry || entry->nameProblem == problem)
        return;
    entry->nameProblem = problem;
    // The marks of the proposal follow the proposed name's column.
    MarkChanged(row, COL_NEW, COL_NEW);
}

// Makes the current name come from the path again. SetCurrentName with an empty text runs first,
// so a proposal that followed the old text name is frozen to it and the stored text is cleared;
// the proposal therefore stays.
void FileList::TakeNameFromPath(int row, int image) {
    if (row < 0 || row >= RowCount())
        return;
    StoredRow& stored = m_rows[static_cast<size_t>(row)];
    if (!stored.entry)
        return;
    if (!stored.currentFromPath) {
        SetCurrentName(stored, QString());
        stored.currentFromPath = true;
    }
    stored.image = image;
    MarkChanged(row, COL_CURRENT, COL_CURRENT);
}

// Unlike TakeNameFromPath, this drops any typed proposal, so after a rename on disk the proposal
// follows the new current name.
void FileList::TakeMovedPath(int row, int image) {
    if (row < 0 || row >= RowCount())
        return;
    StoredRow& stored = m_rows[static_cast<size_t>(row)];
    if (!stored.entry)
        return;
    if (stored.rare)
        stored.rare->current = QString();
    stored.currentFromPath = true;
    stored.proposed = QString();
    stored.proposedIsCurrent = true;
    stored.image = image;
    // A row that stays in its folder keeps the folder text it shares with its neighbours; only
    // a row that went to another folder looks its new one up.
    const QString& path = stored.entry->path;
    const qsizetype slash = FindLastSlash(path);
    // With no slash the folder view is empty; comparing views costs no allocation when the folder
    // is unchanged.
    const QStringView folder = slash < 0 ? QStringView() : QStringView(path).left(slash);
    if (m_folders[static_cast<size_t>(stored.folder)] != folder)
        stored.folder = InternFolder(slash < 0 ? QString() : path.left(slash));
    // The range from COL_CURRENT to COL_FOLDER covers the name, the proposal that follows it and
    // the folder.
    MarkChanged(row, COL_CURRENT, COL_FOLDER);
}

bool FileList::IsSelected(int row) const {
    // Rows are selected whole (SetSelected passes Rows), so column 0 stands for the whole row.
    return m_selection.isSelected(index(row, 0));
}

bool FileList::IsFocused(int row) const {
    const QModelIndex current = m_selection.currentIndex();
    return current.isValid() && current.row() == row;
}

int FileList::FocusedRow() const {
    const QModelIndex current = m_selection.currentIndex();
    return current.isValid() ? current.row() : -1;
}

void FileList::SetSelected(int row, bool selected) {
    if (row < 0 || row >= RowCount())
        return;
    m_selection.select(index(row, 0),
                       (selected ? QItemSelectionModel::Select : QItemSelectionModel::Deselect) |
                           QItemSelectionModel::Rows);
}

void FileList::SetFocused(int row, bool focused) {
    if (row < 0 || row >= RowCount())
        return;
    // NoUpdate moves the focus without touching the selection. Taking the focus away clears it
    // only when this row holds it.
    if (focused)
        m_selection.setCurrentIndex(index(row, 0), QItemSelectionModel::NoUpdate);
    else if (IsFocused(row))
        m_selection.setCurrentIndex(QModelIndex(), QItemSelectionModel::NoUpdate);
}

// A row can appear in more than one range, and a range spans all its columns, so rows are sorted
// and duplicates dropped; each row comes out once, in ascending order.
std::vector<int> FileList::SelectedRows() const {
    std::vector<int> rows;
    for (const QItemSelectionRange& range : m_selection.selection())
        for (int row = range.top(); row <= range.bottom(); ++row)
            rows.push_back(row);
    std::sort(rows.begin(), rows.end());
    rows.erase(std::unique(rows.begin(), rows.end()), rows.end());
    return rows;
}

// Gives the smallest selected row after from, or -1. Example: with ranges 2-4 and 7-9 and from 4,
// the first range gives 5, which is past its bottom, and the second gives 7, so the result is 7.
int FileList::NextSelected(int from) const {
    int best = -1;
    for (const QItemSelectionRange& range : m_selection.selection()) {
        const int candidate = std::max(range.top(), from + 1);
        if (candidate <= range.bottom() && (best < 0 || candidate < best))
            best = candidate;
    }
    return best;
}

// Gives the largest selected row before from, or -1. Example: with ranges 2-4 and 7-9 and from 7,
// the first range gives 4 and the second gives 6, which is above its top, so the result is 4.
int FileList::NextSelectedAbove(int from) const {
    int best = -1;
    for (const QItemSelectionRange& range : m_selection.selection()) {
        const int candidate = std::min(range.bottom(), from - 1);
        if (candidate >= range.top() && candidate > best)
            best = candidate;
    }
    return best;
}

// A focus on an unselected row stays; a focus on a selected row is cleared together with the
// selection.
void FileList::DeselectAll() {
    const int focused = FocusedRow();
    const bool focusedWasSelected = focused >= 0 && IsSelected(focused);
    m_selection.clearSelection();
    if (focusedWasSelected)
        m_selection.setCurrentIndex(QModelIndex(), QItemSelectionModel::NoUpdate);
}

void FileList::RemoveRow(int row) {
    if (row < 0 || row >= RowCount())
        return;
    RemoveRange(row, row);
}

// Callers pass first <= last within the rows; begin/endRemoveRows let the selection model drop and
// shift its rows.
void FileList::RemoveRange(int first, int last) {
    beginRemoveRows(QModelIndex(), first, last);
    m_rows.erase(m_rows.begin() + first, m_rows.begin() + last + 1);
    endRemoveRows();
}

int FileList::RemoveSelectedRows() {
    const std::vector<int> rows = SelectedRows();
    if (rows.empty())
        return 0;
    // Contiguous blocks, top to bottom.
    std::vector<std::pair<int, int>> blocks;
    // Example: rows 1, 2, 3 and 7 give the blocks (1,3) and (7,7).
    for (int row : rows) {
        if (!blocks.empty() && blocks.back().second + 1 == row)
            blocks.back().second = row;
        else
            blocks.emplace_back(row, row);
    }
    if (blocks.size() <= kMaxBlocksRemovedSeparately) {
        // The bottom block goes first, so the blocks above keep their row indexes.
        for (auto it = blocks.rbegin(); it != blocks.rend(); ++it)
            RemoveRange(it->first, it->second);
        return static_cast<int>(rows.size());
    }
    // With many blocks, one model reset replaces the separate removals. A reset invalidates
    // persistent indexes, so the selection does not survive it as it does on the block path.
    beginResetModel();
    // The kept rows close up in place, in one pass.
    size_t kept = 0;
    size_t next = 0;
    for (size_t i = 0; i < m_rows.size(); ++i) {
        // rows is ascending, so a single index walks it alongside i.
        if (next < rows.size() && static_cast<size_t>(rows[next]) == i) {
            ++next;
            continue;
        }
        if (kept != i)
            m_rows[kept] = std::move(m_rows[i]);
        ++kept;
    }
    m_rows.erase(m_rows.begin() + static_cast<std::ptrdiff_t>(kept), m_rows.end());
    endResetModel();
    return static_cast<int>(rows.size());
}

void FileList::RemoveAllRows() {
    if (m_rows.empty())
        return;
    beginResetModel();
    // No row is left to refer to a folder, so the folder table is emptied too. m_lastFolder goes
    // back to -1 so InternFolder's fast path reads no cleared slot.
    m_rows.clear();
    m_rows.shrink_to_fit();
    m_folders.clear();
    m_folderIndexes.clear();
    m_lastFolder = -1;
    endResetModel();
}

// compare returns below 0 when the first entry goes first, and every row must own an entry. Only
// an index order is sorted, stably so equal entries keep their order; ApplyOrder then moves each
// row once.
void FileList::SortRows(const std::function<int(const FileEntry&, const FileEntry&)>& compare) {
    if (m_rows.size() < 2)
        return;
    std::vector<int> order(m_rows.size());
    for (size_t i = 0; i < order.size(); ++i)
        order[i] = static_cast<int>(i);
    std::stable_sort(order.begin(), order.end(), [&](int a, int b) {
        return compare(*m_rows[static_cast<size_t>(a)].entry,
                       *m_rows[static_cast<size_t>(b)].entry) < 0;
    });
    ApplyOrder(order);
}

// order[newRow] is the old row placed there; for example, {2, 0, 1} puts old row 2 first. Anything
// but a permutation of all the rows returns false with nothing changed.
bool FileList::ReorderRows(const std::vector<int>& order) {
    if (order.size() != m_rows.size())
        return false;
    std::vector<bool> seen(order.size(), false);
    for (int row : order) {
        if (row < 0 || row >= RowCount() || seen[static_cast<size_t>(row)])
            return false;
        seen[static_cast<size_t>(row)] = true;
    }
    if (!order.empty())
        ApplyOrder(order);
    return true;
}

void FileList::ApplyOrder(const std::vector<int>& order) {
    // One layout change with the persistent indexes moved along: the selection model keeps
    // its ranges and the current index on their rows, at a cost linear in the rows (row by
    // row moves would send a signal and rework the selection for every row).
    emit layoutAboutToBeChanged({}, QAbstractItemModel::VerticalSortHint);
    // newRowOf is the inverse order: for {2, 0, 1} it is {1, 2, 0}. It is used below to remap the
    // persistent indexes.
    std::vector<int> newRowOf(m_rows.size());
    for (size_t position = 0; position < order.size(); ++position)
        newRowOf[static_cast<size_t>(order[position])] = static_cast<int>(position);
    // Rows are moved in place along each cycle of the permutation, so no second row array.
    std::vector<bool> placed(m_rows.size(), false);
    for (size_t start = 0; start < order.size(); ++start) {
        if (placed[start] || static_cast<size_t>(order[start]) == start)
            continue;
        // Trace for {2, 0, 1}: old row 0 is carried, slot 0 takes old row 2 and slot 2 takes old
        // row 1. Since order[1] is the start, slot 1 takes the carried old row 0, giving old rows
        // 2, 0, 1.
        StoredRow carried = std::move(m_rows[start]);
        size_t position = start;
        for (;;) {
            placed[position] = true;
            const auto from = static_cast<size_t>(order[position]);
            if (from == start) {
                m_rows[position] = std::move(carried);
                break;
            }
            m_rows[position] = std::move(m_rows[from]);
            position = from;
        }
    }
    const QModelIndexList from = persistentIndexList();
    QModelIndexList to;
    to.reserve(from.size());
    for (const QModelIndex& old : from)
        to.append(index(newRowOf[static_cast<size_t>(old.row())], old.column()));
    changePersistentIndexList(from, to);
    emit layoutChanged({}, QAbstractItemModel::VerticalSortHint);
}

// Within a batch only the last request is kept, and EndBatch sends it.
void FileList::EnsureVisible(int row) {
    if (m_batchDepth > 0) {
        m_pendingVisible = row;
        return;
    }
    emit EnsureVisibleRequested(row);
}

int FileList::ColumnWidth(int column) const {
    if (column < 0 || column >= kColumnCount)
        return 0;
    return m_widths[static_cast<size_t>(column)];
}

void FileList::SetColumnWidth(int column, int width) {
    if (column < 0 || column >= kColumnCount)
        return;
    m_widths[static_cast<size_t>(column)] = width;
    emit ColumnWidthChanged(column, width);
}

void FileList::BeginBatch() {
    ++m_batchDepth;
}

void FileList::EndBatch() {
    // Only the end of the outermost batch flushes; an EndBatch with no open batch is ignored.
    if (m_batchDepth == 0 || --m_batchDepth > 0)
        return;
    if (m_dirtyTop >= 0) {
        const QModelIndex topLeft = index(m_dirtyTop, m_dirtyLeft);
        // Rows removed during the batch may leave the dirty bottom past the end, so it is clamped.
        // With no rows left the indexes are invalid and no signal goes out.
        const QModelIndex bottomRight =
            index(std::min(m_dirtyBottom, RowCount() - 1), m_dirtyRight);
        m_dirtyTop = m_dirtyBottom = m_dirtyLeft = m_dirtyRight = -1;
        if (topLeft.isValid() && bottomRight.isValid())
            emit dataChanged(topLeft, bottomRight);
    }
    if (m_pendingVisible >= 0) {
        const int row = m_pendingVisible;
        m_pendingVisible = -1;
        // A pending row that was removed during the batch is not scrolled to.
        if (row < RowCount())
            emit EnsureVisibleRequested(row);
    }
}

// Outside a batch each change is sent at once. Inside one, a single rectangle grows to hold every
// change: (2, COL_NEW) and (9, COL_CURRENT..COL_FOLDER) give rows 2-9 and columns 0-2, which also
// covers cells that did not change.
void FileList::MarkChanged(int row, int firstColumn, int lastColumn) {
    if (m_batchDepth == 0) {
        emit dataChanged(index(row, firstColumn), index(row, lastColumn));
        return;
    }
    if (m_dirtyTop < 0) {
        m_dirtyTop = m_dirtyBottom = row;
        m_dirtyLeft = firstColumn;
        m_dirtyRight = lastColumn;
        return;
    }
    m_dirtyTop = std::min(m_dirtyTop, row);
    m_dirtyBottom = std::max(m_dirtyBottom, row);
    m_dirtyLeft = std::min(m_dirtyLeft, firstColumn);
    m_dirtyRight = std::max(m_dirtyRight, lastColumn);
}

// The list is a flat table, so no index has children.
int FileList::rowCount(const QModelIndex& parent) const {
    return parent.isValid() ? 0 : RowCount();
}

int FileList::columnCount(const QModelIndex& parent) const {
    return parent.isValid() ? 0 : kColumnCount;
}

QVariant FileList::data(const QModelIndex& index, int role) const {
    if (!index.isValid() || index.row() >= RowCount())
        return QVariant();
    switch (role) {
    case Qt::DisplayRole:
        // The row keeps the real bytes as escapes; people see them as \xFF.
        return DisplayFileName(Text(index.row(), index.column()));
    case Qt::DecorationRole:
        // Icons show only in the current name column and only when a decoration function is set;
        // that function maps the row's image index.
        if (index.column() == COL_CURRENT && m_decoration)
            return m_decoration(m_rows[static_cast<size_t>(index.row())].image);
        return QVariant();
    case Qt::TextAlignmentRole:
        return IsColumnRightAligned(index.column()) ? QVariant(Qt::AlignRight | Qt::AlignVCenter)
                                                    : QVariant(Qt::AlignLeft | Qt::AlignVCenter);
    default:
        return QVariant();
    }
}

QVariant FileList::headerData(int section, Qt::Orientation orientation, int role) const {
    // Only the column headers have data; vertical headers get none.
    if (orientation != Qt::Horizontal)
        return QVariant();
    if (role == Qt::DisplayRole)
        return ColumnHeader(section);
    if (role == Qt::TextAlignmentRole)
        return IsColumnRightAligned(section) ? QVariant(Qt::AlignRight | Qt::AlignVCenter)
                                             : QVariant(Qt::AlignLeft | Qt::AlignVCenter);
    return QVariant();
}

// No cell carries ItemIsEditable, so views do not edit text in place.
Qt::ItemFlags FileList::flags(const QModelIndex& index) const {
    if (!index.isValid())
        return Qt::NoItemFlags;
    // Rows can be dragged to a new place; the view moves them itself.
    return Qt::ItemIsEnabled | Qt::ItemIsSelectable | Qt::ItemIsDragEnabled;
}
