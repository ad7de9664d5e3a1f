// SPDX-License-Identifier: GPL-3.0-or-later
// The main window: the file list between two tool bars, the menu and the status line; the
// target of every command, shortcut, drop and double-click.
#pragma once

#include "app/LivePreview.h"
#include "gather/PathGatherer.h"
#include "list/FileList.h"
#include "platform/WorkProgress.h"

#include <QDialog>
#include <QHash>
#include <QSize>
#include <array>
#include <cstdint>
#include <functional>
#include <memory>

class CInputDlg;
class FileListView;
class ProposalMarker;
struct InputTexts;
class IconCache;
class QAction;
class QLabel;
class QMenuBar;
class QPushButton;
class QToolBar;
class UserPrompt;
class WindowSettings;
struct SortParams;

class CRenameDlg : public QDialog {
    Q_OBJECT

public:
    // The window asks everything through `prompt`.
    CRenameDlg(IconCache& icons, std::unique_ptr<UserPrompt> prompt, QWidget* parent = nullptr);
    ~CRenameDlg() override;

    // Offers the paths as one drop once the window runs, so that a question about a folder
    // stands over the window; no paths, nothing happens.
    void OfferStartPaths(const QStringList& paths);

    // Runs a command of the table; false for an id it does not know.
    bool OnCommand(int id);
    void RefreshUiState();
    // Brings the commands that act on the selection into line with it; runs at every change
    // of the selection, however it came.
    void RefreshSelectionState();

    // Operations run by commands and shortcuts.
    void OnCancel();
    void ClearList();
    void ResetNewNames();
    void ToggleColumn(int column);
    void ShowColumn(int column);
    void ShowVersion();
    void AddFilesFromDialog();
    // A folder chosen in a folder dialog, offered as a dropped folder is.
    void AddFolderFromDialog();
    void DeleteSelectedRows();
    void ShowItemCount(int count);
    void ApplyRenames();

    // Undo (CRenameDlgUndo.cpp): the latest pass, and at start-up a pass that did not end.
    void UndoLastPass();
    void OfferUndoOfUnfinishedPass();
    void ReplaceText();
    void AddPrefix();
    void AddSuffix();
    // The focused row when it is selected, else the first selected row.
    void DirectRename();
    // F2: the current row, selected or not; without one, as DirectRename.
    void RenameCurrentRow();
    void OnDblclkList();

    // Ordering (CRenameDlgOrdering.cpp).
    void SortRows();
    void MoveRowsUp();
    void MoveRowsDown();
    // A click on a column header: sorts by that column, ascending, or the other way round when
    // the list is already sorted by it; the header shows the order.
    void SortByColumn(int column);
    // The selected rows dragged to stand before row `before`.
    void MoveRowsTo(int before);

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
    void DecodeNames();
    // Unicode normalization and ASCII transliteration (CRenameDlgNameEncodings.cpp).
    void NormalizeNameForms();
    void MakeNamesAscii();
    void PrefixFolderName();
    void SuffixFolderName();
    void UnifyTargetFolder();

    // Numbered names for rows whose targets are taken (CRenameDlgConflictsHidden.cpp).
    void FixConflicts();
    // 보기 > "숨김 파일 포함": whether folders expanded from now on give hidden names too; kept
    // between runs.
    void ToggleHiddenFiles();
    bool IncludesHiddenFiles() const { return m_includeHidden; }

