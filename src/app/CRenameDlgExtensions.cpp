// SPDX-License-Identifier: GPL-3.0-or-later
// The window's extension operations: the two that take an extension ask for it first,
// previewing their result in the list.
#include "app/CRenameDlg.h"

#include "app/CInputDlg.h"
#include "ops/ExtensionOps.h"
#include "ops/OperationTexts.h"

void CRenameDlg::DeleteExtension() {
    DeleteExtensionInNames(m_list);
}

void CRenameDlg::AddExtension() {
    // An empty field changes nothing and is not worth a message.
    const auto add = [this](const InputValues& values) {
        AddExtensionToNames(m_list, values.value1);
    };
    CInputDlg dialog(this);
    if (AskParameters(dialog, AddExtensionInput(), QStringList(), add))
        add(dialog.Values());
}

void CRenameDlg::ChangeExtension() {
    const auto change = [this](const InputValues& values) {
        ChangeExtensionInNames(m_list, values.value1);
    };
    CInputDlg dialog(this);
    if (AskParameters(dialog, ChangeExtensionInput(), QStringList(), change))
        change(dialog.Values());
}
