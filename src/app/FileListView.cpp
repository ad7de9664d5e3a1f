// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/FileListView.h"

#include "list/Columns.h"
#include "list/FileList.h"

#include <QCoreApplication>
#include <QDrag>
#include <QDragEnterEvent>
#include <QDropEvent>
#include <QHeaderView>
#include <QKeyEvent>
#include <QMimeData>
#include <QPainter>
#include <algorithm>

namespace {

const QString kRowsMimeType = QStringLiteral("application/x-brevolium-rows");

// The process's own mark: rows dragged from another Brevolium are not rows of this list.
QByteArray RowsDragMark() {
    return QByteArray::number(QCoreApplication::applicationPid());
}

} // namespace

FileListView::FileListView(FileList& list, QWidget* parent) : QTreeView(parent) {
    // Uniform heights and ranged change signals keep 100,000 rows quick.
    setUniformRowHeights(true);
    setRootIsDecorated(false);
    setItemsExpandable(false);
    setAllColumnsShowFocus(true);
    setSelectionMode(QAbstractItemView::ExtendedSelection);
    setSelectionBehavior(QAbstractItemView::SelectRows);
    setEditTriggers(QAbstractItemView::NoEditTriggers);
    setSortingEnabled(false);
    setModel(&list);
    setSelectionModel(list.SelectionModel());
    // A click on a header sorts by that column; the window decides the direction.
    header()->setSectionsClickable(true);
    header()->setSortIndicatorShown(false);
    connect(header(), &QHeaderView::sectionClicked, this, &FileListView::HeaderClicked);
    // Selected rows are dragged by their selection: a press on a selected row keeps the
    // selection until the mouse is released without a drag.
    setDragEnabled(true);
    setAcceptDrops(true);
    setDragDropMode(QAbstractItemView::DragDrop);
    setDropIndicatorShown(false); // the line between rows is drawn here
    header()->setStretchLastSection(false);
    header()->setSectionResizeMode(QHeaderView::Interactive);
    header()->setMinimumSectionSize(1);
    for (int column = 0; column < kColumnCount; ++column)
        ApplyColumnWidth(column, list.ColumnWidth(column));
    connect(&list, &FileList::ColumnWidthChanged, this, &FileListView::ApplyColumnWidth);
    connect(&list, &FileList::EnsureVisibleRequested, this, [this, &list](int row) {
        scrollTo(list.index(row, 0), QAbstractItemView::EnsureVisible);
    });
}

void FileListView::ApplyColumnWidth(int column, int width) {
    setColumnHidden(column, width == 0);
    if (width > 0)
        setColumnWidth(column, width);
}

void FileListView::dataChanged(const QModelIndex& topLeft, const QModelIndex& bottomRight,
                               const QList<int>& roles) {
    // The tree view measures every changed row to find what to repaint, which costs more than
    // the change itself when a pass rewrites 100,000 rows. Only the rows on screen can need
    // a repaint; an open editor still hears of every change.
    const int first = topLeft.row();
    const int last = bottomRight.row();
    if (state() == EditingState || last - first < 64 || !topLeft.isValid() ||
        !bottomRight.isValid()) {
        QTreeView::dataChanged(topLeft, bottomRight, roles);
        return;
    }
    const QModelIndex top = indexAt(QPoint(0, 0));
    const QModelIndex bottom = indexAt(QPoint(0, viewport()->height() - 1));
    const int firstShown = top.isValid() ? top.row() : 0;
    const int lastShown = bottom.isValid() ? bottom.row() : model()->rowCount() - 1;
    const int from = std::max(first, firstShown);
    const int to = std::min(last, lastShown);
    if (from > to)
        return;
    QAbstractItemModel* rows = model();
    QTreeView::dataChanged(rows->index(from, topLeft.column()),
                           rows->index(to, bottomRight.column()), roles);
}

void FileListView::keyPressEvent(QKeyEvent* event) {
    // Ctrl+A sorts and Ctrl+C copies names in this program; the view's own meanings must not
    // run first.
    if (event == QKeySequence::SelectAll || event == QKeySequence::Copy) {
        event->ignore();
        return;
    }
    QTreeView::keyPressEvent(event);
}

void FileListView::mouseDoubleClickEvent(QMouseEvent* event) {
    QTreeView::mouseDoubleClickEvent(event);
    emit DoubleClicked();
}

