// SPDX-License-Identifier: GPL-3.0-or-later
// The prompt seam answered from queues, recording everything the window asked.
#pragma once

#include "app/UserPrompt.h"

#include <QString>
#include <QStringList>
#include <deque>
#include <functional>
#include <optional>
#include <vector>

class ScriptedPrompt : public UserPrompt {
public:
    struct Message {
        QString text;
        QString caption;
        int style;
    };

    // Answers in order; an empty queue answers IDOK (or IDYES for a Yes/No box).
    std::deque<int> messageAnswers;
    std::deque<QStringList> openFilesAnswers;
    std::deque<QString> openFileAnswers;
    std::deque<QString> saveFileAnswers;
    std::deque<QString> folderDialogAnswers; // an empty queue cancels the folder dialog

    // What the parameter dialog gives back; values are written only for IDOK.
    struct InputAnswer {
        int code = 1; // IDOK
        QString value1;
        QString value2;
        int choice = 0;
        QString value3 = QStringLiteral("1"); // the third edit, where one is shown
    };
    std::deque<InputAnswer> inputAnswers; // an empty queue answers IDCANCEL
    // Acts as the user on the open dialog before the answer is given (typing, choosing).
    std::function<void(CInputDlg& dialog)> onInputDialog;

    // The dialog as the operation filled it.
    struct InputRequest {
        QString prompt;
        QString label1;
        QString label2;
        QString value1;
        QString value2;
        QStringList choices;
        QString label3;
        QString value3;
    };
    std::vector<InputRequest> inputRequests;

    // Folder picks in order; an empty queue, or nullopt, cancels the picker.
    std::deque<std::optional<QString>> folderAnswers;
    QStringList folderTitles;

    // Status texts of long work, in order; `onProgress` (when set) acts as the user at each
    // one and its result is the answer (false stops the work).
    QStringList progressTexts;
    std::function<bool(const QString& status)> onProgress;

    std::vector<Message> messages;
    QStringList dialogTitles;

    int ShowMessage(const QString& text, const QString& caption, int style) override;
    QStringList AskOpenFiles(const QString& title, const QString& filter) override;
    QString AskOpenFile(const QString& title, const QString& filter) override;
    QString AskFolder(const QString& title) override;
    QString AskSaveFile(const QString& title, const QString& filter,
                        const QString& defaultSuffix) override;
    int RunInputDialog(CInputDlg& dialog) override;
    std::optional<QString> PickFolder(const QString& title) override;
    bool WorkProgressed(const QString& status) override;
};
