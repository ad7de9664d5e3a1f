// The list view of the main window: a tree view over the row store that leaves select-all and
// copy to the window's own shortcuts and reports every double-click.
#pragma once

#include <QTreeView>

class FileList;

class FileListView : public QTreeView {
    Q_OBJECT

public:
    FileListView(FileList& list, QWidget* parent = nullptr);

signals:
    void DoubleClicked();

protected:
    void keyPressEvent(QKeyEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;

private:
    void ApplyColumnWidth(int column, int width);
};
