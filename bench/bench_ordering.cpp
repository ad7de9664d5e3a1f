// SPDX-License-Identifier: GPL-3.0-or-later
// Times sorting N rows (default 100000) by each key and moving a block of a tenth of them
// up: bench_ordering [N]
#include "BenchClock.h"
#include "list/FileList.h"
#include "list/Ordering.h"

#include <QCoreApplication>
#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <random>
#include <vector>

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    const int count = argc > 1 ? std::atoi(argv[1]) : 100000;
    // At least 10 rows keeps the block moved below non-empty: count / 10 is then 1 or more, so
    // with 10 rows first = 5 and last = 5, a block of one row.
    if (count < 10) {
        std::fprintf(stderr, "usage: bench_ordering [rows, at least 10]\n");
        return 2;
    }
    FileList list;
    std::vector<int> numbers(static_cast<size_t>(count));
    for (int i = 0; i < count; ++i)
        numbers[static_cast<size_t>(i)] = i;
    // The fixed seed gives every run the same shuffled order, so the first sort does the same work
    // each time instead of meeting rows already in number order.
    std::shuffle(numbers.begin(), numbers.end(), std::mt19937(7));
    std::vector<FileList::Row> rows(static_cast<size_t>(count));
    for (int i = 0; i < count; ++i) {
        const int n = numbers[static_cast<size_t>(i)];
        FileList::Row& row = rows[static_cast<size_t>(i)];
        row.entry = std::make_unique<FileEntry>();
        row.entry->path = QStringLiteral("/home/user/Pictures/Trip %1/IMG_%2.JPG")
                              .arg(n % 100)
                              .arg(n, 6, 10, QLatin1Char('0'));
        // Sizes follow n * 7919 mod 1000003, an order unrelated to the names (n = 2 gives 15838);
        // the product is taken in 64 bits.
        row.entry->size = static_cast<std::uint64_t>(n) * 7919 % 1000003;
        row.entry->lastWriteTime = n;
        // The creation time runs against the write time, so the two time keys see opposite orders.
        row.entry->creationTime = count - n;
        row.texts[COL_CURRENT] = row.entry->path.mid(row.entry->path.lastIndexOf(u'/') + 1);
    }
    list.AppendRows(std::move(rows));

    BenchClock clock;
    // Each sort starts from the order the one before it left; only the first meets the shuffled
    // rows.
    for (const char* name : {"name", "natural", "path", "size", "modified-desc"}) {
        SortParams params;
        SortParamsForName(QString::fromLatin1(name), params);
        clock.Restart();
        SortRowsBy(list, params);
        std::printf("sort %d rows by %s: %s\n", count, name, clock.Text().c_str());
    }

    // With 100000 rows the block is rows 50000 to 59999, selected across every column.
    const int first = count / 2;
    const int last = first + count / 10 - 1;
    list.SelectionModel()->select(
        QItemSelection(list.index(first, 0), list.index(last, kColumnCount - 1)),
        QItemSelectionModel::Select);
    clock.Restart();
    MoveSelectedRowsUp(list);
    std::printf("move %d selected rows of %d up: %s\n", last - first + 1, count,
                clock.Text().c_str());
    clock.Restart();
    MoveSelectedRowsDown(list);
    std::printf("move them down again: %s\n", clock.Text().c_str());
    return 0;
}
