// SPDX-License-Identifier: GPL-3.0-or-later
#include "rename/Undo.h"

#include "platform/FileMove.h"
#include "platform/PathCodec.h"
#include "platform/PathInfo.h"
#include "rename/FileIdentity.h"
#include "rename/Journal.h"
#include "rename/JournalFolder.h"
#include "rename/JournalRecords.h"
#include "rename/JournalText.h"
#include "rename/UndoDisk.h"

#include <QCoreApplication>
#include <QDateTime>
#include <QHash>
#include <QSet>
#include <QTimeZone>
#include <algorithm>
#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

QString NotThereText() {
    return QCoreApplication::translate("Core", "새 경로에 없거나 같은 파일이 아닙니다");
}

QString TakenText() {
    return QCoreApplication::translate("Core", "원래 경로에 다른 파일이 있습니다");
}

QString CannotTellText() {
    return QCoreApplication::translate("Core",
                                       "다른 파일 시스템으로 옮긴 기록이 없어 확인할 수 없습니다");
}

QString ProblemLine(const QString& from, const QString& to, const QString& reason) {
    return DisplayFileName(from) + QStringLiteral(" -> ") + DisplayFileName(to) +
           QStringLiteral(": ") + reason;
}

template <typename Holder>
void AddProblem(Holder& holder, int row, const QString& from, const QString& to,
                const QString& reason, std::size_t order) {
    holder.problems << ProblemLine(from, to, reason);
    holder.failed.push_back({row, from, to, reason, order});
}

QString LeftCopyText() {
    return QCoreApplication::translate(
        "Core", "다른 파일 시스템에 남은 사본이 원본과 달라 남겨 두었습니다");
}

// Two regular files with the same bytes.
bool HaveSameContent(const QString& a, const QString& b) {
    const int first =
        open(EncodePath(a).constData(), O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC);
    const int second =
        open(EncodePath(b).constData(), O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC);
    bool same = first >= 0 && second >= 0;
    struct stat x {};
    struct stat y {};
    same = same && fstat(first, &x) == 0 && fstat(second, &y) == 0 && S_ISREG(x.st_mode) &&
           S_ISREG(y.st_mode) && x.st_size == y.st_size;
    std::vector<char> left(1 << 20);
    std::vector<char> right(1 << 20);
    for (off_t at = 0; same && at < x.st_size;) {
        const ssize_t got = pread(first, left.data(), left.size(), at);
        if (got <= 0 || pread(second, right.data(), static_cast<size_t>(got), at) != got ||
            memcmp(left.data(), right.data(), static_cast<size_t>(got)) != 0) {
            same = false;
            break;
        }
        at += got;
    }
    if (first >= 0)
        close(first);
    if (second >= 0)
        close(second);
    return same;
}

// A hidden copy a killed pass left half made, named in its journal before it was made.
void RemovePartialCopy(const QString& path) {
    const QString name = path.mid(path.lastIndexOf(u'/') + 1);
    struct stat st {};
    if (name.startsWith(QLatin1String(kPartialCopyPrefix)) &&
        lstat(EncodePath(path).constData(), &st) == 0 && S_ISREG(st.st_mode))
        unlink(EncodePath(path).constData());
}

QString UndoneText(int count) {
    //: %1 is the number of names put back.
    return QCoreApplication::translate("Core", "이름 %1개를 되돌렸습니다.").arg(count);
}

// While an undo is planned, how many moves are read between reports.
constexpr std::size_t kPlanReportEvery = 256;

// How many lines of moves a stopped undo names (its message box must fit a screen); the counts
// cover the rest.
constexpr std::size_t kStoppedLinesShown = 10;

QString StoppedText(const UndoReport& report) {
    //: %1: names put back before the stop, %2: names not yet put back
    QString text = QCoreApplication::translate(
                       "Core", "되돌리기를 멈추었습니다. 이름 %1개를 되돌렸고 %2개는 "
                               "되돌리지 않았습니다.\n다시 되돌리면 남은 이름을 마저 되돌립니다.")
                       .arg(report.movedCount)
                       .arg(report.notTried.size());
    if (!report.notTried.empty())
        text += u'\n' + QCoreApplication::translate("Core", "되돌리지 않은 항목:");
    const std::size_t shown = std::min(report.notTried.size(), kStoppedLinesShown);
    for (std::size_t i = 0; i < shown; ++i)
        text += u'\n' + DisplayFileName(report.notTried[i].from) + QStringLiteral(" -> ") +
                DisplayFileName(report.notTried[i].to);
    if (shown < report.notTried.size())
        //: %1: how many more names were not put back
        text +=
            u'\n' +
            QCoreApplication::translate("Core", "... 외 %1개").arg(report.notTried.size() - shown);
    if (!report.problems.isEmpty())
        text += u'\n' + QCoreApplication::translate("Core", "되돌리지 못한 항목:") + u'\n' +
                report.problems.join(u'\n');
    return text;
}

