// SPDX-License-Identifier: GPL-3.0-or-later
// The window's number operations: each asks its parameters, previewing its result in the
// list, and hands them to the core.
#include "app/CRenameDlg.h"

#include "app/CInputDlg.h"
#include "ops/NumberOps.h"
#include "ops/OperationTexts.h"
#include "ops/TypedNumbers.h"

void CRenameDlg::KeepDigitsOnly() {
    StripNonDigitsInNames(m_list);
}

void CRenameDlg::PadDigits() {
    // A refused width leaves the rows as they were, so the preview shows them unchanged.
    const auto pad = [this](const InputValues& values) {
        int width = 0;
        const QString refusal = ReadNumberField(values.value1, PadDigitsInput().label1, width);
        if (!refusal.isEmpty())
            return NameOpResult{refusal};
        return PadDigitRunsInNames(m_list, width, values.choice);
    };
    CInputDlg dialog(this);
    if (!AskParameters(dialog, PadDigitsInput(), PadDigitsChoices(), pad))
        return;
    ShowRefusal(pad(dialog.Values()).message);
}

void CRenameDlg::AddNumbers() {
    const auto number = [this](const InputValues& values) {
        const InputTexts texts = AddNumbersInput();
        int width = 0;
        int start = 0;
        int step = 0;
        QString refusal = ReadNumberField(values.value1, texts.label1, width);
        if (refusal.isEmpty())
            refusal = ReadNumberField(values.value2, texts.label2, start);
        if (refusal.isEmpty())
            refusal = ReadNumberField(values.value3, texts.label3, step);
        if (!refusal.isEmpty())
            return NameOpResult{refusal};
        return AddNumbersToNames(m_list, width, start, values.choice, step);
    };
    CInputDlg dialog(this);
    dialog.m_strValue3 = DefaultNumberStep();
    if (!AskParameters(dialog, AddNumbersInput(), AddNumbersChoices(), number))
        return;
    ShowRefusal(number(dialog.Values()).message);
}
