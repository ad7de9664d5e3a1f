// SPDX-License-Identifier: GPL-3.0-or-later
// The window's deletions: each asks its parameters, previewing its result in the list, and
// hands them to the core.
#include "app/CRenameDlg.h"

#include "app/CInputDlg.h"
#include "ops/Deletions.h"
#include "ops/OperationTexts.h"
#include "ops/TypedNumbers.h"

void CRenameDlg::DeleteName() {
    RemoveStemsOfNames(m_list);
}

void CRenameDlg::DeleteByPosition() {
    const auto remove = [this](const InputValues& values) {
        // An empty field is a position not given (0): deleting from the end needs the second
        // field alone, and an empty end reaches the end of the stem.
        const InputTexts texts = DeletePositionInput();
        int start = 0;
        int end = 0;
        QString refusal;
        if (!values.value1.isEmpty())
            refusal = ReadNumberField(values.value1, texts.label1, start);
        if (refusal.isEmpty() && !values.value2.isEmpty())
            refusal = ReadNumberField(values.value2, texts.label2, end);
        if (!refusal.isEmpty())
            return NameOpResult{refusal};
        return RemovePositionsInNames(m_list, start, end, values.choice);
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
