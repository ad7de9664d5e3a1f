// SPDX-License-Identifier: GPL-3.0-or-later
// The window's pattern, letter-case and date operations: each asks its parameters, previewing
// its result in the list, and hands them to the core.
#include "app/CRenameDlg.h"

#include "app/WindowTexts.h"

#include "app/CInputDlg.h"
#include "ops/DateStamp.h"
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

void CRenameDlg::InsertDate() {
    // No preview: with the photo times it would read every photo at each key typed.
    CInputDlg dialog(this);
    dialog.SetValues(DefaultDateFormat(), QString());
    if (!AskParameters(dialog, InsertDateInput(), InsertDateChoices()))
        return;
    // Reading thousands of photos takes a while: the status line counts them, and the cancel
    // beside it stops the reading with every name as it was.
    BeginWork();
    InsertDatesInNames(m_list, dialog.m_strValue1, dialog.m_nChoice,
                       ReportWorkAs([](qint64 done, qint64 total) {
                           return PhotoTimesProgressText(done, total);
                       }));
    EndWork();
    ShowItemCount(m_list.RowCount());
}
