// The window's ordering commands: the sort dialog and moving the selected rows.
#include "app/CRenameDlg.h"

#include "app/UserPrompt.h"
#include "list/Ordering.h"
#include "ops/CInputDlg.h"
#include "ops/DialogCodes.h"
#include "ops/OperationTexts.h"

void CRenameDlg::SortRows() {
    CInputDlg dialog(this);
    const InputTexts texts = SortRowsInput();
    dialog.SetLabels(texts.prompt, texts.label1, texts.label2);
    dialog.m_choices = SortOrderTexts();
    dialog.m_nChoice = 0; // every sort starts again at the first order
    if (m_prompt->RunInputDialog(dialog) != IDOK)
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
