// SPDX-License-Identifier: GPL-3.0-or-later
// The window's pattern, letter-case and date operations: each asks its parameters, previewing
// its result in the list, and hands them to the core.
#include "app/CRenameDlg.h"

#include "app/CInputDlg.h"
#include "app/WindowTexts.h"
#include "ops/DateStamp.h"
#include "ops/LetterCase.h"
#include "ops/OperationTexts.h"
#include "ops/RegexReplace.h"

#include <optional>

void CRenameDlg::ReplaceRegex() {
    const auto replace = [this](const InputValues& values) {
        return ReplaceRegexInNames(m_list, values.value1, values.value2, values.choice);
    };
    CInputDlg dialog(this);
    // A pattern PCRE2 rejects is said under the field while it is typed, and OK waits for a
    // good one; an empty pattern is refused by the operation after OK, as before any typing.
    dialog.SetCheck([](const InputValues& values) {
        if (values.value1.isEmpty())
            return QString();
        return CheckRegexParameters(values.value1, CompileNamePattern(values.value1),
                                    RegexReplacement(values.value2));
    });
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
    // Every choice needs the modification times, also where a photo has no time of its own.
    if (!ReadSizesAndTimesFirst(m_columnBits))
        return;
    // The modification times are in the rows; photo times are read from the files when a photo
    // choice is first previewed, with their progress in the status line, and kept for the rest
    // of the dialog and the pass after OK. Closing the dialog stops a reading under way.
    std::optional<RowTimes> fileTimes;
    std::optional<RowTimes> photoTimes;
    bool closed = false;
    CInputDlg dialog(this);
    connect(&dialog, &QDialog::finished, this, [&closed] { closed = true; });
    const auto readPhotos = [this](const std::function<bool()>& goOn) {
        BeginWork();
        WorkProgress progress = ReportWorkAs(
            [](qint64 done, qint64 total) { return PhotoTimesProgressText(done, total); });
        progress.report = [report = progress.report, goOn](qint64 done, qint64 total) {
            return report(done, total) && goOn();
        };
        RowTimes times = ReadRowTimes(m_list, true, progress);
        EndWork();
        return times;
    };
    const auto timesFor = [&](int choice) -> const RowTimes* {
        if (!IsPhotoTimeChoice(choice)) {
            if (!fileTimes)
                fileTimes = ReadRowTimes(m_list, false, WorkProgress());
            return &*fileTimes;
        }
        if (!photoTimes) {
            RowTimes read = readPhotos([&closed] { return !closed; });
            if (read.stopped)
                return nullptr;
            photoTimes = std::move(read);
        }
        return &*photoTimes;
    };
    const auto insert = [&](const InputValues& values) {
        if (values.value1.isEmpty())
            return;
        if (const RowTimes* times = timesFor(values.choice))
            InsertTimesInNames(m_list, values.value1, *times, IsDateBehindChoice(values.choice));
    };
    dialog.SetValues(DefaultDateFormat(), QString());
    if (!AskParameters(dialog, InsertDateInput(), InsertDateChoices(), insert))
        return;
    const InputValues values = dialog.Values();
    if (values.value1.isEmpty())
        return;
    // Photos not read while the dialog was open are read now; the cancel beside the status
    // line stops the reading with every name as it was.
    closed = false;
    if (!timesFor(values.choice)) {
        ShowItemCount(m_list.RowCount());
        return;
    }
    insert(values);
    ShowItemCount(m_list.RowCount());
}
