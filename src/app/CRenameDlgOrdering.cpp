// SPDX-License-Identifier: GPL-3.0-or-later
// The window's ordering commands: the sort dialog and moving the selected rows.
#include "app/CRenameDlg.h"

#include "app/CInputDlg.h"
#include "list/Ordering.h"
#include "ops/OperationTexts.h"

void CRenameDlg::SortRows() {
    CInputDlg dialog(this);
    // A new dialog each time: every sort starts again at the first order.
    if (!AskParameters(dialog, SortRowsInput(), SortOrderTexts()))
        return;
    // -1 comes back when a typed text matches no order: nothing to sort by.
    SortParams params;
    if (!SortParamsForChoice(dialog.m_nChoice, params))
        return;
    SortRowsBy(m_list, params);
}

void CRenameDlg::MoveRowsUp() {
    MoveSelectedRowsUp(m_list);
}

void CRenameDlg::MoveRowsDown() {
    MoveSelectedRowsDown(m_list);
}
