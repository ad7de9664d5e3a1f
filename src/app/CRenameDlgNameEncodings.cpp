// SPDX-License-Identifier: GPL-3.0-or-later
// The window's encoding operation: names from legacy archives made readable, previewed in the
// list while the encoding is being chosen.
#include "app/CRenameDlg.h"

#include "app/CInputDlg.h"
#include "ops/NameEncodings.h"
#include "ops/OperationTexts.h"

void CRenameDlg::DecodeNames() {
    const QStringList choices = NameEncodingChoices();
    // Every offered encoding is known to the system; text typed into the box that is none of
    // them chooses nothing.
    const auto decode = [this, &choices](const InputValues& values) {
        if (values.choice < 0 || values.choice >= choices.size())
            return NameOpResult();
        return DecodeNamesInEncoding(m_list, choices[values.choice]);
    };
    CInputDlg dialog(this);
    dialog.m_nChoice = 0;
    // A refusal is shown once, after OK, not at each preview while the box is open.
    if (AskParameters(dialog, DecodeNamesInput(), choices, decode))
        ShowRefusal(decode(dialog.Values()).message);
}