QString RemovedFoldersText(qsizetype count) {
    //: %1 is the number of folders the undone pass had made and the undo removed.
    return QCoreApplication::translate("Core", "변경 때 만든 폴더 %1개를 지웠습니다.").arg(count);
}

QString KeptFolderText() {
    return QCoreApplication::translate(
        "Core", "변경 때 만든 폴더에 다른 항목이 있어 폴더를 남겨 두었습니다");
}

void ComposeMessage(UndoReport& report) {
    if (report.refused)
        return;
    if (report.stopped) {
        report.message = StoppedText(report);
        return;
    }
    const QString removed = report.removedFolders.isEmpty()
                                ? QString()
                                : u'\n' + RemovedFoldersText(report.removedFolders.size());
    if (report.problems.isEmpty()) {
        if (report.movedCount == 0 && !removed.isEmpty())
            report.message = removed.mid(1);
        else
            report.message =
                (report.movedCount > 0
                     ? UndoneText(report.movedCount)
                     : QCoreApplication::translate("Core", "되돌릴 변경이 없습니다.")) +
                removed;
        return;
    }
    report.message = UndoneText(report.movedCount) + removed +
                     QCoreApplication::translate("Core", "\n되돌리지 않은 항목:\n") +
                     report.problems.join(u'\n');
}

// A path a shell takes back as it is.
QString ShellQuoted(const QString& path) {
    QString quoted = path;
    quoted.replace(u'\'', QStringLiteral("'\\''"));
    return u'\'' + quoted + u'\'';
}

QString LocalTime(const QString& utc) {
    QDateTime time = QDateTime::fromString(utc.left(19), Qt::ISODate);
    time.setTimeZone(QTimeZone::utc());
    return time.isValid() ? time.toLocalTime().toString(QStringLiteral("yyyy-MM-dd HH:mm:ss"))
                          : utc;
}

// The moves of the interrupted undos a pass finished, before its own: one timeline to undo.
bool AddContinuedMoves(JournalContents& contents, std::vector<std::size_t>& passStarts,
                       QString& error) {
    std::vector<JournalMove> moves;
    std::vector<std::size_t> sizes; // moves of each earlier pass, the latest first
    QString next = contents.continues;
    for (int depth = 0; !next.isEmpty(); ++depth) {
        JournalContents earlier;
        if (depth == 64 || !ReadJournal(next, earlier, error)) {
            if (depth == 64)
                error = next +
                        QCoreApplication::translate(
                            "Core", ": 이어진 되돌리기가 너무 깁니다 (too many continued undos)");
            return false;
        }
        sizes.push_back(earlier.moves.size());
        earlier.moves.insert(earlier.moves.end(), std::make_move_iterator(moves.begin()),
                             std::make_move_iterator(moves.end()));
        moves = std::move(earlier.moves);
        next = earlier.continues;
    }
    passStarts.clear();
    std::size_t start = 0;
    for (auto size = sizes.rbegin(); size != sizes.rend(); ++size) {
        start += *size;
        passStarts.push_back(start);
    }
    moves.insert(moves.end(), std::make_move_iterator(contents.moves.begin()),
                 std::make_move_iterator(contents.moves.end()));
    contents.moves = std::move(moves);
    return true;
}

// Both paths name one journal file.
bool SameJournal(const QString& a, const QString& b) {
    const FileIdentity first = ReadFileIdentity(a);
    const FileIdentity second = ReadFileIdentity(b);
    return first.exists && second.exists && first.device == second.device &&
           first.inode == second.inode;
}

// An undo that made all its moves and wrote its end, then was killed before it marked the pass
// it undid as undone. Undone once more it would redo that pass; it is finished instead, by the
// marks it did not write.
bool IsUnmarkedUndo(const JournalContents& undo) {
    if (undo.undoOf.isEmpty() || !undo.finished || !undo.undoneBy.isEmpty())
        return false;
    JournalContents pass;
    QString error;
    if (!ReadJournal(undo.undoOf, pass, error, false))
        return false; // gone or unreadable: nothing tells the undo was cut short
    return pass.undoneBy.isEmpty() || !SameJournal(pass.undoneBy, undo.path);
}

