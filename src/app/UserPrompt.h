// SPDX-License-Identifier: GPL-3.0-or-later
// The one seam through which the window asks the user anything: messages, file dialogs, the
// parameter dialog, the folder picker and the moments long work gives the user.
#pragma once

#include <QString>
#include <QStringList>
#include <optional>

class CInputDlg;

class UserPrompt {
public:
    virtual ~UserPrompt() = default;

    // A message box captioned `caption`; style is MB_OK, MB_OKCANCEL or MB_YESNO, with an
    // MB_ICON* value added. Returns IDOK, IDCANCEL, IDYES or IDNO.
    virtual int ShowMessage(const QString& text, const QString& caption, int style) = 0;

    // Open dialog with multiple selection; empty when cancelled.
    virtual QStringList AskOpenFiles(const QString& title, const QString& filter) = 0;
    // Open dialog for one file; empty when cancelled.
    virtual QString AskOpenFile(const QString& title, const QString& filter) = 0;
    // A folder dialog that shows folders only; empty when cancelled.
    virtual QString AskFolder(const QString& title) = 0;
    // Save dialog; empty when cancelled.
    virtual QString AskSaveFile(const QString& title, const QString& filter,
                                const QString& defaultSuffix) = 0;

    // Runs the parameter dialog the caller filled; returns IDOK or IDCANCEL.
    virtual int RunInputDialog(CInputDlg& dialog) = 0;

    // The folder picker under `title`, with nothing selected at first. The chosen folder
    // carries no trailing '/' (the root is the empty text); nothing when cancelled.
    virtual std::optional<QString> PickFolder(const QString& title) = 0;

    // Long work has written `status` into the status line: give the user a moment, in which
    // the window paints and its cancel button can be pressed. False stops the work.
    virtual bool WorkProgressed(const QString& status) = 0;
};
