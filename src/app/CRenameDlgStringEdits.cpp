// The window's string edits: each asks its parameters and hands them to the core.
#include "app/CRenameDlg.h"

#include "ops/CInputDlg.h"
#include "ops/OperationTexts.h"
#include "ops/StringEdits.h"

void CRenameDlg::ReplaceText() {
    CInputDlg dialog(this);
    if (!AskParameters(dialog, ReplaceTextInput()))
        return;
    ReplaceTextInNames(m_list, dialog.m_strValue1, dialog.m_strValue2);
}

void CRenameDlg::AddPrefix() {
    CInputDlg dialog(this);
    if (!AskParameters(dialog, AddPrefixInput()))
        return;
    AddPrefixToNames(m_list, dialog.m_strValue1);
}

void CRenameDlg::AddSuffix() {
    CInputDlg dialog(this);
    if (!AskParameters(dialog, AddSuffixInput()))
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
    if (!AskParameters(dialog, DirectRenameInput(name)))
        return;
    SetProposedName(m_list, row, dialog.m_strValue1);
}

void CRenameDlg::OnDblclkList() {
    DirectRename();
}
