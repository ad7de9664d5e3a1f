// SPDX-License-Identifier: GPL-3.0-or-later
// The row store: every list row with its entry, seven cell texts, image, selection and focus.
#pragma once

#include "list/Columns.h"
#include "list/FileEntry.h"
#include "list/IconKeys.h"

#include <QAbstractTableModel>
#include <QHash>
#include <QItemSelectionModel>
#include <array>
#include <functional>
#include <memory>
#include <vector>

class FileList : public QAbstractTableModel {
    Q_OBJECT

public:
    // A row as it is handed in; the store keeps it in a smaller form. With namesFromPath the
    // current and the proposed name are the name that ends the entry's path, kept as part of
    // the path rather than as texts of their own (a million rows would otherwise hold a million
    // more small allocations), and texts[COL_CURRENT] and texts[COL_NEW] are not read.
    struct Row {
        std::unique_ptr<FileEntry> entry;
        std::array<QString, kColumnCount> texts;
        int image = -1;
        bool namesFromPath = false;
    };

    // Many cell changes at once send one change signal when the outermost batch closes.
    class Batch {
    public:
        explicit Batch(FileList& list) : m_list(list) { m_list.BeginBatch(); }
        ~Batch() { m_list.EndBatch(); }
        Batch(const Batch&) = delete;
        Batch& operator=(const Batch&) = delete;

    private:
        FileList& m_list;
    };

    // The picture of an image index, for the view; the core itself has none.
    using Decoration = std::function<QVariant(int image)>;

    explicit FileList(QObject* parent = nullptr);
    ~FileList() override;

    IconKeys& Icons() { return m_iconKeys; }
    const IconKeys& Icons() const { return m_iconKeys; }
    void SetDecoration(Decoration decoration) { m_decoration = std::move(decoration); }
    int RowCount() const { return static_cast<int>(m_rows.size()); }

    // Appending: one row, or many with a single insertion signal. Return the first new index.
    int AppendRow(Row row);
    int AppendRows(std::vector<Row> rows);
    // Many rows made one at a time by makeRow(0) .. makeRow(count - 1), so that no second
    // array of rows exists; one insertion signal.
    int AppendRows(size_t count, const std::function<Row(size_t)>& makeRow);

    FileEntry* ItemData(int row) const;
    // A name read from its path is made on each call: read it once where a loop needs it twice.
    QString Text(int row, int column) const;
    // The same text without a copy, for a loop over many rows: the view holds until the row or
    // the list changes.
    QStringView TextView(int row, int column) const;
    void SetText(int row, int column, const QString& text);
    // Whether the proposed name is the current name, as a row starts and as ResetProposedName
    // leaves it; it then follows the current name, also when the entry's path changes.
    bool ProposesCurrentName(int row) const;
    void ResetProposedName(int row);

    // A proposed name kept to be put back later, without a copy of its text: a name read from
    // the row's path is kept as that path (a shared copy), any other as its text.
    struct KeptName {
        QString text; // the path when inPath
        bool inPath = false;
    };
    KeptName KeepProposedName(int row) const;
    // Puts the kept name back as the row's proposal where it differs; a row whose path is still
    // the kept one proposes its current name again.
    void RestoreProposedName(int row, const KeptName& kept);
    // The mark a name operation left on the row (see FileEntry.h); setting a different one
    // counts as a change of the proposed name.
    NameProblem NameProblemOf(int row) const;
    void SetNameProblem(int row, NameProblem problem);
    int Image(int row) const;
    // After the row's entry moved: its current name is again the name that ends its path, shown
    // with the given image.
    void TakeNameFromPath(int row, int image);
    // After the row's entry moved by its own rename: its current and proposed name are again the
    // name that ends its path, shown with the given image, and its folder is the path's folder.
    void TakeMovedPath(int row, int image);