// Writes the marks the undo at path left unwritten: the interrupted undo it finished is
// continued, the pass it undid is undone by it.
UndoReport FinishMarks(const QString& path, const JournalContents& undo) {
    UndoReport report;
    report.journal = path;
    report.continued = true;
    QString error;
    JournalContents earlier;
    if (!undo.continues.isEmpty() && ReadJournal(undo.continues, earlier, error, false) &&
        earlier.continuedBy.isEmpty() &&
        !AppendJournalRecord(undo.continues, MarkRecord(kContinuedRecord, path), error))
        report.problems << error;
    if (!AppendJournalRecord(undo.undoOf, MarkRecord(kUndoneRecord, path), error))
        report.problems << error;
    report.message = QCoreApplication::translate(
        "Core", "중단된 되돌리기는 이미 모든 이름을 되돌렸습니다. 그 기록을 마무리했습니다.");
    if (!report.problems.isEmpty())
        report.message += u'\n' + report.problems.join(u'\n');
    return report;
}

// The paths a plan will ask about: both ends of every move of the journal.
void ExpectMoves(DiskNow& now, const JournalContents& journal) {
    for (const JournalMove& record : journal.moves) {
        now.Expect(record.move.from);
        now.Expect(record.move.to);
    }
}

// The problems of the plan and of the run, in the order the undo met them.
void MergeProblems(const UndoPlan& plan, UndoReport& run) {
    QStringList problems;
    std::vector<UndoProblem> failed;
    failed.reserve(plan.failed.size() + run.failed.size());
    std::size_t planned = 0;
    std::size_t ran = 0;
    while (planned < plan.failed.size() || ran < run.failed.size()) {
        const bool fromPlan =
            ran == run.failed.size() ||
            (planned < plan.failed.size() && plan.failed[planned].order <= run.failed[ran].order);
        if (fromPlan) {
            problems << plan.problems[static_cast<qsizetype>(planned)];
            failed.push_back(plan.failed[planned++]);
        } else {
            problems << run.problems[static_cast<qsizetype>(ran)];
            failed.push_back(run.failed[ran++]);
        }
    }
    // Lines that are not moves (copies left, the journal's own failure) come after them.
    problems += run.problems.mid(static_cast<qsizetype>(run.failed.size()));
    run.problems = std::move(problems);
    run.failed = std::move(failed);
}

} // namespace

