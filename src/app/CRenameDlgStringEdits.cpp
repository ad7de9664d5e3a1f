// The window's string edits: each asks its parameters and hands them to the core.
#include "app/CRenameDlg.h"

#include "app/UserPrompt.h"
#include "ops/CInputDlg.h"
#include "ops/DialogCodes.h"
#include "ops/OperationTexts.h"
#include "ops/StringEdits.h"

namespace {

void SetInputTexts(CInputDlg& dialog, const InputTexts& texts) {
    dialog.SetLabels(texts.prompt, texts.label1, texts.label2);
}

} // namespace

void CRenameDlg::ReplaceText() {
    CInputDlg dialog(this);
    SetInputTexts(dialog, ReplaceTextInput());
    if (m_prompt->RunInputDialog(dialog) != IDOK)
        return;
    ReplaceTextInNames(m_list, dialog.m_strValue1, dialog.m_strValue2);
}

void CRenameDlg::AddPrefix() {
    CInputDlg dialog(this);
    SetInputTexts(dialog, AddPrefixInput());
    if (m_prompt->RunInputDialog(dialog) != IDOK)
        return;
    AddPrefixToNames(m_list, dialog.m_strValue1);
}

void CRenameDlg::AddSuffix() {
    CInputDlg dialog(this);
    SetInputTexts(dialog, AddSuffixInput());
    if (m_prompt->RunInputDialog(dialog) != IDOK)
        return;
    AddSuffixToNames(m_list, dialog.m_strValue1);
}

void CRenameDlg::DirectRename() {
    // Only the first selected row is edited, even when several are selected.
    const int row = m_list.NextSelected(-1);
    if (row < 0)
        return;
    const QString name = m_list.Text(row, COL_NEW);
    CInputDlg dialog(this);
    dialog.SetValues(name, QString());
    SetInputTexts(dialog, DirectRenameInput(name));
    if (m_prompt->RunInputDialog(dialog) != IDOK)
        return;
    SetProposedName(m_list, row, dialog.m_strValue1);
}

void CRenameDlg::OnDblclkList() {
    DirectRename();
}
