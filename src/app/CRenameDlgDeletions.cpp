// SPDX-License-Identifier: GPL-3.0-or-later
// The window's deletions: each asks its parameters, previewing its result in the list, and
// hands them to the core.
#include "app/CRenameDlg.h"

#include "app/CInputDlg.h"
#include "ops/Deletions.h"
#include "ops/OperationTexts.h"
#include "platform/TextCompare.h"

void CRenameDlg::DeleteName() {
    RemoveStemsOfNames(m_list);
}

void CRenameDlg::DeleteByPosition() {
    const auto remove = [this](const InputValues& values) {
        return RemovePositionsInNames(m_list, ReadNumber(values.value1), ReadNumber(values.value2),
                                      values.choice);
    };
    CInputDlg dialog(this);
    if (!AskParameters(dialog, DeletePositionInput(), DeletePositionChoices(), remove))
        return;
    ShowRefusal(remove(dialog.Values()).message);
}

void CRenameDlg::DeleteEnclosed() {
    const auto remove = [this](const InputValues& values) {
        return RemoveEnclosedSpansInNames(m_list, values.value1, values.value2);
    };
    CInputDlg dialog(this);
    if (!AskParameters(dialog, DeleteEnclosedInput(), QStringList(), remove))
        return;
    ShowRefusal(remove(dialog.Values()).message);
}
