// SPDX-License-Identifier: GPL-3.0-or-later
// The window's encoding operations: names from legacy archives made readable, names brought
// to one Unicode form or to ASCII, each previewed in the list while its dialog is open.
#include "app/CRenameDlg.h"

#include "app/CInputDlg.h"
#include "ops/NameEncodings.h"
#include "ops/OperationTexts.h"
#include "ops/UnicodeForms.h"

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

void CRenameDlg::NormalizeNameForms() {
    const auto normalize = [this](const InputValues& values) {
        return NormalizeNames(m_list, values.choice);
    };
    CInputDlg dialog(this);
    dialog.m_nChoice = FORM_NFC;
    if (AskParameters(dialog, NormalizeNamesInput(), NormalFormChoices(), normalize))
        ShowRefusal(normalize(dialog.Values()).message);
}

void CRenameDlg::MakeNamesAscii() {
    const auto ascii = [this](const InputValues& values) {
        return ::MakeNamesAscii(m_list, values.value1);
    };
    CInputDlg dialog(this);
    dialog.SetValues(QString(QChar(kDefaultAsciiReplacement)), QString());
    // What cannot stand in for a character is said under the field while it is typed.
    dialog.SetCheck([](const InputValues& values) { return CheckAsciiReplacement(values.value1); });
    if (AskParameters(dialog, AsciiNamesInput(), QStringList(), ascii))
        ShowRefusal(ascii(dialog.Values()).message);
}
