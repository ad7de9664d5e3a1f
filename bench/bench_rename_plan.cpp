// SPDX-License-Identifier: GPL-3.0-or-later
// Times the renaming plan on N rows (default 100000): its check of the list alone after one
// edit, as the window runs it on every change, and its check of the disk, as the window runs
// it off the interface thread; then the renaming pass on N real files against the same moves
// made in row order without a plan: bench_rename_plan [N]
#include "list/EntryRows.h"
#include "list/FileList.h"
#include "platform/FileMove.h"
#include "platform/PathInfo.h"
#include "rename/ProposalCheck.h"
#include "rename/RenamePass.h"
#include "rename/RenamePlan.h"

#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QTemporaryDir>
#include <cstdio>
#include <cstdlib>
#include <fcntl.h>
#include <sys/resource.h>
#include <unistd.h>
#include <vector>

namespace {

// Numbered photos shifted up by one in every folder: each row's target is the next row's
// source, the longest chains the plan has to order, and one rename that frees the last name.
void FillShiftedRows(FileList& list, int count) {
    std::vector<FileList::Row> rows(static_cast<size_t>(count));
    for (int i = 0; i < count; ++i) {
        FileList::Row& row = rows[static_cast<size_t>(i)];
        const QString folder = QStringLiteral("/home/user/Pictures/Trip %1").arg(i / 1000);
        auto entry = std::make_unique<FileEntry>();
        entry->path = folder + QStringLiteral("/IMG_%1.JPG").arg(i % 1000, 6, 10, QLatin1Char('0'));
        row.entry = std::move(entry);
        row.texts[COL_FOLDER] = folder;
        row.texts[COL_NEW] =
            QStringLiteral("IMG_%1.JPG").arg(i % 1000 + 1, 6, 10, QLatin1Char('0'));
    }
    list.AppendRows(std::move(rows));
}

// Photos in folders of 1000 with every row given a new name: the costly case for the check of
// the list, where no target is the row's own path.
void FillRenamedRows(FileList& list, int count) {
    std::vector<FileList::Row> rows(static_cast<size_t>(count));
    for (int i = 0; i < count; ++i) {
        FileList::Row& row = rows[static_cast<size_t>(i)];
        const QString folder = QStringLiteral("/home/user/Pictures/Trip %1").arg(i / 1000);
        const QString name = QStringLiteral("IMG_%1.JPG").arg(i % 1000, 6, 10, QLatin1Char('0'));
        auto entry = std::make_unique<FileEntry>();
        entry->path = folder + u'/' + name;
        row.entry = std::move(entry);
        row.texts[COL_CURRENT] = name;
        row.texts[COL_FOLDER] = folder;
        row.texts[COL_NEW] = QStringLiteral("Trip %1 - %2.jpg").arg(i / 1000).arg(i % 1000 + 1);
    }
    list.AppendRows(std::move(rows));
}

// count files under root with rows proposing a new name for each.
void MakeFilesAndRows(const QString& root, FileList& list, int count) {
    std::vector<FileList::Row> rows(static_cast<size_t>(count));
    for (int i = 0; i < count; ++i) {
        const QString folder = root + QStringLiteral("/f%1").arg(i / 1000);
        if (i % 1000 == 0)
            QDir().mkpath(folder);
        auto entry = std::make_unique<FileEntry>();
        entry->path = folder + QStringLiteral("/IMG_%1.JPG").arg(i, 6, 10, QLatin1Char('0'));
        const int fd = open(EncodePath(entry->path).constData(), O_WRONLY | O_CREAT | O_EXCL, 0644);
        if (fd >= 0)
            close(fd);
        PathInfo info;
        ReadPathInfo(entry->path, info);
        entry->device = info.device;
        entry->inode = info.inode;
        rows[static_cast<size_t>(i)] = MakeEntryRow(std::move(entry), 0, list.Icons());
        rows[static_cast<size_t>(i)].texts[COL_NEW] =
            QStringLiteral("photo_%1.jpg").arg(i, 6, 10, QLatin1Char('0'));
    }
    list.AppendRows(std::move(rows));
}

// The pass as it was before plans: each row moved in row order, once.
int MoveInRowOrder(FileList& list, const QStringList& targets) {
    int moved = 0;
    FileList::Batch batch(list);
    for (int row = 0; row < list.RowCount(); ++row) {
        FileEntry& entry = *list.ItemData(row);
        if (!MoveWithoutReplacing(entry.path, targets[row]).ok)
            continue;
        entry.path = targets[row];
        RefreshMovedRow(list, row, 0);
        ++moved;
    }
    return moved;
}

// Wall-clock time, and the processor time (user and system) of this process, since start: on
// a busy machine the second says more about the work itself.
class Stopwatch {
public:
    Stopwatch() { Restart(); }
    void Restart() {
        m_wall.start();
        m_cpu = CpuMs();
    }
    QString Text(int repeats = 1) const {
        return QStringLiteral("%1 ms (processor %2 ms)")
            .arg(static_cast<double>(m_wall.nsecsElapsed()) / 1e6 / repeats, 0, 'f', 1)
            .arg((CpuMs() - m_cpu) / repeats, 0, 'f', 1);
    }

private:
    static double CpuMs() {
        rusage usage{};
        getrusage(RUSAGE_SELF, &usage);
        const auto ms = [](const timeval& t) { return t.tv_sec * 1e3 + t.tv_usec / 1e3; };
        return ms(usage.ru_utime) + ms(usage.ru_stime);
    }

