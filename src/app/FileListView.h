// SPDX-License-Identifier: GPL-3.0-or-later
// The list view of the main window: a tree view over the row store that leaves select-all and
// copy to the window's own shortcuts, reports every double-click, a click on a column header
// and a drag of the selected rows to a new place and, while empty, says what to do.
#pragma once

#include <QTreeView>

class FileList;
class QMimeData;

class FileListView : public QTreeView {
    Q_OBJECT

public:
    FileListView(FileList& list, QWidget* parent = nullptr);

    // The muted line shown in the middle of the list while it holds no rows.
    void SetEmptyHint(const QString& text);
    QString EmptyHint() const { return m_emptyHint; }

    // The header's arrow on `column`, up for direction +1, down for -1; column -1 hides it.
    void ShowSortIndicator(int column, int direction);
    int SortIndicatorColumn() const;

    // The drag of rows within this view carries only this mark: the rows moved are the selected
    // ones. A drop whose data lacks it (files from elsewhere) is left to the window.
    static QMimeData* RowsMimeData();
    static bool IsRowsDrag(const QMimeData* data);
    // The row a drop at `point` (viewport coordinates) puts the dragged rows before: below the
    // middle of a row means after it, below the last row the end of the list.
    int DropRowAt(const QPoint& point) const;

signals:
    void DoubleClicked();
    void HeaderClicked(int column);
    // The selected rows were dropped to stand before row `before`.
    void RowsDropped(int before);

protected:
    void dataChanged(const QModelIndex& topLeft, const QModelIndex& bottomRight,
                     const QList<int>& roles = QList<int>()) override;
    void keyPressEvent(QKeyEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;
    void paintEvent(QPaintEvent* event) override;
    void startDrag(Qt::DropActions supportedActions) override;
    void dragEnterEvent(QDragEnterEvent* event) override;
    void dragMoveEvent(QDragMoveEvent* event) override;
    void dragLeaveEvent(QDragLeaveEvent* event) override;
    void dropEvent(QDropEvent* event) override;

private:
    void ApplyColumnWidth(int column, int width);
    void SetDropRow(int row);

    QString m_emptyHint;
    int m_dropRow = -1; // where the line of a drag in progress is drawn; -1 for none
};
