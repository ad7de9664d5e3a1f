// The window's deletions: each asks its parameters and hands them to the core.
#include "app/CRenameDlg.h"

#include "ops/CInputDlg.h"
#include "ops/Deletions.h"
#include "ops/OperationTexts.h"
#include "platform/TextCompare.h"

void CRenameDlg::DeleteName() {
    RemoveStemsOfNames(m_list);
}

void CRenameDlg::DeleteByPosition() {
    CInputDlg dialog(this);
    if (!AskParameters(dialog, DeletePositionInput(), DeletePositionChoices()))
        return;
    const NameOpResult result = RemovePositionsInNames(
        m_list, ReadNumber(dialog.m_strValue1), ReadNumber(dialog.m_strValue2), dialog.m_nChoice);
    ShowRefusal(result.message);
}

void CRenameDlg::DeleteEnclosed() {
    CInputDlg dialog(this);
    if (!AskParameters(dialog, DeleteEnclosedInput()))
        return;
    const NameOpResult result =
        RemoveEnclosedSpansInNames(m_list, dialog.m_strValue1, dialog.m_strValue2);
    ShowRefusal(result.message);
}
