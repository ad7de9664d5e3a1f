// SPDX-License-Identifier: GPL-3.0-or-later
#include "rename/RenamePass.h"

#include "list/EntryRows.h"
#include "list/FileList.h"
#include "list/PathParts.h"
#include "platform/FileMove.h"
#include "platform/PathInfo.h"
#include "rename/MoveLog.h"

#include <QCoreApplication>
#include <QHash>
#include <algorithm>
#include <cerrno>
#include <sys/stat.h>

namespace {

// The move's source must be the file the plan was made for: a file put at that path since
// (an editor's save, another program's rename) is not the user's row and must not move.
// sourceKind is the file type of what was checked, 0 when nothing was; birth its birth time, 0
// where unknown. A birth time the plan read must be the file's still: an inode freed and
// taken again by a new file since has another.
bool IsPlannedFile(const PlannedMove& move, const QString& from, FolderMoves& mover,
                   MoveResult& failure, mode_t& sourceKind, std::int64_t& birth) {
    sourceKind = 0;
    birth = 0;
    if (move.device == 0 && move.inode == 0)
        return true;
    struct stat st {};
    if (!mover.ReadFile(from, st, birth)) {
        // The same words a plan that read the source before the pass would have used.
        const int error = errno;
        failure = {false, error,
                   error == ENOENT ? ProblemReason(RowProblem::SourceGone)
                   : error == ENAMETOOLONG
                       ? ProblemReason(RowProblem::PathTooLong)
                       : QStringLiteral("check source: ") + qt_error_string(error)};
        return false;
    }
    if (static_cast<std::uint64_t>(st.st_dev) == move.device &&
        static_cast<std::uint64_t>(st.st_ino) == move.inode &&
        (move.birth == 0 || birth == 0 || birth == move.birth)) {
        sourceKind = st.st_mode & S_IFMT;
        return true;
    }
    failure = {false, ESTALE, ProblemReason(RowProblem::SourceChanged)};
    return false;
}

// The folders a pass moved: the move of each by the path it left, and where each move went.
struct MovedFolders {
    QHash<QString, int> byFrom;
    QHash<int, QString> to;
};

// Where a file that was at path after move number `since` ends: each folder holding it that
// moves later takes it along. Folders move after everything inside them, so the nearest such
// folder is the next to move.
QString FollowFolderMoves(QString path, int since, const MovedFolders& folders) {
    const QHash<QString, int>& folderMoves = folders.byFrom;
    if (folderMoves.isEmpty())
        return path;
    for (;;) {
        int next = -1;
        qsizetype length = path.size();
        for (qsizetype end = path.size(); end > 0; end = path.lastIndexOf(u'/', end - 1)) {
            const auto it = folderMoves.constFind(path.left(end));
            if (it != folderMoves.cend() && it.value() > since) {
                next = it.value();
                length = end;
                break;
            }
        }
        if (next < 0)
            return path;
        path = folders.to.value(next) + path.mid(length);
        since = next;
    }
}

QString FailureLine(const QString& source, const QString& target, const QString& reason) {
    // Concatenated, not formatted: paths may hold '%' sequences of their own.
    return source + QStringLiteral(" -> ") + target +
           QCoreApplication::translate("Core", " 변경 실패.\n  ") + reason + u'\n';
}

QString StoppedReason() {
    return QCoreApplication::translate("Core", "중지되어 옮기지 않았습니다.");
}

// Makes the plan's new folders, parents first, telling the log of each. Returns the folders
// that could not be made, with the reason.
QHash<QString, QString> MakeNewFolders(const RenamePlan& plan, MoveLog* log, PlanRun& run) {
    QHash<QString, QString> failed;
    if (plan.newFolders.empty())
        return failed;
    run.folders.reserve(plan.newFolders.size());
    FolderMaker maker;
    for (std::size_t i = 0; i < plan.newFolders.size(); ++i) {
        const QString& path = plan.newFolders[i];
        if (log)
            log->FolderStarts(i);
        FolderMade made;
        const auto parentFailed = failed.constFind(GetFolderPart(path));
        if (parentFailed != failed.cend()) {
            made.error = ENOENT;
            made.reason = parentFailed.value();
        } else {
            made = maker.Make(path);
        }
        // A folder made but not reached afterwards (something took its place) is not recorded
        // as ours: an undo never removes what it cannot be sure of.
        if (log)
            log->FolderMade(i, made.ok && made.ours, made.device, made.inode, made.birth);
        if (!made.ok)
            failed.insert(path, made.reason);
        run.folders.push_back(std::move(made));
    }
    if (log)
        log->FoldersReady();
    return failed;
}

// Whether path lies in a folder the pass failed to make; the failure then says which and why.
bool InFailedFolder(const QString& path, const QHash<QString, QString>& failedFolders,
                    MoveResult& failure) {
    for (qsizetype slash = path.lastIndexOf(u'/'); slash > 0;
         slash = path.lastIndexOf(u'/', slash - 1)) {
        const auto found = failedFolders.constFind(path.left(slash));
        if (found == failedFolders.cend())
            continue;
        failure = {false, ENOENT,
                   QCoreApplication::translate("Core", "폴더를 만들지 못했습니다: ") + found.key() +
                       QStringLiteral(": ") + found.value()};
        return true;
    }
    return false;
}

} // namespace

