// SPDX-License-Identifier: GPL-3.0-or-later
// Times a renaming pass of N files (default 100000) with and without its journal, then the undo
// of a journaled pass against that pass: bench_journal [N] [ROUNDS] [undo]. With "undo" only the
// second part runs: one pass and its undo a round, for a profiler to count (callgrind with
// --toggle-collect=RunRenamePass* or UndoJournal*). Files and journals live in one temporary
// folder (TMPDIR).
#include "list/EntryRows.h"
#include "list/FileList.h"
#include "rename/Journal.h"
#include "rename/ProposalCheck.h"
#include "rename/RenamePass.h"
#include "rename/Undo.h"

#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <vector>

namespace {

QString Name(const char* prefix, int i) {
    return QString::fromLatin1(prefix) + QStringLiteral("%1.jpg").arg(i, 6, 10, QLatin1Char('0'));
}

// User and system time of this process: on a busy machine the steadier figure.
double CpuSeconds() {
    struct timespec now {};
    clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &now);
    return static_cast<double>(now.tv_sec) + static_cast<double>(now.tv_nsec) * 1e-9;
}

// The load of the machine (1, 5 and 15 minutes), to read the figures by.
QByteArray LoadAverage() {
    QFile file(QStringLiteral("/proc/loadavg"));
    if (!file.open(QIODevice::ReadOnly))
        return "unknown";
    return file.readLine().split(' ').mid(0, 3).join(' ');
}

// The journal with the time spent in each of its calls, for the breakdown; the plan's CPU time
// too (one call: the clock costs nothing next to it).
class TimedJournal : public MoveLog {
public:
    explicit TimedJournal(Journal& journal) : m_journal(journal) {}
    bool BeginPass(const MoveList& moves, QString& error) override {
        m_timer.start();
        const double cpuStart = CpuSeconds();
        const bool ok = m_journal.BeginPass(moves, error);
        beginNs += m_timer.nsecsElapsed();
        beginCpuMs += static_cast<qint64>((CpuSeconds() - cpuStart) * 1000);
        return ok;
    }
    void MoveDone(std::size_t index, const PlannedMove& move, std::int64_t birth) override {
        m_timer.start();
        m_journal.MoveDone(index, move, birth);
        doneNs += m_timer.nsecsElapsed();
    }
    void EndPass() override {
        m_timer.start();
        m_journal.EndPass();
        endNs += m_timer.nsecsElapsed();
    }
    qint64 beginNs = 0;
    qint64 beginCpuMs = 0;
    qint64 doneNs = 0;
    qint64 endNs = 0;

private:
    Journal& m_journal;
    QElapsedTimer m_timer;
};

// Wall milliseconds; cpuMs gets the CPU milliseconds.
qint64 TimePass(FileList& list, const char* prefix, MoveLog* journal, qint64& cpuMs) {
    for (int row = 0; row < list.RowCount(); ++row)
        list.SetText(row, COL_NEW, Name(prefix, row));
    const ProposalCheck check = CheckProposal(list);
    if (!check.IsOk()) {
        std::fprintf(stderr, "refused: %s\n", qPrintable(check.message));
        std::exit(1);
    }
    QElapsedTimer timer;
    timer.start();
    const double cpuStart = CpuSeconds();
    const RenameReport report = RunRenamePass(list, 0, {journal});
    const qint64 elapsed = timer.elapsed();
    cpuMs = static_cast<qint64>((CpuSeconds() - cpuStart) * 1000);
    if (report.refused || !report.failures.empty()) {
        std::fprintf(stderr, "pass failed: %s\n", qPrintable(report.message.left(300)));
        std::exit(1);
    }
    return elapsed;
}

