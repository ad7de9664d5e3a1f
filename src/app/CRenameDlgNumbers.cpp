// SPDX-License-Identifier: GPL-3.0-or-later
// The window's number operations: each asks its parameters, previewing its result in the
// list, and hands them to the core.
#include "app/CRenameDlg.h"

#include "app/CInputDlg.h"
#include "ops/NumberOps.h"
#include "ops/OperationTexts.h"
#include "platform/TextCompare.h"

void CRenameDlg::KeepDigitsOnly() {
    StripNonDigitsInNames(m_list);
}

void CRenameDlg::PadDigits() {
    // A refused width leaves the rows as they were, so the preview shows them unchanged.
    const auto pad = [this](const InputValues& values) {
        return PadDigitRunsInNames(m_list, ReadNumber(values.value1), values.choice);
    };
    CInputDlg dialog(this);
    if (!AskParameters(dialog, PadDigitsInput(), PadDigitsChoices(), pad))
        return;
    ShowRefusal(pad(dialog.Values()).message);
}

void CRenameDlg::AddNumbers() {
    const auto number = [this](const InputValues& values) {
        return AddNumbersToNames(m_list, ReadNumber(values.value1), ReadNumber(values.value2),
                                 values.choice);
    };
    CInputDlg dialog(this);
    if (!AskParameters(dialog, AddNumbersInput(), AddNumbersChoices(), number))
        return;
    ShowRefusal(number(dialog.Values()).message);
}