    // Patterns, letter case and dates (CRenameDlgPatternsCaseDates.cpp).
    void ReplaceRegex();
    void ChangeCase();
    void InsertDate();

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
    // The marks of the rows: what the renaming pass would do with each.
    ProposalMarker& Marker() { return *m_marker; }
    // The button that stops long work; shown only while work runs.
    QPushButton* StopButton() const { return m_stopButton; }
    bool IsWorking() const { return m_working; }
    // The width of each tool bar and the height of the status line, as laid out.
    int BarWidth() const { return m_barWidth; }
    int StatusHeight() const { return m_statusHeight; }
    std::uint32_t ColumnBits() const { return m_columnBits; }
    UserPrompt& Prompt() { return *m_prompt; }
    // What the window keeps between runs; read at construction, written when it closes.
    WindowSettings& Settings() { return *m_settings; }
    // Writes the window's place, its columns and the last sort to the settings file.
    void SaveSettings();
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
    // Sizes of the faces, buttons, bars and status line for the window's font.
    void MeasureControls();
    QToolBar* BuildToolBar(const std::vector<int>& buttons);
    // The client area at start: the window's dialog units, grown to show the list's start
    // columns and every tool-bar button.
    QSize StartClientSize() const;
    void LayoutControls();
    // Shortcuts of the main window and its children; true when the event is consumed.
    bool PreTranslateMessage(QObject* watched, QEvent* event);
    bool IsCommandBuilt(int id) const;
    void SetStatusPainted(const QString& text);
    // The progress of long work in the status line; the window paints it when the work
    // gives the user a moment.
    void ShowProgress(const QString& text);
    // Fills the parameter dialog with an operation's texts and choices and runs it; true
    // after OK. With a `preview`, the dialog opens beside the list and each edit of its
    // fields shows the operation's result in the list; when the dialog closes the names are
    // as they were, so that after OK the operation itself runs once, as without a preview.
    // The dialog's fields offer their recent values, and its choice opens at the one last
    // taken; both are kept after OK.
    bool AskParameters(CInputDlg& dialog, const InputTexts& texts,
                       const QStringList& choices = QStringList(),
                       const NamePreview& preview = NamePreview());
    // Shows an operation's refusal of its parameters; nothing for an empty message.
    void ShowRefusal(const QString& message);
    void GatherIntoList(const QStringList& paths);
    void DirectRenameRow(int row);
    // The settings key of the dialog of the command that runs; empty for a dialog whose values
    // are not kept.
    QString DialogKey() const;
    // The start size and place: the list's start columns whole, inside the screen's free area.
    void PlaceOnScreen();
    void RestoreSettings();
    // Sorts the rows and shows the order in the header; the sort dialog opens at it next time.
    void ApplySort(const SortParams& params);
    // The list is no longer in the order the header shows.
    void ForgetHeaderSort();
    // Undoes the journal's pass, brings the rows of the moved entries to their restored paths and
    // shows the closing message.
    void UndoJournalOf(const QString& journalPath);

    // Long work (CRenameDlgWork.cpp). Between BeginWork and EndWork only the cancel button
    // beside the status line and Esc act; the progress from ReportWorkAs writes the status
    // line at most ten times a second, lets the window paint, and asks the work to stop once
    // the user cancelled.
    void BeginWork();
    void EndWork();
    // Shown at the first report of progress, so that short work does not flicker.
    void ShowWorkControls(bool working);
    WorkProgress ReportWorkAs(std::function<QString(qint64 done, qint64 total)> statusText);
    void StopWork();
    // Reads the sizes and times the rows lack (a walk leaves them unread while nothing shows
    // them) before a column, a sort or an operation needs them, with progress and the cancel
    // button; rows that could not be read are reported as gathering problems are, and keep no
    // value. The size and time columns shown in `columnBits` get their texts. False when the
    // user stopped the reading: the caller then leaves its work undone.
    bool ReadSizesAndTimesFirst(std::uint32_t columnBits);
    // True when a key event to the window is consumed while work runs.
    bool FilterInputWhileWorking(QObject* watched, QEvent* event);

    FileList m_list;
    // Watches the list, so it is declared after it and ends before it.
    std::unique_ptr<ProposalMarker> m_marker;
    std::unique_ptr<UserPrompt> m_prompt;
    QToolBar* m_leftBar = nullptr;
    QToolBar* m_rightBar = nullptr;
    FileListView* m_listView = nullptr;
    QMenuBar* m_menuBar = nullptr;
    QWidget* m_client = nullptr;
    QLabel* m_status = nullptr;
    bool m_statusShowsCount = false; // not progress: the count follows the marks
    QPushButton* m_stopButton = nullptr;
    bool m_working = false;
    bool m_stopRequested = false;
    bool m_closeAfterWork = false;
    QHash<int, QAction*> m_actions;
    QSize m_faceSize;
    QSize m_buttonSize;
    int m_barWidth = 0;
    int m_statusHeight = 0;
    std::uint32_t m_columnBits = 0;
    FolderAnswer m_folderAnswer = FOLDER_UNASKED;
    bool m_includeHidden = true;
    std::unique_ptr<WindowSettings> m_settings;
    int m_runningCommand = 0; // the command whose handler runs; 0 between commands
    // The column and direction of the last header sort while the rows are still in its order.
    int m_sortColumn = -1;
    int m_sortDirection = 1;
    bool m_sortNatural = false; // the last sort was the name's natural order
    bool m_sorting = false;     // the header's own sort is reordering the rows
    // Widths an optional column takes when shown again.
    std::array<int, 7> m_shownWidths{};
};
