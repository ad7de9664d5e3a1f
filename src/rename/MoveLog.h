// SPDX-License-Identifier: GPL-3.0-or-later
// A listener told of every move of a renaming pass before and as it happens (the undo journal).
#pragma once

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

class MoveLog {
public:
    virtual ~MoveLog() = default;
    // Before the first move, with every move the pass may run. False refuses the pass before
    // anything moves; error then says why.
    virtual bool BeginPass(const std::vector<PlannedMove>& moves, QString& error) = 0;
    // After moves[index] has completed on disk.
    virtual void MoveDone(std::size_t index) = 0;
    // After the pass ended, whether every move ran or not.
    virtual void EndPass() = 0;
};
