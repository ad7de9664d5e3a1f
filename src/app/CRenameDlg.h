// The main window: the file list between two tool bars, the menu and the status line; the
// target of every command, shortcut, drop and double-click.
#pragma once

#include "gather/PathGatherer.h"
#include "list/FileList.h"

#include <QDialog>
#include <QHash>
#include <cstdint>
#include <memory>

class CInputDlg;
class FileListView;
struct InputTexts;
class IconCache;
class QAction;
class QLabel;
class QMenuBar;
class QToolBar;
class UserPrompt;

class CRenameDlg : public QDialog {
    Q_OBJECT

public:
    // The window asks everything through `prompt`.
    CRenameDlg(IconCache& icons, std::unique_ptr<UserPrompt> prompt, QWidget* parent = nullptr);
    ~CRenameDlg() override;

    // Runs a command of the table; false for an id it does not know.
    bool OnCommand(int id);
    void RefreshUiState();

    // Operations run by commands and shortcuts.
    void OnCancel();
    void ClearList();
    void ResetNewNames();
    void ToggleColumn(int column);
    void ShowColumn(int column);
    void ShowVersion();
    void AddFilesFromDialog();
    void DeleteSelectedRows();
    void ShowItemCount(int count);
    void ApplyRenames();
    void ReplaceText();
    void AddPrefix();
    void AddSuffix();
    void DirectRename();
    void OnDblclkList();

    // Ordering (CRenameDlgOrdering.cpp).
    void SortRows();
    void MoveRowsUp();
    void MoveRowsDown();

    // Text lists (CRenameDlgTextLists.cpp); the four export commands call ExportList.
    void ExportList(int mode);
    void ExportNamesToClipboard();
    void ExportNamesToFile();
    void ExportPathsToClipboard();
    void ExportPathsToFile();
    void ImportNewNames();
    void ImportPathList();

    // Deletions and numbers (CRenameDlgDeletions.cpp, CRenameDlgNumbers.cpp).
    void DeleteName();
    void DeleteByPosition();
    void DeleteEnclosed();
    void KeepDigitsOnly();
    void PadDigits();
    void AddNumbers();

    // Extensions, folder names and the target folder (CRenameDlgExtensions.cpp,
    // CRenameDlgFolders.cpp).
    void DeleteExtension();
    void AddExtension();
    void ChangeExtension();
    void PrefixFolderName();
    void SuffixFolderName();
    void UnifyTargetFolder();

    // Patterns, letter case and dates (CRenameDlgPatternsCaseDates.cpp).
    void ReplaceRegex();
    void ChangeCase();

    // Local paths dropped on the window.
    void OnDropFiles(const QStringList& paths);

    // State read by tests and the operations.
    FileList& List() { return m_list; }
    FileListView* ListView() const { return m_listView; }
    QAction* Action(int id) const { return m_actions.value(id); }
    QToolBar* LeftBar() const { return m_leftBar; }
    QToolBar* RightBar() const { return m_rightBar; }
    QMenuBar* MenuBar() const { return m_menuBar; }
    QLabel* StatusLine() const { return m_status; }
    std::uint32_t ColumnBits() const { return m_columnBits; }
    UserPrompt& Prompt() { return *m_prompt; }
    // The caption of message boxes: the application's name.
    QString Caption() const;

    void accept() override; // Enter does nothing
    void reject() override; // Esc and the close box

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void dragEnterEvent(QDragEnterEvent* event) override;
    void dropEvent(QDropEvent* event) override;

private:
    void BuildMenu();
    QToolBar* BuildToolBar(const std::vector<int>& buttons);
    void LayoutControls();
    // Shortcuts of the main window and its children; true when the event is consumed.
    bool PreTranslateMessage(QObject* watched, QEvent* event);
    bool IsCommandBuilt(int id) const;
    void SetStatusPainted(const QString& text);
    // Fills the parameter dialog with an operation's texts and choices and runs it; true
    // after OK.
    bool AskParameters(CInputDlg& dialog, const InputTexts& texts,
                       const QStringList& choices = QStringList());
    // Shows an operation's refusal of its parameters; nothing for an empty message.
    void ShowRefusal(const QString& message);
    void GatherIntoList(const QStringList& paths);

    FileList m_list;
    std::unique_ptr<UserPrompt> m_prompt;
    QToolBar* m_leftBar = nullptr;
    QToolBar* m_rightBar = nullptr;
    FileListView* m_listView = nullptr;
    QMenuBar* m_menuBar = nullptr;
    QWidget* m_client = nullptr;
    QLabel* m_status = nullptr;
    QHash<int, QAction*> m_actions;
    std::uint32_t m_columnBits = 0;
    FolderAnswer m_folderAnswer = FOLDER_UNASKED;
};
