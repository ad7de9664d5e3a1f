// SPDX-License-Identifier: GPL-3.0-or-later
// Times the live preview of name operations on a list of N rows (default 100000), shown in the
// window's list view: bench_preview [N]. Each round is what one pause in typing costs: the
// names put back, the operation's pass, and the view repainted.
#include "app/CInputDlg.h"
#include "app/FileListView.h"
#include "app/LivePreview.h"
#include "list/FileList.h"
#include "ops/NumberOps.h"
#include "ops/StringEdits.h"
#include "platform/TextCompare.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QLineEdit>
#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <vector>

namespace {

// Totals over all rounds of one operation, in microseconds: the worst single round's wall time,
// the summed wall and thread CPU times, and the number of rounds they cover.
struct Timing {
    qint64 worstUs = 0;
    qint64 totalUs = 0;
    qint64 cpuUs = 0; // this thread's processor time: steadier on a busy machine
    int rounds = 0;
};

// Seconds and nanoseconds folded into microseconds: 2 s and 500000 ns give 2000500.
qint64 ThreadCpuUs() {
    timespec now{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &now);
    return static_cast<qint64>(now.tv_sec) * 1000000 + now.tv_nsec / 1000;
}

// Types `text` into the dialog's first edit one character at a time, previewing each.
Timing TypeAndPreview(CInputDlg& dialog, LivePreview& live, const QString& text) {
    auto* edit = dialog.findChild<QLineEdit*>(QStringLiteral("edit1004"));
    Timing timing;
    QElapsedTimer timer;
    // Each prefix of the text is one keystroke: "Holiday_" gives eight rounds, "H", "Ho" and so on
    // up to the whole word.
    for (qsizetype i = 1; i <= text.size(); ++i) {
        edit->setText(text.left(i));
        // The dialog's signal is raised before the timer starts, so only the preview work and the
        // repaint fall inside the measured span.
        emit dialog.FieldsEdited();
        timer.start();
        const qint64 cpuBefore = ThreadCpuUs();
        live.Flush();
        QCoreApplication::processEvents(); // the view repaints the changed rows
        const qint64 us = timer.nsecsElapsed() / 1000;
        timing.cpuUs += ThreadCpuUs() - cpuBefore;
        timing.worstUs = std::max(timing.worstUs, us);
        timing.totalUs += us;
        ++timing.rounds;
    }
    return timing;
}

void Print(const char* what, int count, const Timing& t) {
    // At least 1 divides an empty text's zero rounds without a division by zero: such a line
    // prints means of 0.
    const int rounds = std::max(1, t.rounds);
    std::printf("preview %-8s %d rows: %d rounds, wall mean %.1f ms, worst %.1f ms; cpu mean "
                "%.1f ms\n",
                what, count, t.rounds, t.totalUs / 1000.0 / rounds, t.worstUs / 1000.0,
                t.cpuUs / 1000.0 / rounds);
}

} // namespace

int main(int argc, char** argv) {
    // Set before the QApplication is built, since the platform is chosen then; the window and its
    // repaints then run without a display.
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    const int count = argc > 1 ? std::atoi(argv[1]) : 100000;
    // Zero rows is accepted: the list stays empty and the final check reads row 0.
    if (count < 0) {
        std::fprintf(stderr, "usage: bench_preview [rows]\n");
        return 2;
    }
    FileList list;
    std::vector<FileList::Row> rows(static_cast<size_t>(count));
    for (int i = 0; i < count; ++i) {
        FileList::Row& row = rows[static_cast<size_t>(i)];
        row.entry = std::make_unique<FileEntry>();
        row.entry->path = QStringLiteral("/home/user/Pictures/Trip %1/IMG_%2.JPG")
                              .arg(i / 1000)
                              .arg(i, 6, 10, QLatin1Char('0'));
        row.texts[COL_CURRENT] = QStringLiteral("IMG_%1.JPG").arg(i, 6, 10, QLatin1Char('0'));
        // The new names start equal to the current ones, which the check at the end relies on.
        row.texts[COL_NEW] = row.texts[COL_CURRENT];
        row.texts[COL_FOLDER] = QStringLiteral("/home/user/Pictures/Trip %1").arg(i / 1000);
    }
    list.AppendRows(std::move(rows));
    FileListView view(list);
    view.resize(800, 600);
    view.show();
    // One pass of events before any timing, so the first paint of the view is not counted in a
    // round.
    QCoreApplication::processEvents();

    const QString typed = QStringLiteral("Holiday_");
    {
        // Each dialog and its LivePreview live in their own block, so they are destroyed before
        // the next operation starts and before the names are checked.
        CInputDlg dialog;
        dialog.SetLabels(QStringLiteral("prefix"), QStringLiteral("text"), QString());
        dialog.Prepare();
        LivePreview live(list, dialog,
                         [&list](const InputValues& v) { AddPrefixToNames(list, v.value1); });
        Print("prefix", count, TypeAndPreview(dialog, live, typed));
    }
    {
        CInputDlg dialog;
        dialog.SetLabels(QStringLiteral("replace"), QStringLiteral("a"), QStringLiteral("b"));
        // The replacement "photo" is set once; only the searched text is typed, so "I", "IM" and
        // "IMG" are each replaced in turn.
        dialog.SetValues(QString(), QStringLiteral("photo"));
        dialog.Prepare();
        LivePreview live(list, dialog, [&list](const InputValues& v) {
            ReplaceTextInNames(list, v.value1, v.value2);
        });
        Print("replace", count, TypeAndPreview(dialog, live, QStringLiteral("IMG")));
    }
    {
        CInputDlg dialog;
        dialog.SetLabels(QStringLiteral("numbers"), QStringLiteral("w"), QStringLiteral("s"));
        dialog.SetValues(QString(), QStringLiteral("1"));
        dialog.m_choices =
            QStringList{QStringLiteral("behind"), QStringLiteral("front"),
                        QStringLiteral("per folder behind"), QStringLiteral("per folder front")};
        // Index 2 of the list is "per folder behind"; the rows sit in folders of 1000 (i / 1000),
        // so the numbering restarts each folder.
        dialog.m_nChoice = 2;
        dialog.Prepare();
        LivePreview live(list, dialog, [&list](const InputValues& v) {
            AddNumbersToNames(list, ReadNumber(v.value1), ReadNumber(v.value2), v.choice);
        });
        // Widths typed over one another: each is one refresh of every row's number.
        Timing timing;
        // setText replaces the whole edit, so each one-character width is exactly one round: six
        // rounds in all.
        for (const char* width : {"3", "4", "5", "6", "7", "8"}) {
            const Timing one = TypeAndPreview(dialog, live, QString::fromLatin1(width));
            timing.worstUs = std::max(timing.worstUs, one.worstUs);
            timing.totalUs += one.totalUs;
            timing.cpuUs += one.cpuUs;
            timing.rounds += one.rounds;
        }
        Print("numbers", count, timing);
    }
    // Only the last row is compared, or row 0 when the list is empty.
    const bool restored = list.Text(count > 0 ? count - 1 : 0, COL_NEW) ==
                          list.Text(count > 0 ? count - 1 : 0, COL_CURRENT);
    std::printf("names put back after the dialogs: %s\n", restored ? "yes" : "NO");
    return restored ? 0 : 1;
}
