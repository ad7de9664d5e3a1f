// SPDX-License-Identifier: GPL-3.0-or-later
// Keeps each row's mark (unchanged, will move, or a problem and why) in step with the proposal.
#pragma once

#include "rename/RenamePlan.h"

#include <QObject>
#include <QThreadPool>
#include <QTimer>
#include <atomic>
#include <cstdint>
#include <vector>

class FileList;

struct RowMark {
    RowState state = RowState::Unchanged;
    RowProblem problem = RowProblem::None;
};

// Every change of the rows (texts, count, order) makes the marks out of date. What the list
// alone shows is marked on the interface thread as soon as it is idle; what only the disk shows
// is looked at by a worker thread, on a copy of the plan, and marked when it is done, unless
// the proposal changed meanwhile: then that answer is dropped and the newer check's follows.
class ProposalMarker : public QObject {
    Q_OBJECT

public:
    explicit ProposalMarker(FileList& list, QObject* parent = nullptr);
    ~ProposalMarker() override;

    // While long work holds the rows, changes are only noted; resuming checks once.
    void SetPaused(bool paused);
    // Checks the list now if a change waits for it; the disk check still follows later.
    void CheckNow();

    // Marks by row, as of the latest check; a row added since then reads as unchanged.
    RowMark MarkOf(int row) const;
    int ProblemCount() const { return m_problemCount; }
    // True from a change until the disk's answer for the proposal as it now stands is marked.
    bool IsDiskCheckPending() const { return m_changed || m_diskPending; }
    // Blocks until the worker is idle; its answer still waits to be taken on this thread.
    void WaitForWorker();

signals:
    // The marks or the count of problems changed.
    void MarksChanged();

private:
    // The rows that are not unchanged, ascending, with their marks.
    struct Marks {
        std::vector<int> rows;
        std::vector<RowMark> marks;
    };

    void Schedule();
    static Marks MarksOf(const RenamePlan& plan, const std::vector<int>& listRows);
    void TakeMarks(const RenamePlan& plan, const std::vector<int>& listRows);
    void TakeDiskMarks(std::uint64_t generation, Marks marks, int problemCount);

    FileList& m_list;
    QTimer m_idle;
    QThreadPool m_worker;
    // Counts changes of the proposal; an answer computed for an older count is out of date.
    std::atomic<std::uint64_t> m_generation{0};
    // A million rows that stay as they are need no mark each: only the others are kept.
    Marks m_marks;
    int m_problemCount = 0;
    bool m_paused = false;
    bool m_changed = false;
    bool m_diskPending = false;
};
