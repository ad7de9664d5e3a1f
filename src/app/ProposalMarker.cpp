// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/ProposalMarker.h"

#include "list/FileList.h"

#include <algorithm>
#include <memory>

ProposalMarker::ProposalMarker(FileList& list, QObject* parent) : QObject(parent), m_list(list) {
    m_idle.setSingleShot(true);
    m_idle.setInterval(0);
    connect(&m_idle, &QTimer::timeout, this, &ProposalMarker::CheckNow);
    // One worker: a check waiting behind an older one finds itself out of date or runs alone.
    m_worker.setMaxThreadCount(1);
    connect(&m_list, &QAbstractItemModel::dataChanged, this, &ProposalMarker::Schedule);
    connect(&m_list, &QAbstractItemModel::rowsInserted, this, &ProposalMarker::Schedule);
    connect(&m_list, &QAbstractItemModel::rowsRemoved, this, &ProposalMarker::Schedule);
    connect(&m_list, &QAbstractItemModel::layoutChanged, this, &ProposalMarker::Schedule);
    connect(&m_list, &QAbstractItemModel::modelReset, this, &ProposalMarker::Schedule);
}

ProposalMarker::~ProposalMarker() {
    ++m_generation;
    m_worker.waitForDone();
}

void ProposalMarker::Schedule() {
    // Whatever the worker finds from now on describes rows that have changed.
    ++m_generation;
    m_changed = true;
    if (!m_paused)
        m_idle.start();
}

void ProposalMarker::SetPaused(bool paused) {
    m_paused = paused;
    if (!paused && m_changed)
        m_idle.start();
}

void ProposalMarker::CheckNow() {
    m_idle.stop();
    if (!m_changed || m_paused)
        return;
    m_changed = false;
    const std::uint64_t generation = ++m_generation;
    // Rows that stay and meet no other row are unchanged whatever the disk holds: a list
    // freshly gathered plans nothing.
    auto listRows = std::make_shared<std::vector<int>>();
    auto plan = std::make_shared<RenamePlan>(BuildListPlanOfInvolvedRows(m_list, *listRows));
    TakeMarks(*plan, *listRows);
    // The disk has a say only about rows that would move.
    m_diskPending = std::any_of(plan->rows.cbegin(), plan->rows.cend(),
                                [](const PlanRow& row) { return row.state == RowState::Moves; });
    if (!m_diskPending)
        return;
    // The plan holds its own copies of the texts: the worker never reads the rows.
    m_worker.start([this, generation, plan, listRows] {
        const auto outdated = [this, generation] { return m_generation != generation; };
        if (outdated() || !CheckPlanOnDisk(*plan, outdated) || outdated())
            return;
        OrderPlan(*plan);
        QMetaObject::invokeMethod(
            this,
            [this, generation, marks = MarksOf(*plan, *listRows),
             count = plan->problemCount]() mutable {
                TakeDiskMarks(generation, std::move(marks), count);
            },
            Qt::QueuedConnection);
    });
}

void ProposalMarker::WaitForWorker() {
    m_worker.waitForDone();
}

RowMark ProposalMarker::MarkOf(int row) const {
    const auto found = std::lower_bound(m_marks.rows.cbegin(), m_marks.rows.cend(), row);
    if (found == m_marks.rows.cend() || *found != row)
        return RowMark();
    return m_marks.marks[static_cast<size_t>(found - m_marks.rows.cbegin())];
}

ProposalMarker::Marks ProposalMarker::MarksOf(const RenamePlan& plan,
                                              const std::vector<int>& listRows) {
    Marks marks;
    for (size_t r = 0; r < plan.rows.size(); ++r) {
        const PlanRow& row = plan.rows[r];
        if (row.state == RowState::Unchanged && row.problem == RowProblem::None)
            continue;
        marks.rows.push_back(listRows[r]);
        marks.marks.push_back({row.state, row.problem});
    }
    return marks;
}

void ProposalMarker::TakeMarks(const RenamePlan& plan, const std::vector<int>& listRows) {
    m_marks = MarksOf(plan, listRows);
    m_problemCount = plan.problemCount;
    emit MarksChanged();
}

void ProposalMarker::TakeDiskMarks(std::uint64_t generation, Marks marks, int problemCount) {
    // Any change of the rows since the check was started makes its answer out of date.
    if (generation != m_generation)
        return;
    m_diskPending = false;
    m_marks = std::move(marks);
    m_problemCount = problemCount;
    emit MarksChanged();
}
