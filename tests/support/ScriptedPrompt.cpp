#include "support/ScriptedPrompt.h"

#include "ops/DialogCodes.h"

namespace {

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
    return TakeFront(messageAnswers, (style & 0x0F) == MB_YESNO ? int(IDYES) : int(IDOK));
}

QStringList ScriptedPrompt::AskOpenFiles(const QString& title, const QString&) {
    dialogTitles << title;
    return TakeFront(openFilesAnswers, QStringList());
}

QString ScriptedPrompt::AskOpenFile(const QString& title, const QString&) {
    dialogTitles << title;
    return TakeFront(openFileAnswers, QString());
}

QString ScriptedPrompt::AskSaveFile(const QString& title, const QString&, const QString&) {
    dialogTitles << title;
    return TakeFront(saveFileAnswers, QString());
}
