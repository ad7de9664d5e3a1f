// SPDX-License-Identifier: GPL-3.0-or-later
#include "rename/Undo.h"

#include "platform/FileMove.h"
#include "platform/PathCodec.h"
#include "platform/PathInfo.h"
#include "rename/FileIdentity.h"
#include "rename/Journal.h"
#include "rename/JournalFolder.h"
#include "rename/JournalText.h"

#include <QDateTime>
#include <QHash>
#include <QTimeZone>
#include <algorithm>
#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

namespace {

// The disk as it will be once the moves planned so far have run. A planned move carries its
// whole subtree along, so a path is looked up through every planned move of it or of one of its
// folders, latest first, down to the disk as it is now.
class PlannedDisk {
public:
    FileIdentity At(const QString& path) const {
        QString current = path;
        int bound = static_cast<int>(m_moves.size());
        for (;;) {
            int latest = -1;
            QString matched;
            for (QString prefix = current; !prefix.isEmpty();
                 prefix.truncate(std::max<qsizetype>(prefix.lastIndexOf(u'/'), 0))) {
                const auto found = m_touching.constFind(prefix);
                if (found == m_touching.constEnd())
                    continue;
                const std::vector<int>& indexes = *found;
                const auto below = std::lower_bound(indexes.begin(), indexes.end(), bound);
                if (below != indexes.begin() && *(below - 1) > latest) {
                    latest = *(below - 1);
                    matched = prefix;
                }
            }
            if (latest < 0)
                return ReadFileIdentity(current);
            const auto& [from, to] = m_moves[static_cast<std::size_t>(latest)];
            if (to != matched)
                return FileIdentity(); // moved away from here by that planned move
            current = from + current.mid(matched.size());
            bound = latest;
        }
    }

    void Move(const QString& from, const QString& to) {
        const int index = static_cast<int>(m_moves.size());
        m_moves.emplace_back(from, to);
        m_touching[from].push_back(index);
        m_touching[to].push_back(index);
    }

private:
    std::vector<std::pair<QString, QString>> m_moves;
    QHash<QString, std::vector<int>> m_touching; // path -> moves from or to it, in order
};

QString NotThereText() {
    return QStringLiteral("새 경로에 없거나 같은 파일이 아닙니다");
}

QString TakenText() {
    return QStringLiteral("원래 경로에 다른 파일이 있습니다");
}

QString CannotTellText() {
    return QStringLiteral("다른 파일 시스템으로 옮긴 기록이 없어 확인할 수 없습니다");
}

QString ProblemLine(const QString& from, const QString& to, const QString& reason) {
    return DisplayFileName(from) + QStringLiteral(" -> ") + DisplayFileName(to) +
           QStringLiteral(": ") + reason;
}

QString UndoneText(int count) {
    return QStringLiteral("이름 %1개를 되돌렸습니다.").arg(count);
}

void ComposeMessage(UndoReport& report) {
    if (report.refused)
        return;
    if (report.problems.isEmpty()) {
        report.message = report.movedCount > 0 ? UndoneText(report.movedCount)
                                               : QStringLiteral("되돌릴 변경이 없습니다.");
        return;
    }
    report.message = UndoneText(report.movedCount) + QStringLiteral("\n되돌리지 않은 항목:\n") +
                     report.problems.join(u'\n');
}

QString LocalTime(const QString& utc) {
    QDateTime time = QDateTime::fromString(utc.left(19), Qt::ISODate);
    time.setTimeZone(QTimeZone::utc());
    return time.isValid() ? time.toLocalTime().toString(QStringLiteral("yyyy-MM-dd HH:mm:ss"))
                          : utc;
}

} // namespace

UndoPlan PlanUndo(const JournalContents& journal) {
    UndoPlan plan;
    if (!journal.planComplete)
        return plan; // no move runs before the whole plan is on disk
    PlannedDisk disk;
    // A move found neither at its target nor at its source may simply not have been reached by
    // a pass cut short; it is reported only when a later move is known to have run.
    struct Unsure {
        std::size_t index;
        QString line;
    };
    std::vector<Unsure> unsure;
    std::size_t lastRun = 0;
    bool anyRun = false;
    for (std::size_t i = journal.moves.size(); i-- > 0;) {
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
        }
        const FileIdentity atTarget = disk.At(move.to);
        if (known && atTarget.Is(device, inode, birth)) {
            if (!anyRun) {
                anyRun = true;
                lastRun = i;
            }
            if (disk.At(move.from).exists) {
                plan.problems << ProblemLine(move.to, move.from, TakenText());
                continue;
            }
            plan.moves.push_back({move.row, move.to, move.from, device, inode, false, birth});
            disk.Move(move.to, move.from);
            continue;
        }
        if (disk.At(move.from).Is(move.device, move.inode, move.birth))
            continue; // never moved, or back already
        const QString reason = !known && atTarget.exists ? CannotTellText() : NotThereText();
        if (record.recordedDone)
            plan.problems << ProblemLine(move.to, move.from, reason);
        else
            unsure.push_back({i, ProblemLine(move.to, move.from, reason)});
    }
    for (const Unsure& candidate : unsure)
        if (anyRun && candidate.index < lastRun)
            plan.problems << candidate.line;
    return plan;
}

