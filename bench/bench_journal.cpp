// Times a renaming pass of N files (default 100000) with and without its journal:
// bench_journal [N] [ROUNDS]. Files and journal live in one temporary folder (TMPDIR).
#include "list/EntryRows.h"
#include "list/FileList.h"
#include "list/IconCache.h"
#include "rename/Journal.h"
#include "rename/ProposalCheck.h"
#include "rename/RenamePass.h"

#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <vector>

namespace {

QString Name(const char* prefix, int i) {
    return QString::fromLatin1(prefix) + QStringLiteral("%1.jpg").arg(i, 6, 10, QLatin1Char('0'));
}

// One pass giving every row the name `prefix` + its number; milliseconds.
qint64 TimePass(FileList& list, const char* prefix, Journal* journal) {
    for (int row = 0; row < list.RowCount(); ++row)
        list.SetText(row, COL_NEW, Name(prefix, row));
    const ProposalCheck check = CheckProposal(list);
    if (!check.IsOk()) {
        std::fprintf(stderr, "refused: %s\n", qPrintable(check.message));
        std::exit(1);
    }
    QElapsedTimer timer;
    timer.start();
    const RenameReport report = RunRenamePass(list, check.targets, 0, journal);
    const qint64 elapsed = timer.elapsed();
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
    if (count <= 0 || rounds <= 0) {
        std::fprintf(stderr, "usage: bench_journal [files] [rounds]\n");
        return 2;
    }
    QTemporaryDir dir(QDir::tempPath() + QStringLiteral("/bench_journal-XXXXXX"));
    const QString files = dir.path() + QStringLiteral("/files");
    const QString journals = dir.path() + QStringLiteral("/journal");
    QDir().mkpath(files);
    IconCache icons([](const QString&, bool) { return QIcon(); });
    FileList list(icons);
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

    // Alternating, so both kinds of pass meet the same state of the file system's caches.
    std::vector<qint64> without;
    std::vector<qint64> with;
    qint64 journalBytes = 0;
    // Each round renames a -> b and back, the journal on the first pass in odd rounds.
    for (int round = 0; round < rounds; ++round) {
        Journal journal(journals);
        const bool first = round % 2 == 1;
        const qint64 there = TimePass(list, "b", first ? &journal : nullptr);
        Journal back(journals);
        const qint64 home = TimePass(list, "a", first ? nullptr : &back);
        without.push_back(first ? home : there);
        with.push_back(first ? there : home);
        journalBytes = QFileInfo(first ? journal.Path() : back.Path()).size();
    }
    const qint64 plain = Median(without);
    const qint64 journaled = Median(with);
    std::printf("pass of %d renames, median of %d: without journal %lld ms, with journal %lld ms "
                "(%+.1f%%), journal %lld bytes\n",
                count, rounds, static_cast<long long>(plain), static_cast<long long>(journaled),
                plain > 0
                    ? 100.0 * static_cast<double>(journaled - plain) / static_cast<double>(plain)
                    : 0.0,
                static_cast<long long>(journalBytes));
    for (int round = 0; round < rounds; ++round)
        std::printf("  round %d: without %lld ms, with %lld ms\n", round,
                    static_cast<long long>(without[static_cast<size_t>(round)]),
                    static_cast<long long>(with[static_cast<size_t>(round)]));
    return 0;
}
