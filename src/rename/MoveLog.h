// SPDX-License-Identifier: GPL-3.0-or-later
// A listener told of every move of a renaming pass before and as it happens (the undo journal).
#pragma once

#include "platform/FileMove.h"
#include "rename/SplitPath.h"

#include <QString>
#include <cstddef>
#include <cstdint>
#include <vector>

// One move on disk, in the order the pass will run it. A hop through a temporary name (a
// swap or a rotation) is two moves: to the temporary path, and later from it.
struct PlannedMove {
    int row = -1;             // the list row the move belongs to
    QString from;             // full path before the move
    QString to;               // full path after it
    std::uint64_t device = 0; // identity of the file at from when the pass was planned
    std::uint64_t inode = 0;
    bool toTemporary = false; // to is a temporary name of the pass
    // Birth time of that file (nanoseconds since 1970) when the plan read it, 0 where it was not
    // read or the file system keeps none: tells the file from a later one reusing its inode.
    std::int64_t birth = 0;
};

struct RenamePlan;

// The moves of a pass in the order they run, read from a list of whole moves (an undo) or from
// a plan, whose moves name their rows' paths rather than holding copies of them.
class MoveList {
public:
    MoveList(const std::vector<PlannedMove>& moves) : m_moves(&moves) {}
    explicit MoveList(const RenamePlan& plan) : m_plan(&plan) {}

    std::size_t size() const;
    bool empty() const { return size() == 0; }
    // The source of a move, without a copy.
    const QString& From(std::size_t index) const;
    // The path a move goes to. A plan keeps its rows' targets as folder and name, so this text
    // is made on each call for a plan's move: a reader of a million moves takes it once per
    // move and keeps no views into it.
    QString To(std::size_t index) const;
    // Its length, without making it.
    qsizetype ToSize(std::size_t index) const;
    // The same path in pieces, viewing texts the list of moves holds: good while it lives.
    SplitPath ToPieces(std::size_t index) const;
    // A move whole; its source is shared, its target made as To makes it.
    PlannedMove operator[](std::size_t index) const;
    // A move without its paths (row, identity, temporary flag): what a writer of a million
    // records reads besides From and To, with no text shared for it.
    PlannedMove Facts(std::size_t index) const;
    std::vector<PlannedMove> ToVector() const;

    class Iterator {
    public:
        Iterator(const MoveList& list, std::size_t index) : m_list(&list), m_index(index) {}
        PlannedMove operator*() const { return (*m_list)[m_index]; }
        Iterator& operator++() {
            ++m_index;
            return *this;
        }
        bool operator!=(const Iterator& other) const { return m_index != other.m_index; }

    private:
        const MoveList* m_list;
        std::size_t m_index;
    };
    Iterator begin() const { return Iterator(*this, 0); }
    Iterator end() const { return Iterator(*this, size()); }

private:
    const std::vector<PlannedMove>* m_moves = nullptr;
    const RenamePlan* m_plan = nullptr;
};

class MoveLog {
public:
    virtual ~MoveLog() = default;
    // Before the first move, with every move the pass may run. False refuses the pass before
    // anything moves; error then says why.
    virtual bool BeginPass(const MoveList& moves, QString& error) = 0;
    // After moves[index] has completed on disk; move holds its row, identity and flag (its
    // paths may be left empty: they are moves' From and To). birthAtMove is the birth time the
    // check just before the move read (0 where none was read or the file system keeps none); a plan
    // that left its sources unread learns it only there.
    virtual void MoveDone(std::size_t index, const PlannedMove& move, std::int64_t birthAtMove) = 0;
    // Steps of moves[index] when it crosses file systems, each told before it is taken: the
    // hidden copy about to be made, the copy's identity before it takes the target's name, the
    // hidden name the source is about to take.
    virtual void CopyStarts(std::size_t index, const QString& temporary) {
        (void)index;
        (void)temporary;
    }
    virtual void CopyMade(std::size_t index, std::uint64_t device, std::uint64_t inode,
                          std::int64_t birth) {
        (void)index;
        (void)device;
        (void)inode;
        (void)birth;
    }
    virtual void SourceHides(std::size_t index, const QString& hidden) {
        (void)index;
        (void)hidden;
    }
    // Before BeginPass, the folders the pass makes before its first move, parents first; the
    // plan written by BeginPass names them, so a pass killed while making one leaves them known.
    virtual void PlanFolders(const std::vector<QString>& folders) { (void)folders; }
    // Before the pass tries to make folders[index]: a kill before the next record leaves it
    // perhaps made.
    virtual void FolderStarts(std::size_t index) { (void)index; }
    // After the pass tried to make folders[index]: made by it (ours, with the identity it got),
    // or not (there already, or failed).
    virtual void FolderMade(std::size_t index, bool ours, std::uint64_t device, std::uint64_t inode,
                            std::int64_t birth) {
        (void)index;
        (void)ours;
        (void)device;
        (void)inode;
        (void)birth;
    }
    // After the last folder, before the first move: what was recorded of the folders is on disk.
    virtual void FoldersReady() {}
    // After the pass ended, whether every move ran or not.
    virtual void EndPass() = 0;
    // Instead of EndPass, after an undo the user stopped: what was recorded reaches the disk, and
    // the undo stays one that did not end, so that it is continued rather than undone later.
    virtual void StopPass() { EndPass(); }
};

// The steps of moves[index] across file systems, told to log (when given) before each is taken.
inline CrossMoveSteps StepsToLog(MoveLog* log, std::size_t index) {
    CrossMoveSteps steps;
    if (!log)
        return steps;
    steps.copyStarts = [log, index](const QString& temporary) {
        log->CopyStarts(index, temporary);
    };
    steps.copyMade = [log, index](std::uint64_t device, std::uint64_t inode, std::int64_t birth) {
        log->CopyMade(index, device, inode, birth);
    };
    steps.sourceHides = [log, index](const QString& hidden) { log->SourceHides(index, hidden); };
    return steps;
}
