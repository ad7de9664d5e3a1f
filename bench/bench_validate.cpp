// SPDX-License-Identifier: GPL-3.0-or-later
// Times the check of a whole proposal on a list of N rows (default 100000): bench_validate [N]
#include "BenchClock.h"
#include "list/FileList.h"
#include "rename/ProposalCheck.h"

#include <QCoreApplication>
#include <cstdio>
#include <cstdlib>
#include <vector>

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    const int count = argc > 1 ? std::atoi(argv[1]) : 100000;
    if (count < 0) {
        std::fprintf(stderr, "usage: bench_validate [rows]\n");
        return 2;
    }
    FileList list;
    std::vector<FileList::Row> rows(static_cast<size_t>(count));
    for (int i = 0; i < count; ++i) {
        // Many rows per folder and names that differ late, as numbered photo folders give.
        FileList::Row& row = rows[static_cast<size_t>(i)];
        row.texts[COL_FOLDER] = QStringLiteral("/home/user/Pictures/Trip %1").arg(i / 1000);
        row.texts[COL_NEW] = QStringLiteral("IMG_%1.JPG").arg(i, 6, 10, QLatin1Char('0'));
    }
    list.AppendRows(std::move(rows));

    BenchClock clock;
    const ProposalCheck check = CheckProposal(list);
    std::printf("validate %d rows: %s (%s)\n", count, clock.Text().c_str(),
                check.IsOk() ? "ok" : "refused");
    return check.IsOk() ? 0 : 1;
}