UndoPlan PlanUndo(const JournalContents& journal, const std::vector<std::size_t>& passStarts,
                  const WorkProgress* progress) {
    UndoPlan plan;
    if (!journal.planComplete)
        return plan; // no move runs before the whole plan is on disk
    // Each move of the journal gives at most one move back: room for all of them at once, rather
    // than growing by doubling (which holds both copies while it grows).
    plan.moves.reserve(journal.moves.size());
    DiskNow now;
    ExpectMoves(now, journal);
    PlannedDisk disk(now);
    disk.Reserve(journal.moves.size());
    // A move back to where the pass had a file wait under a temporary name puts it there again;
    // an undo stopped by the user must not leave it there.
    QSet<QString> temporaries;
    for (const JournalMove& record : journal.moves)
        if (record.move.toTemporary)
            temporaries.insert(record.move.to);
    const auto isTemporary = [&temporaries](const QString& path) {
        return !temporaries.isEmpty() && temporaries.contains(path);
    };
    // A move found neither at its target nor at its source may simply not have been reached by
    // a pass cut short; it is reported only when a later move is known to have run.
    struct Unsure {
        std::size_t index;
        UndoProblem problem;
    };
    std::vector<Unsure> unsure;
    std::size_t lastRun = 0;
    bool anyRun = false;
    const auto judgeUnsure = [&] {
        for (const Unsure& candidate : unsure)
            if (anyRun && candidate.index < lastRun)
                AddProblem(plan, candidate.problem.row, candidate.problem.from,
                           candidate.problem.to, candidate.problem.reason, plan.moves.size());
        unsure.clear();
        anyRun = false;
    };
    // Each pass of the timeline was cut short on its own: what one did not reach is judged by
    // what that one ran.
    std::size_t pass = passStarts.size();
    const qint64 total = static_cast<qint64>(journal.moves.size());
    for (std::size_t i = journal.moves.size(); i-- > 0;) {
        if (progress && i % kPlanReportEvery == 0)
            progress->Report(0, total);
        while (pass > 0 && i < passStarts[pass - 1]) {
            judgeUnsure();
            --pass;
        }
        const JournalMove& record = journal.moves[i];
        const PlannedMove& move = record.move;
        if (record.recordedDone && !anyRun) {
            anyRun = true;
            lastRun = i;
        }
        std::uint64_t device = move.device;
        std::uint64_t inode = move.inode;
        std::int64_t birth = move.birth;
        bool known = device != 0 || inode != 0;
        if (record.crossesDevice) {
            device = record.doneDevice;
            inode = record.doneInode;
            birth = record.doneBirth;
            known = device != 0 || inode != 0;
        } else if (birth == 0 && record.doneDevice == device && record.doneInode == inode) {
            // A rename keeps the file: the birth time read just before it guards against
            // a later file that took its inode.
            birth = record.doneBirth;
        }
        plan.partialCopies += record.PartialCopies();
        const FileIdentity atTarget = disk.At(move.to);
        if (known && atTarget.Is(device, inode, birth)) {
            if (!anyRun) {
                anyRun = true;
                lastRun = i;
            }
            if (record.crossesDevice) {
                // The copy took the target's name, and the source had not gone yet: it is at its
                // own name, or at the hidden one it was taking. The copy is the extra one.
                QString original;
                if (disk.At(move.from).Is(move.device, move.inode, move.birth))
                    original = move.from;
                else if (!record.HiddenSource().isEmpty() && !disk.At(move.from).exists &&
                         disk.At(record.HiddenSource()).Is(move.device, move.inode, move.birth))
                    original = record.HiddenSource();
                if (!original.isEmpty()) {
                    plan.copies.push_back({move.to, device, inode, birth, original});
                    if (original != move.from) {
                        plan.moves.push_back({move.row, original, move.from, move.device,
                                              move.inode, isTemporary(move.from), move.birth});
                        disk.Move(original, move.from);
                    }
                    continue;
                }
            }
            if (disk.At(move.from).exists) {
                AddProblem(plan, move.row, move.to, move.from, TakenText(), plan.moves.size());
                continue;
            }
            plan.moves.push_back(
                {move.row, move.to, move.from, device, inode, isTemporary(move.from), birth});
            disk.Move(move.to, move.from);
            continue;
        }
        if (disk.At(move.from).Is(move.device, move.inode, move.birth))
            continue; // never moved, or back already
        const QString reason = !known && atTarget.exists ? CannotTellText() : NotThereText();
        if (record.recordedDone)
            AddProblem(plan, move.row, move.to, move.from, reason, plan.moves.size());
        else
            unsure.push_back({i, {move.row, move.to, move.from, reason}});
    }
    judgeUnsure();
    return plan;
}

std::vector<UndoRow> UndoRows(const UndoReport& report) {
    std::vector<UndoRow> rows;
    ForEachUndoRow(report, [&rows](const QString& before, const QString& after, bool moved) {
        rows.push_back({before, after, moved});
    });
    return rows;
}