QString MadeFoldersText(qsizetype count) {
    //: %1 is the number of folders the pass made.
    return QCoreApplication::translate("Core", "새 폴더 %1개를 만들었습니다.").arg(count);
}

QString RenameConfirmationText() {
    return QCoreApplication::translate("Core", "실제 파일 이름을 변경하시겠습니까?");
}

MoveResult PlanRun::ResultOf(std::size_t index) const {
    if (moves[index] != MoveRun::Failed)
        return {moves[index] == MoveRun::Done, 0, QString()};
    const auto found = std::lower_bound(failures.cbegin(), failures.cend(), index,
                                        [](const std::pair<std::size_t, MoveResult>& failure,
                                           std::size_t at) { return failure.first < at; });
    return found->second;
}

PlanRun ExecutePlan(const RenamePlan& plan, const PassHooks& hooks) {
    PlanRun run;
    run.moves.assign(plan.moves.size(), MoveRun::NotRun);
    const MoveList moves(plan);
    if (hooks.log && !plan.newFolders.empty())
        hooks.log->PlanFolders(plan.newFolders);
    if (hooks.log && !hooks.log->BeginPass(moves, run.refusal)) {
        run.refused = true;
        return run;
    }
    const QHash<QString, QString> failedFolders = MakeNewFolders(plan, hooks.log, run);
    FolderMoves mover;
    // The log hears of the steps of a move across file systems; the steps are made once, for
    // whichever move runs.
    std::size_t current = 0;
    CrossMoveSteps steps;
    if (MoveLog* log = hooks.log) {
        steps.copyStarts = [log, &current](const QString& temporary) {
            log->CopyStarts(current, temporary);
        };
        steps.copyMade = [log, &current](std::uint64_t device, std::uint64_t inode,
                                         std::int64_t birth) {
            log->CopyMade(current, device, inode, birth);
        };
        steps.sourceHides = [log, &current](const QString& hidden) {
            log->SourceHides(current, hidden);
        };
    }
    std::vector<char> rowFailed(plan.rows.size(), 0);
    int atTemporary = 0; // files waiting under a temporary name; a stop waits for them
    bool stopAsked = false;
    const qint64 total = static_cast<qint64>(plan.moves.size());
    for (size_t i = 0; i < plan.moves.size(); ++i) {
        if (stopAsked && atTemporary == 0) {
            run.stopped = true;
            break;
        }
        const PlanMove& planned = plan.moves[i];
        const size_t row = static_cast<size_t>(planned.row);
        if (rowFailed[row])
            continue; // the hop before this one failed: the file is still at its source
        // The move's paths are its row's texts: the target stays folder and name, whose bytes
        // the mover makes without joining them.
        const PlannedMove move = moves.Facts(i);
        const QString& from = moves.From(i);
        const PlanRow& planRow = plan.rows[row];
        const bool fromTemporary = planned.temporary >= 0 && !planned.toTemporary;
        MoveResult result;
        mode_t sourceKind = 0;
        // A row whose folder could not be made stays where it is.
        const bool folderFailed =
            !failedFolders.isEmpty() && InFailedFolder(moves.To(i), failedFolders, result);
        std::int64_t birth = 0;
        if (!folderFailed && IsPlannedFile(move, from, mover, result, sourceKind, birth)) {
            if (sourceKind != 0 && (sourceKind == S_IFDIR) != planRow.isDirectory) {
                // The same numbers, but a folder where a file was or the other way round: a
                // freed inode taken again, not the row's file.
                result = {false, ESTALE, ProblemReason(RowProblem::SourceChanged)};
            } else {
                current = i;
                result =
                    planned.toTemporary
                        ? mover.Move(from, plan.temporaries[static_cast<size_t>(planned.temporary)],
                                     steps)
                        : mover.Move(from, planRow.folder, planRow.name, steps);
            }
        }
        // A folder, or a link that may lead to one, moved: its old path may now name another
        // folder, or none.
        if (result.ok && (sourceKind == 0 || sourceKind == S_IFDIR || sourceKind == S_IFLNK))
            mover.ForgetFolders();
        run.moves[i] = result.ok ? MoveRun::Done : MoveRun::Failed;
        if (result.ok) {
            if (hooks.log)
                hooks.log->MoveDone(i, move, birth);
            atTemporary += move.toTemporary ? 1 : 0;
            atTemporary -= fromTemporary ? 1 : 0;
        } else {
            run.failures.emplace_back(i, std::move(result));
            rowFailed[row] = 1;
            // The file is safe under its temporary name. It is not moved back: the folder it
            // came from may have moved on, and its old path may now name another folder.
            if (fromTemporary) {
                --atTemporary;
                run.leftAtTemporary.push_back(move.row);
            }
        }
        if (hooks.progress && !hooks.progress->Report(static_cast<qint64>(i) + 1, total))
            stopAsked = true;
    }
    if (hooks.log)
        hooks.log->EndPass();
    return run;
}

