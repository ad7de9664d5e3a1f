// SPDX-License-Identifier: GPL-3.0-or-later
// Times writing the names of N rows (default 100000) to a text file, reading the file back
// and giving its lines to the rows: bench_textlists [N]
#include "gather/TextLists.h"
#include "list/FileList.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QTemporaryDir>
#include <cstdio>
#include <cstdlib>
#include <vector>

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    const int count = argc > 1 ? std::atoi(argv[1]) : 100000;
    // Only a negative count is refused; zero, or an argument that atoi cannot read, runs the whole
    // timing with no rows.
    if (count < 0) {
        std::fprintf(stderr, "usage: bench_textlists [rows]\n");
        return 2;
    }
    FileList list;
    std::vector<FileList::Row> rows(static_cast<size_t>(count));
    for (int i = 0; i < count; ++i) {
        FileList::Row& row = rows[static_cast<size_t>(i)];
        row.entry = std::make_unique<FileEntry>();
        // Each new name carries spaces at both ends and non-ASCII text, with the row number padded
        // to six digits, so i = 42 gives "  여행 사진 000042.JPG ".
        row.texts[COL_NEW] = QStringLiteral("  여행 사진 %1.JPG ").arg(i, 6, 10, QLatin1Char('0'));
    }
    list.AppendRows(std::move(rows));
    QTemporaryDir dir;
    const QString file = dir.filePath(QStringLiteral("names.txt"));

    QElapsedTimer timer;
    timer.start();
    // An empty returned string counts as success in the exit check below.
    const QString saved = SaveListFile(list, false, file);
    std::printf("save %d names: %lld ms\n", count, static_cast<long long>(timer.elapsed()));
    // start() restarts the same timer, so each figure covers only its own step.
    timer.start();
    QStringList lines;
    const QString read = ReadListFile(file, lines);
    std::printf("read %lld lines: %lld ms\n", static_cast<long long>(lines.size()),
                static_cast<long long>(timer.elapsed()));
    timer.start();
    SetNewNames(list, lines);
    std::printf("set %d names: %lld ms\n", count, static_cast<long long>(timer.elapsed()));
    // Exits 0 only when saving and reading both returned empty messages and the file gave back
    // exactly one line per row.
    return saved.isEmpty() && read.isEmpty() && lines.size() == count ? 0 : 1;
}
