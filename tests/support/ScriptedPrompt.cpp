// SPDX-License-Identifier: GPL-3.0-or-later
#include "support/ScriptedPrompt.h"

#include "app/CInputDlg.h"
#include "ops/DialogCodes.h"

namespace {

// Removes and returns the oldest queued answer, or `fallback` on an empty queue, so a test queues
// only the answers it cares about.
template <typename T> T TakeFront(std::deque<T>& queue, T fallback) {
    if (queue.empty())
        return fallback;
    T value = std::move(queue.front());
    queue.pop_front();
    return value;
}

} // namespace

int ScriptedPrompt::ShowMessage(const QString& text, const QString& caption, int style) {
    messages.push_back({text, caption, style});
    // The low four bits of `style` select the button set: MB_YESNO | MB_ICONQUESTION masks to
    // MB_YESNO and defaults to IDYES, and any other set defaults to IDOK.
    return TakeFront(messageAnswers, (style & 0x0F) == MB_YESNO ? int(IDYES) : int(IDOK));
}

QStringList ScriptedPrompt::AskOpenFiles(const QString& title, const QString&) {
    dialogTitles << title;
    return TakeFront(openFilesAnswers, QStringList());
}

// Like the other file dialogs, this records its title in dialogTitles, and an empty queue returns
// an empty text.
QString ScriptedPrompt::AskOpenFile(const QString& title, const QString&) {
    dialogTitles << title;
    return TakeFront(openFileAnswers, QString());
}

QString ScriptedPrompt::AskFolder(const QString& title) {
    dialogTitles << title;
    return TakeFront(folderDialogAnswers, QString());
}

QString ScriptedPrompt::AskSaveFile(const QString& title, const QString&, const QString&) {
    dialogTitles << title;
    return TakeFront(saveFileAnswers, QString());
}

int ScriptedPrompt::RunInputDialog(CInputDlg& dialog) {
    // The request is recorded before onInputDialog runs, so it holds what the operation filled in,
    // not what the hook typed.
    inputRequests.push_back({dialog.m_strPrompt, dialog.m_strLabel1, dialog.m_strLabel2,
                             dialog.m_strValue1, dialog.m_strValue2, dialog.m_choices,
                             dialog.m_strLabel3, dialog.m_strValue3});
    if (onInputDialog)
        onInputDialog(dialog);
    // With no answer queued the dialog is cancelled, and its fields keep whatever the hook left in
    // them.
    if (inputAnswers.empty())
        return IDCANCEL;
    const InputAnswer answer = inputAnswers.front();
    inputAnswers.pop_front();
    // Only IDOK copies the scripted values into the dialog; any other code is returned with the
    // dialog as the hook left it.
    if (answer.code == IDOK) {
        dialog.m_strValue1 = answer.value1;
        dialog.m_strValue2 = answer.value2;
        dialog.m_nChoice = answer.choice;
        dialog.m_strValue3 = answer.value3;
    }
    return answer.code;
}

std::optional<QString> ScriptedPrompt::PickFolder(const QString& title) {
    folderTitles << title;
    // A queued nullopt and an empty queue both give nullopt, and the title is recorded either way.
    if (folderAnswers.empty())
        return std::nullopt;
    // Copied rather than moved out: GCC 12 takes a moved-from optional<QString> for an
    // uninitialised one at -O2.
    const std::optional<QString> answer = folderAnswers.front();
    folderAnswers.pop_front();
    return answer;
}

bool ScriptedPrompt::WorkProgressed(const QString& status) {
    progressTexts << status;
    // With no hook the work always goes on; otherwise the hook's answer decides whether it stops.
    return !onProgress || onProgress(status);
}
