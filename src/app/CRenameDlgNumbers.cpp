// The window's number operations: each asks its parameters and hands them to the core.
#include "app/CRenameDlg.h"

#include "app/UserPrompt.h"
#include "ops/CInputDlg.h"
#include "ops/DialogCodes.h"
#include "ops/NumberOps.h"
#include "ops/OperationTexts.h"
#include "platform/TextCompare.h"

namespace {

void SetInputTexts(CInputDlg& dialog, const InputTexts& texts) {
    dialog.SetLabels(texts.prompt, texts.label1, texts.label2);
}

} // namespace

void CRenameDlg::KeepDigitsOnly() {
    StripNonDigitsInNames(m_list);
}

void CRenameDlg::PadDigits() {
    CInputDlg dialog(this);
    SetInputTexts(dialog, PadDigitsInput());
    dialog.m_choices = PadDigitsChoices();
    if (m_prompt->RunInputDialog(dialog) != IDOK)
        return;
    const NameOpResult result =
        PadDigitRunsInNames(m_list, ReadNumber(dialog.m_strValue1), dialog.m_nChoice);
    if (result.IsRefused())
        m_prompt->ShowMessage(result.message, Caption(), MB_OK | MB_ICONWARNING);
}

void CRenameDlg::AddNumbers() {
    CInputDlg dialog(this);
    SetInputTexts(dialog, AddNumbersInput());
    dialog.m_choices = AddNumbersChoices();
    if (m_prompt->RunInputDialog(dialog) != IDOK)
        return;
    const NameOpResult result = AddNumbersToNames(m_list, ReadNumber(dialog.m_strValue1),
                                                  ReadNumber(dialog.m_strValue2), dialog.m_nChoice);
    if (result.IsRefused())
        m_prompt->ShowMessage(result.message, Caption(), MB_OK | MB_ICONWARNING);
}
