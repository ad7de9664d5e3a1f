// SPDX-License-Identifier: GPL-3.0-or-later
// The journal of a renaming pass: the whole plan on disk before the first move, then each
// completed move, so that the pass can be undone even after a crash.
#pragma once

#include "platform/ListedFolders.h"
#include "rename/LeftCopies.h"
#include "rename/MoveLog.h"

#include <QByteArray>
#include <QHash>
#include <QString>
#include <cstdint>
#include <vector>

// How long journals are kept, and how many.
inline constexpr int kJournalMaxAgeDays = 30;
inline constexpr int kJournalsKept = 100;

class Journal : public MoveLog {
public:
    // Journals go to `folder` (JournalFolder() for the program).
    explicit Journal(QString folder);
    ~Journal() override;
    Journal(const Journal&) = delete;
    Journal& operator=(const Journal&) = delete;

    // The pass about to begin undoes the pass of this journal.
    void SetUndoOf(const QString& journalPath) { m_undoOf = journalPath; }
    // The pass about to begin finishes the interrupted undo of this journal.
    void SetContinues(const QString& journalPath) { m_continues = journalPath; }
    // What this run's walks saw moments ago (null: nothing): a folder listed without a name of
    // the program's hidden forms holds nothing for BeginPass to clear away.
    void SetListedFolders(const ListedFolders* listed) { m_listed = listed; }

    // Clears away old journals and, in the folders the pass moves into, what passes killed in
    // a move across file systems left (ClearLeftCopies), then writes and syncs the plan to a new
    // journal file. A pass without moves writes no journal. False, with the reason, when the
    // journal cannot be written (JournalRefusalText with the reason); nothing is left behind then.
    bool BeginPass(const MoveList& moves, QString& error) override;
    bool BeginPass(const std::vector<PlannedMove>& moves, QString& error) {
        return BeginPass(MoveList(moves), error);
    }
    void MoveDone(std::size_t index, const PlannedMove& move, std::int64_t birthAtMove) override;
    void EndPass() override;
    void StopPass() override;
    // Each step record is synced before the step is taken.
    void CopyStarts(std::size_t index, const QString& temporary) override;
    void CopyMade(std::size_t index, std::uint64_t device, std::uint64_t inode,
                  std::int64_t birth) override;
    void SourceHides(std::size_t index, const QString& hidden) override;
    void PlanFolders(const std::vector<QString>& folders) override { m_newFolders = folders; }
    // Written at once, synced together by FoldersReady: a kill loses none, and a pass making
    // many folders waits for the disk once.
    void FolderStarts(std::size_t index) override;
    void FolderMade(std::size_t index, bool ours, std::uint64_t device, std::uint64_t inode,
                    std::int64_t birth) override;
    void FoldersReady() override;

    // The journal file of the pass; empty before BeginPass and for a pass without moves.
    QString Path() const { return m_path; }
    // The first failure to record a completed move, for the closing report; the moves themselves
    // went on, and an undo still finds them from what is on disk.
    QString RecordError() const { return m_recordError; }
    // What an undo of this pass will not know when records were lost (RecordError not empty):
    // the warning the pass ends with; empty when every record reached the journal.
    QString UnrecordedText() const;
    // What BeginPass cleared away and found left by earlier passes; the hidden sources found
    // are for the closing report (HiddenSourcesText).
    const LeftOvers& LeftBehind() const { return m_leftBehind; }

private:
    void ClearLeftOvers(const MoveList& moves);
    bool WriteOut(bool sync);
    void WriteStep(const QByteArray& record);
    void CloseFile();

    QString m_folder;
    QString m_undoOf;
    QString m_continues;
    const ListedFolders* m_listed = nullptr;
    std::vector<QString> m_newFolders;
    QString m_path;
    int m_fd = -1;
    QByteArray m_pending;        // records not yet written
    std::size_t m_unwritten = 0; // how many records m_pending holds
    std::size_t m_unsynced = 0;  // records written since the last sync
    std::size_t m_doneCount = 0;
    // Targets of moves onto another file system, by index: the file there has a new identity,
    // which the record of its move carries.
    QHash<std::size_t, QString> m_crossTargets;
    LeftOvers m_leftBehind;
    QString m_recordError;
    std::size_t m_lostRecords = 0;      // completed moves whose records did not reach the journal
    std::size_t m_lostCrossRecords = 0; // of them, moves onto another file system
    std::size_t m_pendingCross = 0;     // records of such moves in m_pending
};

// Appends one record line to an existing journal and syncs it (the marks an undo or the
// window's start-up question leave on an earlier pass); the start of a line a killed pass left
// unfinished goes first. False with the reason on failure.
bool AppendJournalRecord(const QString& path, const QByteArray& record, QString& error);

// The refusal of a pass whose journal cannot be written, with the reason.
QString JournalRefusalText(const QString& error);
