// SPDX-License-Identifier: GPL-3.0-or-later
// The window's undo: the latest pass on request, an unfinished one when offered at start-up.
#include "app/CRenameDlg.h"

#include "app/UserPrompt.h"
#include "app/WindowTexts.h"
#include "list/EntryRows.h"
#include "ops/DialogCodes.h"
#include "rename/Journal.h"
#include "rename/JournalFolder.h"
#include "rename/JournalReader.h"
#include "rename/Undo.h"

#include <QHash>

void CRenameDlg::UndoLastPass() {
    const QString path = LastJournal(JournalFolder());
    if (path.isEmpty()) {
        m_prompt->ShowMessage(NoJournalText(), Caption(), MB_OK | MB_ICONINFORMATION);
        return;
    }
    if (m_prompt->ShowMessage(UndoConfirmationText(), Caption(), MB_OKCANCEL | MB_ICONQUESTION) !=
        IDOK)
        return;
    UndoJournalOf(path);
}

void CRenameDlg::OfferUndoOfUnfinishedPass() {
    const QString path = FindUnfinishedJournal(JournalFolder());
    JournalContents journal;
    QString error;
    if (path.isEmpty() || !ReadJournal(path, journal, error, false))
        return;
    if (m_prompt->ShowMessage(UnfinishedPassQuestion(journal), Caption(),
                              MB_YESNO | MB_ICONQUESTION) == IDYES) {
        UndoJournalOf(path);
        RefreshUiState();
        return;
    }
    // Declined once, not asked again; --undo and the menu still reach it.
    AppendJournalRecord(path, "seen", error);
}

void CRenameDlg::UndoJournalOf(const QString& journalPath) {
    // Like the pass, the undo shows its progress and can be stopped; a stopped undo ends after
    // the move under way and is finished by the next undo.
    Journal journal(JournalFolder());
    BeginWork();
    const WorkProgress progress = ReportWorkAs(UndoingProgressText);
    const UndoReport report = UndoJournal(journalPath, &journal, &progress);
    EndWork();
    ShowItemCount(m_list.RowCount());
    if (!report.restored.empty()) {
        // Rows of the moved entries follow them back; each move starts where the one before it
        // may have left an entry, so the index is kept up to date as they go.
        QHash<QString, int> rowOfPath;
        for (int row = 0; row < m_list.RowCount(); ++row)
            rowOfPath.insert(m_list.ItemData(row)->path, row);
        FileList::Batch batch(m_list);
        for (const RestoredMove& move : report.restored) {
            const auto found = rowOfPath.constFind(move.from);
            if (found == rowOfPath.constEnd())
                continue;
            const int row = *found;
            rowOfPath.erase(found);
            m_list.ItemData(row)->path = move.to;
            RefreshMovedRow(m_list, row, m_columnBits);
            rowOfPath.insert(move.to, row);
        }
    }
    const bool clean = !report.refused && !report.stopped && report.problems.isEmpty();
    m_prompt->ShowMessage(report.message, Caption(),
                          MB_OK | (clean ? MB_ICONINFORMATION : MB_ICONWARNING));
}
