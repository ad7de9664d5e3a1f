// The window's pattern, letter-case and date operations: each asks its parameters and hands
// them to the core.
#include "app/CRenameDlg.h"

#include "ops/CInputDlg.h"
#include "ops/LetterCase.h"
#include "ops/OperationTexts.h"
#include "ops/RegexReplace.h"

void CRenameDlg::ReplaceRegex() {
    CInputDlg dialog(this);
    if (!AskParameters(dialog, ReplaceRegexInput(), ReplaceRegexChoices()))
        return;
    ShowRefusal(
        ReplaceRegexInNames(m_list, dialog.m_strValue1, dialog.m_strValue2, dialog.m_nChoice)
            .message);
}

void CRenameDlg::ChangeCase() {
    CInputDlg dialog(this);
    if (!AskParameters(dialog, ChangeCaseInput(), ChangeCaseChoices()))
        return;
    ChangeCaseInNames(m_list, dialog.m_nChoice);
}