void FileListView::SetEmptyHint(const QString& text) {
    m_emptyHint = text;
    viewport()->update();
}

void FileListView::paintEvent(QPaintEvent* event) {
    QTreeView::paintEvent(event);
    if (m_dropRow >= 0 && model() && model()->rowCount() > 0) {
        // The line the dragged rows would be put at: the top of the row, or the bottom of the
        // last row for the end of the list.
        const int rows = model()->rowCount();
        const QRect rect = visualRect(model()->index(std::min(m_dropRow, rows - 1), 0));
        const int y = m_dropRow < rows ? rect.top() : rect.bottom();
        QPainter painter(viewport());
        painter.setPen(QPen(palette().color(QPalette::Highlight), 2));
        painter.drawLine(0, y, viewport()->width(), y);
    }
    if (m_emptyHint.isEmpty() || !model() || model()->rowCount() > 0)
        return;
    QPainter painter(viewport());
    painter.setPen(palette().color(QPalette::Disabled, QPalette::Text));
    painter.drawText(viewport()->rect().adjusted(8, 8, -8, -8), Qt::AlignCenter | Qt::TextWordWrap,
                     m_emptyHint);
}

void FileListView::ShowSortIndicator(int column, int direction) {
    if (column < 0) {
        header()->setSortIndicatorShown(false);
        header()->setSortIndicator(-1, Qt::AscendingOrder);
        return;
    }
    header()->setSortIndicator(column, direction < 0 ? Qt::DescendingOrder : Qt::AscendingOrder);
    header()->setSortIndicatorShown(true);
}

int FileListView::SortIndicatorColumn() const {
    return header()->isSortIndicatorShown() ? header()->sortIndicatorSection() : -1;
}

QMimeData* FileListView::RowsMimeData() {
    auto* data = new QMimeData;
    data->setData(kRowsMimeType, RowsDragMark());
    return data;
}

bool FileListView::IsRowsDrag(const QMimeData* data) {
    return data && data->hasFormat(kRowsMimeType) && data->data(kRowsMimeType) == RowsDragMark();
}

int FileListView::DropRowAt(const QPoint& point) const {
    const int rows = model() ? model()->rowCount() : 0;
    const QModelIndex index = indexAt(QPoint(0, point.y()));
    if (!index.isValid())
        return point.y() < 0 ? 0 : rows;
    const QRect rect = visualRect(index);
    return point.y() > rect.center().y() ? index.row() + 1 : index.row();
}

void FileListView::SetDropRow(int row) {
    if (row == m_dropRow)
        return;
    m_dropRow = row;
    viewport()->update();
}

void FileListView::startDrag(Qt::DropActions) {
    // The model's own drag data would copy every selected cell: with 100,000 rows selected
    // that is the whole list. The drag carries a mark, and the selection says which rows move.
    auto* drag = new QDrag(this);
    drag->setMimeData(RowsMimeData());
    drag->exec(Qt::MoveAction);
    SetDropRow(-1);
}

void FileListView::dragEnterEvent(QDragEnterEvent* event) {
    if (!IsRowsDrag(event->mimeData())) {
        event->ignore(); // files from elsewhere go to the window
        return;
    }
    event->setDropAction(Qt::MoveAction);
    event->accept();
    SetDropRow(DropRowAt(event->position().toPoint()));
}

void FileListView::dragMoveEvent(QDragMoveEvent* event) {
    if (!IsRowsDrag(event->mimeData())) {
        event->ignore();
        return;
    }
    QTreeView::dragMoveEvent(event); // scrolls the list near its edges
    event->setDropAction(Qt::MoveAction);
    event->accept();
    SetDropRow(DropRowAt(event->position().toPoint()));
}

void FileListView::dragLeaveEvent(QDragLeaveEvent* event) {
    QTreeView::dragLeaveEvent(event);
    SetDropRow(-1);
}

void FileListView::dropEvent(QDropEvent* event) {
    if (!IsRowsDrag(event->mimeData())) {
        event->ignore();
        return;
    }
    const int before = DropRowAt(event->position().toPoint());
    SetDropRow(-1);
    // The rows are moved here, not by the drag's end in the source, which would remove them.
    event->setDropAction(Qt::CopyAction);
    event->accept();
    emit RowsDropped(before);
}
