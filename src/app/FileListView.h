// SPDX-License-Identifier: GPL-3.0-or-later
// The list view of the main window: a tree view over the row store that leaves select-all and
// copy to the window's own shortcuts, reports every double-click and, while empty, says what
// to do.
#pragma once

#include <QTreeView>

class FileList;

class FileListView : public QTreeView {
    Q_OBJECT

public:
    FileListView(FileList& list, QWidget* parent = nullptr);

    // The muted line shown in the middle of the list while it holds no rows.
    void SetEmptyHint(const QString& text);
    QString EmptyHint() const { return m_emptyHint; }

signals:
    void DoubleClicked();

protected:
    void dataChanged(const QModelIndex& topLeft, const QModelIndex& bottomRight,
                     const QList<int>& roles = QList<int>()) override;
    void keyPressEvent(QKeyEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;
    void paintEvent(QPaintEvent* event) override;

private:
    void ApplyColumnWidth(int column, int width);

    QString m_emptyHint;
};
