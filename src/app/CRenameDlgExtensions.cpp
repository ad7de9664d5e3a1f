// The window's extension operations: the two that take an extension ask for it first.
#include "app/CRenameDlg.h"

#include "app/UserPrompt.h"
#include "ops/CInputDlg.h"
#include "ops/DialogCodes.h"
#include "ops/ExtensionOps.h"
#include "ops/OperationTexts.h"

#include <optional>

namespace {

// Runs the parameter dialog with the operation's texts; the typed extension, or nothing
// after Cancel.
std::optional<QString> AskExtension(CRenameDlg& window, const InputTexts& texts) {
    CInputDlg dialog(&window);
    dialog.SetLabels(texts.prompt, texts.label1, texts.label2);
    if (window.Prompt().RunInputDialog(dialog) != IDOK)
        return std::nullopt;
    return dialog.m_strValue1;
}

} // namespace

void CRenameDlg::DeleteExtension() {
    DeleteExtensionInNames(m_list);
}

void CRenameDlg::AddExtension() {
    // An empty field changes nothing and is not worth a message.
    if (const std::optional<QString> typed = AskExtension(*this, AddExtensionInput()))
        AddExtensionToNames(m_list, *typed);
}

void CRenameDlg::ChangeExtension() {
    if (const std::optional<QString> typed = AskExtension(*this, ChangeExtensionInput()))
        ChangeExtensionInNames(m_list, *typed);
}