    QElapsedTimer m_wall;
    double m_cpu = 0;
};

} // namespace

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    const int count = argc > 1 ? std::atoi(argv[1]) : 100000;
    if (count <= 0) {
        std::fprintf(stderr, "usage: bench_rename_plan [rows]\n");
        return 2;
    }

    {
        FileList list;
        FillShiftedRows(list, count);
        Stopwatch timer;
        RenamePlan plan = BuildRenamePlan(list);
        const QString build = timer.Text();
        timer.Restart();
        OrderPlan(plan);
        const QString order = timer.Text();
        std::printf("plan %d rows (shift by one, chains of 1000): build %s, order %s, "
                    "%zu moves, %d problems\n",
                    count, qPrintable(build), qPrintable(order), plan.moves.size(),
                    plan.problemCount);
    }

    // The window checks the list at once after every change, planning the rows the change
    // involves; the whole list's plan is timed beside it. One edit here is one new name.
    for (const bool involvedOnly : {false, true}) {
        FileList list;
        FillRenamedRows(list, count);
        const auto check = [&list, involvedOnly] {
            std::vector<int> listRows;
            return involvedOnly ? BuildListPlanOfInvolvedRows(list, listRows).problemCount
                                : BuildRenamePlan(list).problemCount;
        };
        constexpr int kEdits = 20;
        int problems = 0;
        Stopwatch timer;
        for (int edit = 0; edit < kEdits; ++edit) {
            list.SetText(edit, COL_NEW, QStringLiteral("edited %1.jpg").arg(edit));
            problems += check();
        }
        const QString renamed = timer.Text(kEdits);
        for (int edit = 0; edit < kEdits; ++edit)
            list.SetText(edit, COL_NEW, QStringLiteral("Trip 0 - %1.jpg").arg(edit + 2));
        timer.Restart();
        for (int edit = 0; edit < kEdits; ++edit)
            problems += check();
        const QString duplicates = timer.Text(kEdits);
        for (int row = 0; row < count; ++row)
            list.SetText(row, COL_NEW, list.Text(row, COL_CURRENT));
        timer.Restart();
        for (int edit = 0; edit < kEdits; ++edit)
            problems += check();
        const QString unchanged = timer.Text(kEdits);
        std::printf("check of the list per edit, %d rows, %s: every row renamed %s; %d "
                    "duplicate targets %s; no row renamed %s (%d problems seen)\n",
                    count, involvedOnly ? "rows involved (the window's)" : "whole list",
                    qPrintable(renamed), kEdits, qPrintable(duplicates), qPrintable(unchanged),
                    problems);
    }

    QTemporaryDir base(QDir::tempPath() + QStringLiteral("/bench_rename_plan-XXXXXX"));
    FileList unordered, ordered;
    MakeFilesAndRows(base.path() + QStringLiteral("/unordered"), unordered, count);
    MakeFilesAndRows(base.path() + QStringLiteral("/ordered"), ordered, count);

    Stopwatch timer;
    const ProposalCheck plain = CheckProposal(unordered);
    QStringList plainTargets;
    if (plain.IsOk())
        for (int row = 0; row < unordered.RowCount(); ++row)
            plainTargets << ReadPlanRow(unordered, row).Target();
    const int plainMoved = MoveInRowOrder(unordered, plainTargets);
    const QString plainTime = timer.Text();

    RenamePlan plan = BuildRenamePlan(ordered);
    timer.Restart();
    CheckPlanOnDisk(plan);
    const QString diskTime = timer.Text();
    // The window's check of the disk: the disk, then the order, as the preview reports them.
    RenamePlan windowPlan = BuildRenamePlan(ordered);
    timer.Restart();
    CheckPlanOnDisk(windowPlan);
    OrderPlan(windowPlan);
    std::printf("window's check of the disk, %d rows: %s, %d problems\n", count,
                qPrintable(timer.Text()), windowPlan.problemCount);

    timer.Restart();
    const ProposalCheck check = CheckProposal(ordered);
    const RenameReport report = RunRenamePass(ordered, 0);
    const QString passTime = timer.Text();

    std::printf("pass on %d files: row order without a plan %s, %d moved; planned and ordered "
                "%s, %d moved; the disk check alone %s\n",
                count, qPrintable(plainTime), plainMoved, qPrintable(passTime), report.movedCount,
                qPrintable(diskTime));
    return plainMoved == count && report.movedCount == count ? 0 : 1;
}