UndoReport RunUndoMoves(const std::vector<PlannedMove>& moves, MoveLog* log) {
    UndoReport report;
    QString error;
    if (log && !log->BeginPass(moves, error)) {
        report.refused = true;
        report.message = error; // the log's whole refusal
        return report;
    }
    for (std::size_t index = 0; index < moves.size(); ++index) {
        const PlannedMove& move = moves[index];
        if (!ReadFileIdentity(move.from).Is(move.device, move.inode, move.birth)) {
            report.problems << ProblemLine(move.from, move.to, NotThereText());
            continue;
        }
        const MoveResult result = MoveWithoutReplacing(move.from, move.to);
        if (!result.ok) {
            report.problems << ProblemLine(move.from, move.to, result.reason);
            continue;
        }
        if (log)
            log->MoveDone(index);
        report.restored.push_back({move.row, move.from, move.to});
        ++report.movedCount;
    }
    if (log)
        log->EndPass();
    ComposeMessage(report);
    return report;
}

UndoReport UndoJournal(const QString& path, Journal* newJournal) {
    UndoReport report;
    report.journal = path;
    const auto refuse = [&report](const QString& message) {
        report.refused = true;
        report.message = message;
        return report;
    };
    // Held while undoing: a second undo of the same pass, or the pass itself if it still runs,
    // must not move the same files at the same time.
    const int lock = open(EncodePath(path).constData(), O_RDONLY | O_CLOEXEC);
    if (lock < 0)
        return refuse(QStringLiteral("변경 기록을 열 수 없습니다: ") + path);
    if (flock(lock, LOCK_EX | LOCK_NB) != 0) {
        close(lock);
        return refuse(QStringLiteral("아직 진행 중인 변경입니다: ") + path);
    }
    JournalContents contents;
    QString error;
    if (!ReadJournal(path, contents, error)) {
        close(lock);
        return refuse(error);
    }
    const UndoPlan plan = PlanUndo(contents);
    if (newJournal)
        newJournal->SetUndoOf(path);
    UndoReport run = RunUndoMoves(plan.moves, newJournal);
    run.journal = path;
    if (run.refused) {
        close(lock);
        return run;
    }
    run.problems = plan.problems + run.problems;
    run.undoJournal = newJournal ? newJournal->Path() : QString();
    if (newJournal && !newJournal->RecordError().isEmpty())
        run.problems << newJournal->RecordError();
    ComposeMessage(run);
    // Marked only now: an undo cut short leaves the pass offered again.
    AppendJournalRecord(path,
                        "undone " + (run.undoJournal.isEmpty() ? QByteArray("-")
                                                               : EscapePathField(run.undoJournal)),
                        error);
    close(lock);
    return run;
}

QString LastJournal(const QString& folder) {
    const QStringList journals = ListJournals(folder);
    return journals.isEmpty() ? QString() : journals.last();
}

QString FindUnfinishedJournal(const QString& folder) {
    const QStringList journals = ListJournals(folder);
    for (qsizetype at = journals.size(); at-- > 0;) {
        JournalContents contents;
        QString error;
        if (!ReadJournal(journals[at], contents, error, false))
            continue;
        if (contents.planComplete && !contents.finished && contents.undoneBy.isEmpty() &&
            !contents.seen && !IsJournalInUse(journals[at]))
            return journals[at];
    }
    return QString();
}

QString UndoConfirmationText() {
    return QStringLiteral("마지막 변경을 되돌리시겠습니까?");
}

QString NoJournalText() {
    return QStringLiteral("되돌릴 변경 기록이 없습니다.");
}

QString UnfinishedPassQuestion(const JournalContents& journal) {
    return QStringLiteral("끝나지 않은 변경이 있습니다.\n시각: %1\n기록된 이름: %2/%3개\n폴더: "
                          "%4\n\n되돌리시겠습니까?")
        .arg(LocalTime(journal.time), QString::number(journal.doneCount),
             QString::number(journal.plannedCount), DisplayFileName(journal.folder));
}
