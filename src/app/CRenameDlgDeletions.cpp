// The window's deletions: each asks its parameters and hands them to the core.
#include "app/CRenameDlg.h"

#include "app/UserPrompt.h"
#include "ops/CInputDlg.h"
#include "ops/Deletions.h"
#include "ops/DialogCodes.h"
#include "ops/OperationTexts.h"
#include "platform/TextCompare.h"

namespace {

void SetInputTexts(CInputDlg& dialog, const InputTexts& texts) {
    dialog.SetLabels(texts.prompt, texts.label1, texts.label2);
}

} // namespace

void CRenameDlg::DeleteName() {
    RemoveStemsOfNames(m_list);
}

void CRenameDlg::DeleteByPosition() {
    CInputDlg dialog(this);
    SetInputTexts(dialog, DeletePositionInput());
    dialog.m_choices = DeletePositionChoices();
    if (m_prompt->RunInputDialog(dialog) != IDOK)
        return;
    const NameOpResult result = RemovePositionsInNames(
        m_list, ReadNumber(dialog.m_strValue1), ReadNumber(dialog.m_strValue2), dialog.m_nChoice);
    if (result.IsRefused())
        m_prompt->ShowMessage(result.message, Caption(), MB_OK | MB_ICONWARNING);
}

void CRenameDlg::DeleteEnclosed() {
    CInputDlg dialog(this);
    SetInputTexts(dialog, DeleteEnclosedInput());
    if (m_prompt->RunInputDialog(dialog) != IDOK)
        return;
    const NameOpResult result =
        RemoveEnclosedSpansInNames(m_list, dialog.m_strValue1, dialog.m_strValue2);
    if (result.IsRefused())
        m_prompt->ShowMessage(result.message, Caption(), MB_OK | MB_ICONWARNING);
}
