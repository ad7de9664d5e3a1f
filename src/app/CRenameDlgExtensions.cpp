// The window's extension operations: the two that take an extension ask for it first.
#include "app/CRenameDlg.h"

#include "ops/CInputDlg.h"
#include "ops/ExtensionOps.h"
#include "ops/OperationTexts.h"

void CRenameDlg::DeleteExtension() {
    DeleteExtensionInNames(m_list);
}

void CRenameDlg::AddExtension() {
    // An empty field changes nothing and is not worth a message.
    CInputDlg dialog(this);
    if (AskParameters(dialog, AddExtensionInput()))
        AddExtensionToNames(m_list, dialog.m_strValue1);
}

void CRenameDlg::ChangeExtension() {
    CInputDlg dialog(this);
    if (AskParameters(dialog, ChangeExtensionInput()))
        ChangeExtensionInNames(m_list, dialog.m_strValue1);
}