qint64 Median(std::vector<qint64> values) {
    std::sort(values.begin(), values.end());
    return values[values.size() / 2];
}

} // namespace

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    const int count = argc > 1 ? std::atoi(argv[1]) : 100000;
    const int rounds = argc > 2 ? std::atoi(argv[2]) : 3;
    const bool undoOnly = argc > 3 && std::strcmp(argv[3], "undo") == 0;
    if (count <= 0 || rounds <= 0 || (argc > 3 && !undoOnly) || argc > 4) {
        std::fprintf(stderr, "usage: bench_journal [files] [rounds] [undo]\n");
        return 2;
    }
    QTemporaryDir dir(QDir::tempPath() + QStringLiteral("/bench_journal-XXXXXX"));
    const QString files = dir.path() + QStringLiteral("/files");
    const QString journals = dir.path() + QStringLiteral("/journal");
    QDir().mkpath(files);
    FileList list;
    for (int i = 0; i < count; ++i) {
        const QString path = files + u'/' + Name("a", i);
        QFile file(path);
        if (!file.open(QIODevice::WriteOnly)) {
            std::fprintf(stderr, "cannot create %s\n", qPrintable(path));
            return 1;
        }
        auto entry = std::make_unique<FileEntry>();
        entry->path = path;
        AddEntryRow(list, std::move(entry), 0);
    }

    const QByteArray loadBefore = LoadAverage();
    // Alternating, so both kinds of pass meet the same state of the file system's caches.
    std::vector<qint64> without;
    std::vector<qint64> with;
    std::vector<qint64> withoutCpu;
    std::vector<qint64> withCpu;
    qint64 journalBytes = 0;
    // Each round renames a -> b and back, the journal on the first pass in odd rounds.
    for (int round = 0; round < rounds && !undoOnly; ++round) {
        Journal journal(journals);
        TimedJournal timed(journal);
        const bool first = round % 2 == 1;
        qint64 thereCpu = 0;
        qint64 homeCpu = 0;
        const qint64 there = TimePass(list, "b", first ? &timed : nullptr, thereCpu);
        const qint64 home = TimePass(list, "a", first ? nullptr : &timed, homeCpu);
        without.push_back(first ? home : there);
        with.push_back(first ? there : home);
        withoutCpu.push_back(first ? homeCpu : thereCpu);
        withCpu.push_back(first ? thereCpu : homeCpu);
        journalBytes = QFileInfo(journal.Path()).size();
        std::printf("  round %d: wall without %lld ms, with %lld ms; CPU without %lld ms, with "
                    "%lld ms (in the journal's calls, wall: plan written and synced %lld ms "
                    "(CPU %lld ms), moves recorded %lld ms, end %lld ms)\n",
                    round, static_cast<long long>(without.back()),
                    static_cast<long long>(with.back()), static_cast<long long>(withoutCpu.back()),
                    static_cast<long long>(withCpu.back()),
                    static_cast<long long>(timed.beginNs / 1000000),
                    static_cast<long long>(timed.beginCpuMs),
                    static_cast<long long>(timed.doneNs / 1000000),
                    static_cast<long long>(timed.endNs / 1000000));
        std::fflush(stdout);
    }
    if (!undoOnly) {
        const auto percent = [](qint64 base, qint64 value) {
            return base > 0 ? 100.0 * static_cast<double>(value - base) / static_cast<double>(base)
                            : 0.0;
        };
        // The fastest round shows each pass least disturbed by the rest of the machine.
        const auto report = [&](const char* kind, qint64 (*pick)(std::vector<qint64>)) {
            const qint64 plain = pick(without);
            const qint64 journaled = pick(with);
            const qint64 plainCpu = pick(withoutCpu);
            const qint64 journaledCpu = pick(withCpu);
            std::printf("pass of %d renames, %s of %d rounds: wall without journal %lld ms, with "
                        "%lld ms (%+.1f%%); CPU without %lld ms, with %lld ms (%+.1f%%)\n",
                        count, kind, rounds, static_cast<long long>(plain),
                        static_cast<long long>(journaled), percent(plain, journaled),
                        static_cast<long long>(plainCpu), static_cast<long long>(journaledCpu),
                        percent(plainCpu, journaledCpu));
        };
        report("medians", Median);
        report("minimums", [](std::vector<qint64> values) {
            return *std::min_element(values.begin(), values.end());
        });
        // Each round's two passes ran side by side: the median of their differences.
        std::vector<double> wallCosts;
        std::vector<double> cpuCosts;
        for (std::size_t round = 0; round < with.size(); ++round) {
            wallCosts.push_back(percent(without[round], with[round]));
            cpuCosts.push_back(percent(withoutCpu[round], withCpu[round]));
        }
        std::sort(wallCosts.begin(), wallCosts.end());
        std::sort(cpuCosts.begin(), cpuCosts.end());
        std::printf("the journal's cost, median over the rounds: wall %+.1f%%, CPU %+.1f%%\n",
                    wallCosts[wallCosts.size() / 2], cpuCosts[cpuCosts.size() / 2]);
        std::printf("journal %lld bytes; load average before %s, after %s\n",
                    static_cast<long long>(journalBytes), loadBefore.constData(),
                    LoadAverage().constData());
    }

    // The undo of a pass against the pass that made it, both with their journals, each round
    // a pass a -> b and its undo back to a.
    std::vector<qint64> passWall;
    std::vector<qint64> passCpu;
    std::vector<qint64> undoWall;
    std::vector<qint64> undoCpu;
    for (int round = 0; round < rounds; ++round) {
        Journal journal(journals);
        qint64 cpu = 0;
        passWall.push_back(TimePass(list, "b", &journal, cpu));
        passCpu.push_back(cpu);
        Journal undoJournal(journals);
        QElapsedTimer timer;
        timer.start();
        const double cpuStart = CpuSeconds();
        const UndoReport undo = UndoJournal(journal.Path(), &undoJournal);
        undoWall.push_back(timer.elapsed());
        undoCpu.push_back(static_cast<qint64>((CpuSeconds() - cpuStart) * 1000));
        if (undo.refused || undo.movedCount != count) {
            std::fprintf(stderr, "undo failed: %s\n", qPrintable(undo.message.left(300)));
            return 1;
        }
        // The rows follow their files back, as the window's do.
        for (int row = 0; row < list.RowCount(); ++row)
            list.ItemData(row)->path = files + u'/' + Name("a", row);
        std::printf("  undo round %d: pass wall %lld ms, CPU %lld ms; undo wall %lld ms, CPU %lld "
                    "ms\n",
                    round, static_cast<long long>(passWall.back()),
                    static_cast<long long>(passCpu.back()), static_cast<long long>(undoWall.back()),
                    static_cast<long long>(undoCpu.back()));
        std::fflush(stdout);
    }
    const auto ratio = [](qint64 base, qint64 value) {
        return base > 0 ? static_cast<double>(value) / static_cast<double>(base) : 0.0;
    };
    std::printf("undo of %d renames against its pass, medians of %d rounds: wall %lld ms against "
                "%lld ms (%.2fx), CPU %lld ms against %lld ms (%.2fx); load average now %s\n",
                count, rounds, static_cast<long long>(Median(undoWall)),
                static_cast<long long>(Median(passWall)), ratio(Median(passWall), Median(undoWall)),
                static_cast<long long>(Median(undoCpu)), static_cast<long long>(Median(passCpu)),
                ratio(Median(passCpu), Median(undoCpu)), LoadAverage().constData());
    return 0;
}