void ForEachUndoRow(const UndoReport& report, const UndoRowSink& line) {
    // A row's hops through temporary names are one line: where it started, where it ended. Each
    // line is kept as places in the report: the move it starts with (a restored one, or a failed
    // one after all of those), the restored move it ends with, and whether a later hop failed.
    // A journal holds far fewer than 2^32 moves.
    struct Place {
        std::uint32_t first;
        std::uint32_t last;
        bool moved;
    };
    const std::size_t restored = report.restored.size();
    std::vector<Place> places;
    places.reserve(restored + report.failed.size());
    int largest = -1;
    for (const RestoredMove& move : report.restored)
        largest = std::max(largest, move.row);
    for (const UndoProblem& problem : report.failed)
        largest = std::max(largest, problem.row);
    // The rows of a pass are places in its list, nearly always few enough for a plain array of
    // where each row's line is, a fraction of a hash's room; rows far beyond the moves' count go
    // through a hash.
    constexpr std::uint32_t kNoLine = UINT32_MAX;
    const std::size_t span = static_cast<std::size_t>(largest) + 1; // 0 when no row is
    const bool dense = span <= 4 * places.capacity() + 1024;
    std::vector<std::uint32_t> denseAt(dense ? span : 0, kNoLine);
    QHash<int, std::uint32_t> sparseAt;
    const auto lineOf = [&](int row) {
        if (row < 0)
            return kNoLine; // a move of no row is a line of its own
        if (dense)
            return denseAt[static_cast<std::size_t>(row)];
        const auto found = sparseAt.constFind(row);
        return found == sparseAt.constEnd() ? kNoLine : *found;
    };
    const auto addLine = [&](int row, Place place) {
        const auto at = static_cast<std::uint32_t>(places.size());
        if (row >= 0 && dense)
            denseAt[static_cast<std::size_t>(row)] = at;
        else if (row >= 0)
            sparseAt.insert(row, at);
        places.push_back(place);
    };
    for (std::size_t i = 0; i < restored; ++i) {
        const std::uint32_t at = lineOf(report.restored[i].row);
        if (at != kNoLine)
            places[at].last = static_cast<std::uint32_t>(i);
        else
            addLine(report.restored[i].row,
                    {static_cast<std::uint32_t>(i), static_cast<std::uint32_t>(i), true});
    }
    for (std::size_t i = 0; i < report.failed.size(); ++i) {
        const std::uint32_t at = lineOf(report.failed[i].row);
        if (at != kNoLine)
            places[at].moved = false; // a later hop failed: the entry waits on the way
        else
            addLine(report.failed[i].row, {static_cast<std::uint32_t>(restored + i), 0, false});
    }
    for (const Place& place : places) {
        if (place.first < restored) {
            line(report.restored[place.first].from, report.restored[place.last].to, place.moved);
        } else {
            const UndoProblem& problem = report.failed[place.first - restored];
            line(problem.from, problem.to, false);
        }
    }
}

bool IsInterruptedUndo(const JournalContents& journal) {
    return !journal.undoOf.isEmpty() && journal.planComplete && !journal.finished &&
           journal.undoneBy.isEmpty() && journal.continuedBy.isEmpty();
}

UndoPlan PlanContinuation(const JournalContents& undo, const WorkProgress* progress) {
    UndoPlan plan;
    plan.moves.reserve(undo.moves.size());
    // The moves run in order: those up to the last whose file is at its target (and no longer
    // at its source) ran; the rest did not. A move that did not run earlier (it failed) and
    // whose file still waits at its source is tried again first.
    const auto carried = [](const JournalMove& record, const FileIdentity& at) {
        if (!record.crossesDevice)
            return at.Is(record.move.device, record.move.inode, record.move.birth);
        return (record.doneDevice != 0 || record.doneInode != 0) &&
               at.Is(record.doneDevice, record.doneInode, record.doneBirth);
    };
    // Read path by path, with birth times: a listing cannot tell a later file that took an inode
    // from the one moved, and which moves ran is judged by that. Continuing is rare; its reads
    // need not be few.
    DiskNow now;
    std::size_t reached = 0;
    for (std::size_t i = undo.moves.size(); i-- > 0;) {
        const PlannedMove& move = undo.moves[i].move;
        FileIdentity atTarget = now.At(move.to);
        if (carried(undo.moves[i], atTarget) &&
            !now.At(move.from).Is(move.device, move.inode, move.birth)) {
            reached = i + 1;
            break;
        }
    }
    PlannedDisk disk(now);
    disk.Reserve(undo.moves.size());
    const qint64 total = static_cast<qint64>(undo.moves.size());
    for (std::size_t i = 0; i < undo.moves.size(); ++i) {
        if (progress && i % kPlanReportEvery == 0)
            progress->Report(0, total);
        const JournalMove& record = undo.moves[i];
        const PlannedMove& move = record.move;
        plan.partialCopies += record.PartialCopies();
        FileIdentity atTarget = disk.At(move.to);
        if (record.crossesDevice && record.copyRecorded && carried(record, atTarget)) {
            // The copy took the target's name; only the removal of its source was left. The
            // source goes once its content is found equal to the copy's, as the move would have.
            QString source;
            if (disk.At(move.from).Is(move.device, move.inode, move.birth))
                source = move.from;
            else if (!record.HiddenSource().isEmpty() &&
                     disk.At(record.HiddenSource()).Is(move.device, move.inode, move.birth))
                source = record.HiddenSource();
            if (!source.isEmpty())
                plan.copies.push_back({source, move.device, move.inode, move.birth, move.to});
            continue;
        }
        if (disk.At(move.from).Is(move.device, move.inode, move.birth)) {
            plan.moves.push_back({move.row, move.from, move.to, move.device, move.inode,
                                  move.toTemporary, move.birth});
            disk.Move(move.from, move.to);
            continue;
        }
        if (i < reached)
            continue; // ran, and what came after it may have moved its file on
        if (carried(record, atTarget))
            continue;
        const bool unknown =
            record.crossesDevice && record.doneDevice == 0 && record.doneInode == 0;
        AddProblem(plan, move.row, move.from, move.to,
                   unknown && atTarget.exists ? CannotTellText() : NotThereText(),
                   plan.moves.size());
    }
    return plan;
}

