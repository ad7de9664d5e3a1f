// SPDX-License-Identifier: GPL-3.0-or-later
// The prompt seam answered by real Qt dialogs.
#pragma once

#include "app/UserPrompt.h"

class QWidget;

class QtUserPrompt : public UserPrompt {
public:
    // The owner may be null; dialogs are then shown without a parent window.
    explicit QtUserPrompt(QWidget* owner = nullptr) : m_owner(owner) {}
    // Lets the window be set after the prompt is built; only dialogs opened later take it as their
    // parent.
    void SetOwner(QWidget* owner) { m_owner = owner; }

    int ShowMessage(const QString& text, const QString& caption, int style) override;
    QStringList AskOpenFiles(const QString& title, const QString& filter) override;
    QString AskOpenFile(const QString& title, const QString& filter) override;
    QString AskFolder(const QString& title) override;
    QString AskSaveFile(const QString& title, const QString& filter,
                        const QString& defaultSuffix) override;
    int RunInputDialog(CInputDlg& dialog) override;
    std::optional<QString> PickFolder(const QString& title) override;
    bool WorkProgressed(const QString& status) override;

private:
    // Never deleted here: the widget must outlive every prompt shown through it.
    QWidget* m_owner;
};
