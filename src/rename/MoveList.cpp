// SPDX-License-Identifier: GPL-3.0-or-later
#include "rename/MoveLog.h"
#include "rename/RenamePlan.h"

std::size_t MoveList::size() const {
    return m_plan ? m_plan->moves.size() : m_moves->size();
}

const QString& MoveList::From(std::size_t index) const {
    if (!m_plan)
        return (*m_moves)[index].from;
    // A move out of a temporary name (temporary set, toTemporary false) starts at that temporary
    // path; every other move starts at its row's source. In a swap of A and B, the third move,
    // temporary back to B, reads its source from temporaries.
    const PlanMove& move = m_plan->moves[index];
    return move.temporary >= 0 && !move.toTemporary
               ? m_plan->temporaries[static_cast<std::size_t>(move.temporary)]
               : m_plan->rows[static_cast<std::size_t>(move.row)].source;
}

QString MoveList::To(std::size_t index) const {
    if (!m_plan)
        return (*m_moves)[index].to;
    // Only a move into a temporary ends at the temporary path; every other move ends at its row's
    // target, which Target builds anew on each call.
    const PlanMove& move = m_plan->moves[index];
    return move.toTemporary ? m_plan->temporaries[static_cast<std::size_t>(move.temporary)]
                            : m_plan->rows[static_cast<std::size_t>(move.row)].Target();
}

qsizetype MoveList::ToSize(std::size_t index) const {
    return ToPieces(index).size();
}

SplitPath MoveList::ToPieces(std::size_t index) const {
    // For a list of whole moves, the pieces view the vector's own target text, so they hold only
    // while that vector lives.
    if (!m_plan)
        return SplitPath::Whole((*m_moves)[index].to);
    const PlanMove& move = m_plan->moves[index];
    return move.toTemporary
               ? SplitPath::Whole(m_plan->temporaries[static_cast<std::size_t>(move.temporary)])
               : m_plan->rows[static_cast<std::size_t>(move.row)].TargetPieces();
}

PlannedMove MoveList::operator[](std::size_t index) const {
    if (!m_plan)
        return (*m_moves)[index];
    // A plan's move takes its identity from its row and its birth time from the plan's BirthOf for
    // that row, so both hops of one row carry the same facts.
    const PlanMove& move = m_plan->moves[index];
    const PlanRow& row = m_plan->rows[static_cast<std::size_t>(move.row)];
    return {move.row,
            From(index),
            To(index),
            row.device,
            row.inode,
            move.toTemporary,
            m_plan->BirthOf(static_cast<std::size_t>(move.row))};
}

PlannedMove MoveList::Facts(std::size_t index) const {
    if (!m_plan) {
        const PlannedMove& move = (*m_moves)[index];
        // The paths stay empty so that no text is copied or built; a reader takes them through
        // From and To.
        return {move.row, {}, {}, move.device, move.inode, move.toTemporary, move.birth};
    }
    const PlanMove& move = m_plan->moves[index];
    const PlanRow& row = m_plan->rows[static_cast<std::size_t>(move.row)];
    return {move.row,
            {},
            {},
            row.device,
            row.inode,
            move.toTemporary,
            m_plan->BirthOf(static_cast<std::size_t>(move.row))};
}

std::vector<PlannedMove> MoveList::ToVector() const {
    std::vector<PlannedMove> moves;
    moves.reserve(size());
    // Each element goes through operator[], so every plan target is built once here and copied
    // into the vector.
    for (std::size_t i = 0; i < size(); ++i)
        moves.push_back((*this)[i]);
    return moves;
}