UndoReport RunUndoMoves(const std::vector<PlannedMove>& moves, MoveLog* log,
                        const WorkProgress* progress) {
    UndoReport report;
    QString error;
    if (log && !log->BeginPass(moves, error)) {
        report.refused = true;
        report.message = error; // the log's whole refusal
        return report;
    }
    const qint64 total = static_cast<qint64>(moves.size());
    bool stopAsked = progress && !progress->Report(0, total);
    // Room for every move at once: a list that grows by doubling holds both copies meanwhile.
    report.restored.reserve(moves.size());
    // Temporary names that hold a file now: a stop waits until each has been moved on.
    QSet<QString> atTemporary;
    // Each folder is opened once for the moves in it, as in the pass.
    FolderMoves mover;
    std::size_t index = 0;
    for (; index < moves.size(); ++index) {
        if (stopAsked && atTemporary.isEmpty()) {
            report.stopped = true;
            break;
        }
        const PlannedMove& move = moves[index];
        if (!atTemporary.isEmpty())
            atTemporary.remove(move.from); // moved on, or left there by a failure
        struct stat st {};
        std::int64_t birth = 0;
        const bool planned = mover.ReadFile(move.from, st, birth) &&
                             static_cast<std::uint64_t>(st.st_dev) == move.device &&
                             static_cast<std::uint64_t>(st.st_ino) == move.inode &&
                             (move.birth == 0 || birth == 0 || birth == move.birth);
        MoveResult result;
        if (planned) {
            result = mover.Move(move.from, move.to, StepsToLog(log, index));
            // A folder, or a link that may lead to one, moved: its old path may now name another
            // folder, or none.
            const mode_t kind = st.st_mode & S_IFMT;
            if (result.ok && (kind == S_IFDIR || kind == S_IFLNK))
                mover.ForgetFolders();
        }
        if (!planned) {
            AddProblem(report, move.row, move.from, move.to, NotThereText(), index);
        } else if (!result.ok) {
            AddProblem(report, move.row, move.from, move.to, result.reason, index);
        } else {
            if (log)
                log->MoveDone(index, move, birth);
            report.restored.push_back({move.row, move.from, move.to});
            ++report.movedCount;
            if (move.toTemporary)
                atTemporary.insert(move.to);
        }
        if (progress && !progress->Report(static_cast<qint64>(index) + 1, total))
            stopAsked = true;
    }
    for (std::size_t rest = index; rest < moves.size(); ++rest)
        report.notTried.push_back({moves[rest].row, moves[rest].from, moves[rest].to, QString()});
    if (log) {
        if (report.stopped)
            log->StopPass();
        else
            log->EndPass();
    }
    ComposeMessage(report);
    return report;
}

void RemoveNewFolders(const std::vector<NewFolderRecord>& folders, UndoReport& report) {
    // Parents come before their folders in the journal: the last first leaves each parent
    // emptied of the folders inside it before its turn.
    for (std::size_t i = folders.size(); i-- > 0;) {
        const NewFolderRecord& folder = folders[i];
        const bool ours = folder.outcome == NewFolderRecord::Outcome::Made;
        const QByteArray bytes = EncodePath(folder.path);
        if (ours) {
            // Gone, or another folder in its place since: not the pass's to remove.
            if (!ReadFileIdentity(folder.path).Is(folder.device, folder.inode, folder.birth))
                continue;
        } else {
            struct stat st {};
            if (folder.outcome != NewFolderRecord::Outcome::Started ||
                lstat(bytes.constData(), &st) != 0 || !S_ISDIR(st.st_mode))
                continue;
        }
        // rmdir removes only an empty folder, and never follows a link.
        if (rmdir(bytes.constData()) == 0) {
            report.removedFolders << folder.path;
            continue;
        }
        if (!ours)
            continue; // perhaps someone else's: left as it is, without a word
        const int error = errno;
        report.keptFolders << folder.path;
        report.problems << DisplayFileName(folder.path) + QStringLiteral(": ") +
                               (error == ENOTEMPTY || error == EEXIST ? KeptFolderText()
                                                                      : qt_error_string(error));
    }
}

