// The window's number operations: each asks its parameters and hands them to the core.
#include "app/CRenameDlg.h"

#include "ops/CInputDlg.h"
#include "ops/NumberOps.h"
#include "ops/OperationTexts.h"
#include "platform/TextCompare.h"

void CRenameDlg::KeepDigitsOnly() {
    StripNonDigitsInNames(m_list);
}

void CRenameDlg::PadDigits() {
    CInputDlg dialog(this);
    if (!AskParameters(dialog, PadDigitsInput(), PadDigitsChoices()))
        return;
    const NameOpResult result =
        PadDigitRunsInNames(m_list, ReadNumber(dialog.m_strValue1), dialog.m_nChoice);
    ShowRefusal(result.message);
}

void CRenameDlg::AddNumbers() {
    CInputDlg dialog(this);
    if (!AskParameters(dialog, AddNumbersInput(), AddNumbersChoices()))
        return;
    const NameOpResult result = AddNumbersToNames(m_list, ReadNumber(dialog.m_strValue1),
                                                  ReadNumber(dialog.m_strValue2), dialog.m_nChoice);
    ShowRefusal(result.message);
}
