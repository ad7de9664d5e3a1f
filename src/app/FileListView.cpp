// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/FileListView.h"

#include "list/Columns.h"
#include "list/FileList.h"

#include <QHeaderView>
#include <QKeyEvent>
#include <QPainter>
#include <algorithm>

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
    header()->setSectionsClickable(false);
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
    if (m_emptyHint.isEmpty() || !model() || model()->rowCount() > 0)
        return;
    QPainter painter(viewport());
    painter.setPen(palette().color(QPalette::Disabled, QPalette::Text));
    painter.drawText(viewport()->rect().adjusted(8, 8, -8, -8), Qt::AlignCenter | Qt::TextWordWrap,
                     m_emptyHint);
}