UndoReport UndoJournal(const QString& path, Journal* newJournal, const WorkProgress* progress) {
    UndoReport report;
    report.journal = path;
    const auto refuse = [&report](const QString& message) {
        report.refused = true;
        report.message = message;
        return report;
    };
    // Held while undoing: a second undo of the same pass, or the pass itself if it still runs,
    // must not move the same files at the same time. The journal is read through the same
    // descriptor, opened with the checks every journal gets.
    QString error;
    qint64 size = 0;
    const int lock = OpenJournalFile(path, size, error);
    if (lock < 0)
        return refuse(error);
    if (flock(lock, LOCK_EX | LOCK_NB) != 0) {
        close(lock);
        return refuse(QCoreApplication::translate("Core", "아직 진행 중인 변경입니다: ") + path);
    }
    JournalContents contents;
    if (!ReadJournalFrom(lock, size, path, contents, error)) {
        close(lock);
        return refuse(error);
    }
    // An undo that was cut short is finished, never reversed: what it moved back stays back.
    if (IsUnmarkedUndo(contents)) {
        close(lock);
        return FinishMarks(path, contents);
    }
    const bool continuing = IsInterruptedUndo(contents);
    std::vector<std::size_t> passStarts;
    if (!continuing && !contents.continues.isEmpty() &&
        !AddContinuedMoves(contents, passStarts, error)) {
        close(lock);
        return refuse(error);
    }
    const UndoPlan plan = continuing ? PlanContinuation(contents, progress)
                                     : PlanUndo(contents, passStarts, progress);
    // The plan holds what the moves need (their texts shared with the journal's): the journal's
    // own records of them are let go before the moves, which hold more of their own.
    contents.moves = {};
    if (newJournal) {
        newJournal->SetUndoOf(continuing ? contents.undoOf : path);
        if (continuing)
            newJournal->SetContinues(path);
    }
    // What a pass killed inside a move across file systems left: copies beside their originals,
    // hidden copies half made. Only a copy equal to its original goes.
    QStringList leftProblems;
    for (const LeftCopy& left : plan.copies) {
        if (ReadFileIdentity(left.copy).Is(left.device, left.inode, left.birth) &&
            HaveSameContent(left.copy, left.original) &&
            unlink(EncodePath(left.copy).constData()) == 0)
            continue;
        leftProblems << ProblemLine(left.copy, left.original, LeftCopyText());
    }
    for (const QString& partial : plan.partialCopies)
        RemovePartialCopy(partial);
    UndoReport run = RunUndoMoves(plan.moves, newJournal, progress);
    run.journal = path;
    run.continued = continuing;
    run.problems += leftProblems;
    if (run.refused) {
        close(lock);
        return run;
    }
    MergeProblems(plan, run);
    run.undoJournal = newJournal ? newJournal->Path() : QString();
    if (newJournal && !newJournal->RecordError().isEmpty())
        run.problems << newJournal->UnrecordedText();
    // The folders the undone pass made go once its files are out of them; a stopped undo leaves
    // them to the undo that finishes it.
    if (!run.stopped) {
        if (!continuing) {
            RemoveNewFolders(contents.newFolders, run);
        } else {
            JournalContents original;
            if (ReadJournal(contents.undoOf, original, error))
                RemoveNewFolders(original.newFolders, run);
            else
                run.problems << error; // the folders it made, if any, are not known
        }
    }
    ComposeMessage(run);
    // Marked only now: an undo cut short leaves the pass offered again. A stopped one hands
    // what is left to its own journal, the undo its next undo finishes.
    if (run.stopped) {
        if (continuing && !run.undoJournal.isEmpty())
            AppendJournalRecord(path, MarkRecord(kContinuedRecord, run.undoJournal), error);
    } else if (continuing) {
        AppendJournalRecord(path, MarkRecord(kContinuedRecord, run.undoJournal), error);
        AppendJournalRecord(contents.undoOf, MarkRecord(kUndoneRecord, run.undoJournal), error);
    } else {
        AppendJournalRecord(path, MarkRecord(kUndoneRecord, run.undoJournal), error);
    }
    close(lock);
    return run;
}

