// SPDX-License-Identifier: GPL-3.0-or-later
// Walks a tree of N files (default 100000) with and without the thread that lists folders ahead
// of the walk, in turns, and prints the fastest and the median of each: wall time, the process's
// CPU time and the walking thread's own. On a busy machine the walking thread's CPU time shows
// what the second thread takes off the walk's way, where the wall time cannot.
// Usage: bench_walk [N] [DIR] [ROUNDS]; the tree is made under DIR (default a temporary folder)
// and removed afterwards unless DIR was given.
#include "BenchTree.h"
#include "platform/FolderWalk.h"

#include <QCoreApplication>
#include <QTemporaryDir>
#include <algorithm>
#include <cstdio>
#include <ctime>
#include <vector>

namespace {

double WalkBenchSeconds(clockid_t clock) {
    timespec ts{};
    clock_gettime(clock, &ts);
    return double(ts.tv_sec) + double(ts.tv_nsec) * 1e-9;
}

struct WalkBenchTimes {
    std::vector<double> wall, cpu, walking; // milliseconds, one per round

    void Print(const char* label) {
        for (std::vector<double>* times : {&wall, &cpu, &walking})
            std::sort(times->begin(), times->end());
        const size_t mid = wall.size() / 2;
        std::printf("%-6s wall %6.1f ms (median %6.1f), cpu %6.1f ms (%6.1f), walking thread "
                    "%6.1f ms (%6.1f)\n",
                    label, wall[0], wall[mid], cpu[0], cpu[mid], walking[0], walking[mid]);
    }
};

} // namespace

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    const int count = argc > 1 ? std::atoi(argv[1]) : 100000;
    QTemporaryDir temp;
    const QString root = argc > 2 ? QString::fromLocal8Bit(argv[2]) : temp.path();
    const int rounds = argc > 3 ? std::max(1, std::atoi(argv[3])) : 10;
    if (argc <= 2 && !MakeBenchTree(root, count)) {
        std::fprintf(stderr, "could not make the tree under %s\n", qPrintable(root));
        return 1;
    }
    WalkBenchTimes times[2]; // ahead, alone
    qint64 entries = 0;
    for (int round = 0; round < rounds; ++round) {
        for (const bool alone : {false, true}) {
            SetListingTestHook({0, false, alone});
            entries = 0;
            const double wall = WalkBenchSeconds(CLOCK_MONOTONIC);
            const double cpu = WalkBenchSeconds(CLOCK_PROCESS_CPUTIME_ID);
            const double walking = WalkBenchSeconds(CLOCK_THREAD_CPUTIME_ID);
            WalkNamesBeneath(
                root, [&entries](const QString&, QAnyStringView, const PathInfo&) { ++entries; },
                {}, false, WalkReads::IdentityOnly);
            WalkBenchTimes& into = times[alone ? 1 : 0];
            into.wall.push_back((WalkBenchSeconds(CLOCK_MONOTONIC) - wall) * 1e3);
            into.cpu.push_back((WalkBenchSeconds(CLOCK_PROCESS_CPUTIME_ID) - cpu) * 1e3);
            into.walking.push_back((WalkBenchSeconds(CLOCK_THREAD_CPUTIME_ID) - walking) * 1e3);
        }
    }
    SetListingTestHook({});
    std::printf("walked %lld entries, %d rounds each way\n", static_cast<long long>(entries),
                rounds);
    times[0].Print("ahead");
    times[1].Print("alone");
    return 0;
}
