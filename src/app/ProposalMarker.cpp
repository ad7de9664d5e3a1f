// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/ProposalMarker.h"

#include "list/FileList.h"

#include <algorithm>
#include <memory>

namespace {

std::vector<RowMark> MarksOf(const RenamePlan& plan) {
    std::vector<RowMark> marks(plan.rows.size());
    for (size_t r = 0; r < plan.rows.size(); ++r)
        marks[r] = {plan.rows[r].state, plan.rows[r].problem};
    return marks;
}

} // namespace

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
    auto plan = std::make_shared<RenamePlan>(BuildRenamePlan(m_list));
    TakeMarks(*plan);
    // The disk has a say only about rows that would move.
    m_diskPending = std::any_of(plan->rows.cbegin(), plan->rows.cend(),
                                [](const PlanRow& row) { return row.state == RowState::Moves; });
    if (!m_diskPending)
        return;
    // The plan holds its own copies of the texts: the worker never reads the rows.
    m_worker.start([this, generation, plan] {
        const auto outdated = [this, generation] { return m_generation != generation; };
        if (outdated() || !CheckPlanOnDisk(*plan, outdated) || outdated())
            return;
        OrderPlan(*plan);
        QMetaObject::invokeMethod(
            this,
            [this, generation, marks = MarksOf(*plan), count = plan->problemCount]() mutable {
                TakeDiskMarks(generation, std::move(marks), count);
            },
            Qt::QueuedConnection);
    });
}

void ProposalMarker::WaitForWorker() {
    m_worker.waitForDone();
}

RowMark ProposalMarker::MarkOf(int row) const {
    if (row < 0 || static_cast<size_t>(row) >= m_marks.size())
        return RowMark();
    return m_marks[static_cast<size_t>(row)];
}

void ProposalMarker::TakeMarks(const RenamePlan& plan) {
    m_marks = MarksOf(plan);
    m_problemCount = plan.problemCount;
    emit MarksChanged();
}

void ProposalMarker::TakeDiskMarks(std::uint64_t generation, std::vector<RowMark> marks,
                                   int problemCount) {
    if (generation != m_generation || marks.size() != static_cast<size_t>(m_list.RowCount()))
        return;
    m_diskPending = false;
    m_marks = std::move(marks);
    m_problemCount = problemCount;
    emit MarksChanged();
}