    // Selection and focus, shared with the view.
    QItemSelectionModel* SelectionModel() { return &m_selection; }
    bool IsSelected(int row) const;
    bool IsFocused(int row) const;
    int FocusedRow() const;
    void SetSelected(int row, bool selected);
    void SetFocused(int row, bool focused);
    bool HasSelection() const { return m_selection.hasSelection(); }
    std::vector<int> SelectedRows() const; // ascending
    // The first selected row after `from` (from -1: the first selected row); -1 when none.
    int NextSelected(int from) const;
    // The nearest selected row above `from`; -1 when none.
    int NextSelectedAbove(int from) const;
    // Deselects every selected row and takes the focus from a selected row.
    void DeselectAll();

    // Removing rows frees their entries. Returns how many rows went.
    void RemoveRow(int row);
    int RemoveSelectedRows();
    void RemoveAllRows();

    // Reorders all rows by comparing entries (negative: first goes before); ties keep their
    // order. Selection and focus travel with their rows.
    void SortRows(const std::function<int(const FileEntry&, const FileEntry&)>& compare);
    // Puts the rows in a new order in one layout change: order[i] is the present index of the
    // row that comes to index i, and must name every row once. Selection and focus travel
    // with their rows. False, with nothing changed, when order is not such a permutation.
    bool ReorderRows(const std::vector<int>& order);
    // Asks the view to scroll until the row is wholly visible. Inside a batch only the last
    // request is sent, when the batch closes.
    void EnsureVisible(int row);

    int ColumnWidth(int column) const;
    void SetColumnWidth(int column, int width);

    void BeginBatch();
    void EndBatch();

    // QAbstractItemModel
    int rowCount(const QModelIndex& parent = QModelIndex()) const override;
    int columnCount(const QModelIndex& parent = QModelIndex()) const override;
    QVariant data(const QModelIndex& index, int role) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role) const override;
    Qt::ItemFlags flags(const QModelIndex& index) const override;

signals:
    void EnsureVisibleRequested(int row);
    void ColumnWidthChanged(int column, int width);

private:
    void MarkChanged(int row, int firstColumn, int lastColumn);
    void RemoveRange(int first, int last);
    void ApplyOrder(const std::vector<int>& order);

    // The texts few rows have: the optional columns, and a current name that is not the name
    // ending the entry's path.
    struct RareTexts {
        QString current;
        std::array<QString, kColumnCount - kFirstOptionalColumn> optional;
    };

    // A row as kept: a million rows are kept, so it holds no empty optional texts, its names
    // are read from its path while they are the path's, and its folder text is kept once for
    // all rows with the same folder.
    struct StoredRow {
        std::unique_ptr<FileEntry> entry;
        QString proposed; // unused while proposedIsCurrent
        std::unique_ptr<RareTexts> rare;
        int folder = 0; // position in m_folders
        // Packed with the two flags into one word: a million rows save eight bytes each.
        int image : 30 = -1;
        unsigned currentFromPath : 1 = 0; // the current name is the name that ends entry->path
        unsigned proposedIsCurrent : 1 = 0;
    };

    StoredRow Store(Row row);
    static QString CurrentName(const StoredRow& stored);
    static QStringView CurrentNameView(const StoredRow& stored);
    static void SetCurrentName(StoredRow& stored, const QString& text);
    int InternFolder(const QString& folder);

    IconKeys m_iconKeys;
    Decoration m_decoration;
    std::vector<StoredRow> m_rows;
    std::vector<QString> m_folders; // every folder text rows have held, each once
    QHash<QString, int> m_folderIndexes;
    int m_lastFolder = -1; // the latest one interned: rows come folder by folder
    QItemSelectionModel m_selection;
    std::array<int, kColumnCount> m_widths{};
    int m_batchDepth = 0;
    int m_dirtyTop = -1, m_dirtyBottom = -1, m_dirtyLeft = -1, m_dirtyRight = -1;
    int m_pendingVisible = -1; // the row to scroll to when the batch closes
};
