// SPDX-License-Identifier: GPL-3.0-or-later
// The window's string edits: each asks its parameters, previewing its result in the list,
// and hands them to the core.
#include "app/CRenameDlg.h"

#include "app/CInputDlg.h"
#include "ops/OperationTexts.h"
#include "ops/StringEdits.h"

void CRenameDlg::ReplaceText() {
    const auto replace = [this](const InputValues& values) {
        ReplaceTextInNames(m_list, values.value1, values.value2,
                           static_cast<ReplaceScope>(values.choice));
    };
    CInputDlg dialog(this);
    if (!AskParameters(dialog, ReplaceTextInput(), ReplaceTextChoices(), replace))
        return;
    replace(dialog.Values());
}

void CRenameDlg::AddPrefix() {
    const auto prefix = [this](const InputValues& values) {
        AddPrefixToNames(m_list, values.value1);
    };
    CInputDlg dialog(this);
    if (!AskParameters(dialog, AddPrefixInput(), QStringList(), prefix))
        return;
    prefix(dialog.Values());
}

void CRenameDlg::AddSuffix() {
    const auto suffix = [this](const InputValues& values) {
        AddSuffixToNames(m_list, values.value1);
    };
    CInputDlg dialog(this);
    if (!AskParameters(dialog, AddSuffixInput(), QStringList(), suffix))
        return;
    suffix(dialog.Values());
}

void CRenameDlg::DirectRename() {
    // One row is edited, even when several are selected: the one with the focus, which a
    // click or a double-click gives, else the first selected.
    const int focused = m_list.FocusedRow();
    DirectRenameRow(focused >= 0 && m_list.IsSelected(focused) ? focused : m_list.NextSelected(-1));
}

void CRenameDlg::RenameCurrentRow() {
    const int focused = m_list.FocusedRow();
    DirectRenameRow(focused >= 0 ? focused : m_list.NextSelected(-1));
    RefreshUiState();
}

void CRenameDlg::DirectRenameRow(int row) {
    if (row < 0 || row >= m_list.RowCount())
        return;
    const QString name = m_list.Text(row, COL_NEW);
    const auto rename = [this, row](const InputValues& values) {
        SetProposedName(m_list, row, values.value1);
    };
    CInputDlg dialog(this);
    dialog.SetValues(name, QString());
    if (!AskParameters(dialog, DirectRenameInput(name), QStringList(), rename))
        return;
    rename(dialog.Values());
}

void CRenameDlg::OnDblclkList() {
    DirectRename();
}