RenameReport RunRenamePass(FileList& list, std::uint32_t columnBits, const PassHooks& hooks,
                           SourceCheck sources) {
    RenameReport report;
    list.DeselectAll();
    const int count = list.RowCount();
    // The plan's rows share their texts with the list: no target is joined before its move.
    RenamePlan plan = BuildRenamePlan(list);
    plan.makeFolders = hooks.makeFolders;
    CheckPlanOnDisk(plan, {}, sources, hooks.listed);
    OrderPlan(plan);

    const PlanRun run = ExecutePlan(plan, hooks);
    if (run.refused) {
        report.refused = true;
        report.message = run.refusal;
        return report;
    }
    report.stopped = run.stopped;
    for (std::size_t i = 0; i < run.folders.size(); ++i)
        if (run.folders[i].ok && run.folders[i].ours)
            report.madeFolders << plan.newFolders[i];

    // Where the folders that moved went, read while the plan still has its rows.
    MovedFolders folders;
    const MoveList moves(plan);
    for (size_t i = 0; i < plan.moves.size(); ++i) {
        if (run.moves[i] == MoveRun::Done &&
            plan.rows[static_cast<size_t>(plan.moves[i].row)].isDirectory) {
            folders.byFrom.insert(moves.From(i), static_cast<int>(i));
            folders.to.insert(static_cast<int>(i), moves.To(i));
        }
    }

    // The plan's rows go before the moved rows take their new paths, which are made one by one
    // below: a million rows never hold their plan beside both their old and their new paths.
    // The old paths, which the entries still hold, then go to the report as folders and names,
    // so that each old path's own text goes as its row takes its new one; a row's target is
    // read again from the list, which holds the same folder and name until the row is
    // refreshed, and is made only for a row that moved or failed. A new vector frees the
    // memory; assigning {} would only empty it.
    std::vector<std::pair<RowState, RowProblem>> states;
    states.reserve(static_cast<size_t>(count));
    for (const PlanRow& row : plan.rows)
        states.emplace_back(row.state, row.problem);
    plan.rows = std::vector<PlanRow>();
    plan.births = std::vector<std::int64_t>();
    size_t nameUnits = 0;
    for (int r = 0; r < count; ++r)
        nameUnits += static_cast<size_t>(PathsBefore::NameUnits(list.ItemData(r)->path));
    report.pathsBefore.Reserve(static_cast<size_t>(count), nameUnits);
    for (int r = 0; r < count; ++r)
        report.pathsBefore.Add(list.ItemData(r)->path);
    const auto targetOf = [&list](int r) {
        return SplitPath::Join(list.TextView(r, COL_FOLDER), list.TextView(r, COL_NEW)).ToString();
    };

    // Each row's moves, in the order they ran: the first, then each move's next of the same row.
    std::vector<int> firstMove(static_cast<size_t>(count), -1);
    std::vector<int> nextMove(plan.moves.size(), -1);
    {
        std::vector<int> lastMove(static_cast<size_t>(count), -1);
        for (size_t i = 0; i < plan.moves.size(); ++i) {
            const size_t row = static_cast<size_t>(plan.moves[i].row);
            (firstMove[row] < 0 ? firstMove[row] : nextMove[static_cast<size_t>(lastMove[row])]) =
                static_cast<int>(i);
            lastMove[row] = static_cast<int>(i);
        }
    }

    FileList::Batch batch(list);
    for (int r = 0; r < count; ++r) {
        const auto [state, problem] = states[static_cast<size_t>(r)];
        FileEntry& entry = *list.ItemData(r);
        QString reason;
        MoveResult failedMove;
        // The entry's path is the one the plan read until the row takes its new one below.
        const QString before = entry.path;
        // where the row's file is after its own moves
        QString where = before;
        int since = -1;
        if (state == RowState::Unchanged) {
            ++report.skippedCount;
        } else if (state == RowState::Problem) {
            reason = ProblemReason(problem);
            failedMove = {false, problem == RowProblem::FolderMissing ? ENOENT : EEXIST, reason};
        } else {
            for (int i = firstMove[static_cast<size_t>(r)]; i >= 0;
                 i = nextMove[static_cast<size_t>(i)]) {
                const MoveRun done = run.moves[static_cast<size_t>(i)];
                if (done == MoveRun::NotRun) {
                    reason = StoppedReason();
                    break;
                }
                since = i;
                if (done == MoveRun::Failed) {
                    failedMove = run.ResultOf(static_cast<size_t>(i));
                    reason = failedMove.reason;
                    if (i != firstMove[static_cast<size_t>(r)])
                        reason +=
                            QCoreApplication::translate("Core", " (임시 이름에 남았습니다: ") +
                            where + u')';
                    break;
                }
                const PlanMove& planned = plan.moves[static_cast<size_t>(i)];
                where = planned.toTemporary
                            ? plan.temporaries[static_cast<size_t>(planned.temporary)]
                            : targetOf(r);
            }
        }
        where = FollowFolderMoves(where, since, folders);
        if (reason.isEmpty() && state == RowState::Moves) {
            entry.path = std::move(where);
            RefreshMovedRow(list, r, columnBits);
            ++report.movedCount;
            continue;
        }
        if (!reason.isEmpty()) {
            report.failureText += FailureLine(before, targetOf(r), reason);
            if (failedMove.reason.isEmpty())
                failedMove = {false, ECANCELED, reason};
            report.failures.push_back({r, reason, failedMove});
        }
        if (where != entry.path) {
            // The row's file went along with a folder (or waits under a temporary name): the
            // row follows it and keeps its proposal, its target folder following too.
            entry.path = where;
            const QString folder = FollowFolderMoves(list.Text(r, COL_FOLDER), -1, folders);
            RefreshRelocatedRow(list, r, folder, columnBits);
        }
    }
    report.message = report.failureText.isEmpty()
                         ? QCoreApplication::translate("Core", "파일 이름을 변경하였습니다.")
                         : report.failureText;
    if (!report.madeFolders.isEmpty())
        report.message += (report.message.endsWith(u'\n') ? QString() : QStringLiteral("\n")) +
                          MadeFoldersText(report.madeFolders.size());
    return report;
}
