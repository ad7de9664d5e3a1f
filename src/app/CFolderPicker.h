// SPDX-License-Identifier: GPL-3.0-or-later
// The folder chooser: a title above a tree of the file system's folders, a status line with
// the selected path, and OK only while a real folder is selected.
#pragma once

#include <QDialog>
#include <QString>

class QFileSystemModel;
class QLabel;
class QModelIndex;
class QPushButton;
class QTreeView;

class CFolderPicker : public QDialog {
    Q_OBJECT

public:
    // initialFolder is selected when the picker opens; empty selects nothing.
    explicit CFolderPicker(const QString& title, const QString& initialFolder = QString(),
                           QWidget* parent = nullptr);

    // Runs the picker modally: IDOK when the user chose a folder that exists, IDCANCEL after
    // Cancel, Esc or the close box.
    int DoModal();

    // The chosen folder as a target folder text: no trailing '/', the root is the empty text.
    QString GetPath() const;

    // Puts the title, the initial selection and its status in place. DoModal runs it first;
    // tests run it alone to drive the picker without a modal loop.
    void Prepare();

    // Selects `path` in the tree (a path that is not in the tree only becomes the selected
    // path) and shows it in the status line.
    void SetSelection(const QString& path);

    // The text itself up to 35 characters; longer, its first 35 followed by "...".
    static QString ShortenForStatus(const QString& text);

    static constexpr int kStatusLength = 35;

    // OK: closes with Accepted only when the selected path is a folder at this moment.
    void accept() override;

private:
    void OnSelChanged(const QModelIndex& current);
    void SetStatusText(const QString& text);
    void UpdateOkButton();

    QString m_strTitle;
    QString m_strInitialFolder;
    QString m_strPath; // the selected path as the file system names it ("/" for the root)

    QFileSystemModel* m_model = nullptr;
    QLabel* m_title = nullptr;
    QTreeView* m_tree = nullptr;
    QLabel* m_status = nullptr;
    QPushButton* m_ok = nullptr;
    QPushButton* m_cancel = nullptr;
};