QString LastJournal(const QString& folder) {
    const QStringList journals = ListJournals(folder);
    return journals.isEmpty() ? QString() : journals.last();
}

namespace {

// path is folder or lies beneath it.
bool IsWithin(const QString& path, const QString& folder) {
    if (folder == u'/')
        return path.startsWith(u'/');
    return path.startsWith(folder) && (path.size() == folder.size() || path[folder.size()] == u'/');
}

} // namespace

UndoChoice ChooseJournalUnder(const QString& journalFolder, const QString& where) {
    UndoChoice choice;
    const QStringList journals = ListJournals(journalFolder);
    for (qsizetype at = journals.size(); at-- > 0;) {
        JournalContents contents;
        if (!ReadJournal(journals[at], contents, choice.error, false))
            return choice; // damaged: it may be the very pass meant
        bool here = IsWithin(contents.folder, where);
        // An undo moved the files of the pass it undid back where that pass found them.
        if (!here && !contents.undoOf.isEmpty()) {
            JournalContents undone;
            QString ignored;
            here = ReadJournal(contents.undoOf, undone, ignored, false) &&
                   IsWithin(undone.folder, where);
        }
        // Typed deeper than the pass's folder: some of its moves may start here.
        if (!here && IsWithin(where, contents.folder)) {
            if (!ReadJournal(journals[at], contents, choice.error))
                return choice;
            for (const JournalMove& move : contents.moves)
                if (IsWithin(move.move.from, where)) {
                    here = true;
                    break;
                }
            contents.moves.clear();
        }
        if (here) {
            choice.path = journals[at];
            return choice;
        }
        if (choice.latestElsewhere.path.isEmpty())
            choice.latestElsewhere = std::move(contents);
    }
    return choice;
}

QString FindUnfinishedJournal(const QString& folder) {
    const QStringList journals = ListJournals(folder);
    for (qsizetype at = journals.size(); at-- > 0;) {
        JournalContents contents;
        QString error;
        if (!ReadJournal(journals[at], contents, error, false))
            continue;
        if (contents.planComplete && !contents.finished && contents.undoneBy.isEmpty() &&
            contents.continuedBy.isEmpty() && !contents.seen && !IsJournalInUse(journals[at]))
            return journals[at];
    }
    return QString();
}

QString UndoConfirmationText() {
    return QCoreApplication::translate("Core", "마지막 변경을 되돌리시겠습니까?");
}

QString NoJournalText() {
    return QCoreApplication::translate("Core", "되돌릴 변경 기록이 없습니다.");
}

QString NoPassHereText(const QString& where, const JournalContents& elsewhere) {
    QString text = QCoreApplication::translate(
                       "Core", "이 폴더에서 되돌릴 변경이 없습니다 (no pass moved anything in ") +
                   DisplayFileName(where) + QStringLiteral(")");
    if (elsewhere.path.isEmpty())
        return text;
    //: %1 is the time of the latest pass, %2 its folder, %3 of %4 names moved; the journal path
    //: follows the command.
    return text +
           QCoreApplication::translate("Core",
                                       "\n마지막 변경 (the latest pass): %1, %2, 이름 %3/%4개\n"
                                       "되돌리려면 (to undo it): brevolium-cli --undo ")
               .arg(LocalTime(elsewhere.time), DisplayFileName(elsewhere.folder),
                    QString::number(elsewhere.doneCount), QString::number(elsewhere.plannedCount)) +
           ShellQuoted(elsewhere.path);
}

QString UnfinishedPassQuestion(const JournalContents& journal) {
    // An undo cut short is offered to be finished; an ordinary pass to be undone.
    const QString head =
        journal.undoOf.isEmpty()
            ? QCoreApplication::translate("Core", "끝나지 않은 변경이 있습니다.")
            : QCoreApplication::translate("Core", "끝나지 않은 되돌리기가 있습니다.");
    const QString question = journal.undoOf.isEmpty()
                                 ? QCoreApplication::translate("Core", "되돌리시겠습니까?")
                                 : QCoreApplication::translate("Core", "마저 되돌리시겠습니까?");
    //: %1 is the time of the pass, %2 of %3 names recorded, %4 the folder.
    return head +
           QCoreApplication::translate("Core", "\n시각: %1\n기록된 이름: %2/%3개\n폴더: %4\n\n")
               .arg(LocalTime(journal.time), QString::number(journal.doneCount),
                    QString::number(journal.plannedCount), DisplayFileName(journal.folder)) +
           question;
}
