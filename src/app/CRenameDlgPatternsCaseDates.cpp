// The window's pattern, letter-case and date operations: each asks its parameters, previewing
// its result in the list, and hands them to the core.
#include "app/CRenameDlg.h"

#include "ops/CInputDlg.h"
#include "ops/LetterCase.h"
#include "ops/OperationTexts.h"
#include "ops/RegexReplace.h"

void CRenameDlg::ReplaceRegex() {
    const auto replace = [this](const InputValues& values) {
        return ReplaceRegexInNames(m_list, values.value1, values.value2, values.choice);
    };
    CInputDlg dialog(this);
    if (!AskParameters(dialog, ReplaceRegexInput(), ReplaceRegexChoices(), replace))
        return;
    ShowRefusal(replace(dialog.Values()).message);
}

void CRenameDlg::ChangeCase() {
    const auto change = [this](const InputValues& values) {
        ChangeCaseInNames(m_list, values.choice);
    };
    CInputDlg dialog(this);
    if (!AskParameters(dialog, ChangeCaseInput(), ChangeCaseChoices(), change))
        return;
    change(dialog.Values());
}
