// SPDX-License-Identifier: GPL-3.0-or-later
// Gathers a generated tree of N files (default 100000) into a FileList and prints the time.
// Usage: bench_gather [N] [DIR]; the tree is made under DIR (default a temporary folder)
// and removed afterwards unless DIR was given.
#include "BenchTree.h"
#include "gather/PathGatherer.h"
#include "list/FileList.h"

#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QTemporaryDir>
#include <cstdio>
#include <fcntl.h>
#include <unistd.h>

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    const int count = argc > 1 ? std::atoi(argv[1]) : 100000;
    QTemporaryDir temp;
    const QString root = argc > 2 ? QString::fromLocal8Bit(argv[2]) : temp.path();
    if (!QFile::exists(root + QStringLiteral("/Set0")) && !MakeBenchTree(root, count)) {
        std::fprintf(stderr, "could not make the tree under %s\n", qPrintable(root));
        return 1;
    }
    FileList list;
    FolderAnswer answer = FOLDER_UNASKED;
    QElapsedTimer timer;
    timer.start();
    const auto answerNo = [](const QString&) { return false; };
    const int added = GatherPaths(list, {root}, answer, answerNo, 0).added;
    const qint64 firstMs = timer.elapsed();

    // A second drop of every file by name: each is checked against the listed rows.
    QStringList again;
    for (int row = 0; row < list.RowCount(); row += 10)
        again << list.ItemData(row)->path;
    timer.restart();
    const int addedAgain = GatherPaths(list, again, answer, nullptr, 0).added;
    const qint64 secondMs = timer.elapsed();

    std::printf(
        "gathered %d files in %lld ms; re-offered %lld listed paths in %lld ms (%d added)\n", added,
        static_cast<long long>(firstMs), static_cast<long long>(again.size()),
        static_cast<long long>(secondMs), addedAgain);
    std::printf("tree: %s\n", qPrintable(root));
    return 0;
}
