// SPDX-License-Identifier: GPL-3.0-or-later
// Times dropping a folder of N files (default 100000) on the window, answered "files", until
// the rows are shown, prints the peak memory of the window holding them, then times scrolling
// through them, a prefix on every row with its marks, the window's renaming pass of every row,
// and turning the size column on, which reads the size the walk left unread:
// QT_QPA_PLATFORM=offscreen bench_window [--read-sources-alone] [N] [DIR]. The tree is made
// under DIR (default /tmp) and removed afterwards; `bench_window --tree FOLDER` drops a tree
// that is already there and leaves it as it is, and makes no pass. With --read-sources-alone
// the checks before the pass read each source by itself instead of listing its folder.
#include "BenchClock.h"
#include "BenchTree.h"
#include "app/CRenameDlg.h"
#include "app/CommandTable.h"
#include "app/FileListView.h"
#include "app/IconCache.h"
#include "app/ProposalMarker.h"
#include "app/UserPrompt.h"
#include "list/FileList.h"
#include "ops/DialogCodes.h"
#include "ops/StringEdits.h"
#include "platform/FolderWalk.h"

#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QKeyEvent>
#include <QScrollBar>
#include <QStyle>
#include <QTemporaryDir>
#include <algorithm>
#include <cstdio>
#include <cstring>
#include <sys/resource.h>

namespace {

// Answers the folder question "No" (every file beneath it), confirms the pass, and nothing else.
class FilesAnswer : public UserPrompt {
public:
    int ShowMessage(const QString&, const QString&, int flags) override {
        return (flags & 0xF) == MB_OKCANCEL ? IDOK : IDNO;
    }
    QStringList AskOpenFiles(const QString&, const QString&) override { return {}; }
    QString AskOpenFile(const QString&, const QString&) override { return {}; }
    QString AskFolder(const QString&) override { return {}; }
    QString AskSaveFile(const QString&, const QString&, const QString&) override { return {}; }
    int RunInputDialog(CInputDlg&) override { return IDCANCEL; }
    std::optional<QString> PickFolder(const QString&) override { return std::nullopt; }
    // As the window's own prompt does: the status line is drawn while the work goes on.
    bool WorkProgressed(const QString&) override {
        QCoreApplication::processEvents();
        return true;
    }
};

long PeakKilobytes() {
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    return usage.ru_maxrss;
}

// The memory the process holds now (VmRSS), in kilobytes; 0 where it cannot be read.
long HeldKilobytes() {
    QFile status(QStringLiteral("/proc/self/status"));
    if (!status.open(QIODevice::ReadOnly))
        return 0;
    for (const QByteArray& line : status.readAll().split('\n'))
        if (line.startsWith("VmRSS:"))
            return line.mid(6).trimmed().split(' ').value(0).toLong();
    return 0;
}

// The slowest and the mean of `rounds` steps, each step followed by a repaint of the list.
template <typename Step>
void TimeSteps(const char* what, int rounds, QWidget* viewport, Step step) {
    qint64 worstUs = 0;
    qint64 totalUs = 0;
    QElapsedTimer timer;
    for (int i = 0; i < rounds; ++i) {
        timer.start();
        step(i);
        viewport->repaint();
        const qint64 us = timer.nsecsElapsed() / 1000;
        worstUs = std::max(worstUs, us);
        totalUs += us;
    }
    std::printf("  %-28s %4d steps: mean %.2f ms, worst %.2f ms\n", what, rounds,
                static_cast<double>(totalUs) / 1000.0 / rounds,
                static_cast<double>(worstUs) / 1000.0);
}

void PressKey(QWidget* view, int key) {
    QKeyEvent press(QEvent::KeyPress, key, Qt::NoModifier);
    QApplication::sendEvent(view, &press);
}

} // namespace

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    const bool readSourcesAlone = argc > 1 && std::strcmp(argv[1], "--read-sources-alone") == 0;
    if (readSourcesAlone) {
        --argc;
        ++argv;
    }
    const bool given = argc > 2 && std::strcmp(argv[1], "--tree") == 0;
    int count = !given && argc > 1 ? std::atoi(argv[1]) : 100000;
    QTemporaryDir temp(argc > 2 && !given
                           ? QString::fromLocal8Bit(argv[2]) +
                                 QStringLiteral("/bench_window.XXXXXX")
                           : QDir::tempPath() + QStringLiteral("/bench_window.XXXXXX"));
    QString root = temp.path();
    if (given) {
        root = QString::fromLocal8Bit(argv[2]);
        count = -1;
    } else if (!temp.isValid() || !MakeBenchTree(root, count)) {
        std::fprintf(stderr, "could not make the tree\n");
        return 1;
    }
    IconCache icons;
    icons.SetFallbackIcons(app.style()->standardIcon(QStyle::SP_FileIcon),
                           app.style()->standardIcon(QStyle::SP_DirIcon));
    CRenameDlg dialog(icons, std::make_unique<FilesAnswer>());
    dialog.resize(800, 600);
    dialog.show();
    app.processEvents();
    const long before = PeakKilobytes();

    BenchClock clock;
    dialog.OnDropFiles({root});
    app.processEvents();
    // The walk read the tree as it does; only the checks of the sources are told otherwise.
    if (readSourcesAlone)
        SetListingTestHook({0, true});
    const std::string dropTime = clock.Text();
    const int shown = dialog.List().RowCount();
    std::printf("drop of %s: %d rows shown in %s; peak memory %.1f MB, %.1f MB held then "
                "(%.1f MB before the drop)\n",
                QFile::encodeName(root).constData(), shown, dropTime.c_str(),
                static_cast<double>(PeakKilobytes()) / 1024.0,
                static_cast<double>(HeldKilobytes()) / 1024.0,
                static_cast<double>(before) / 1024.0);

    auto* view = dialog.findChild<FileListView*>();
    if (!view || shown <= 0)
        return 1;
    QScrollBar* bar = view->verticalScrollBar();
    view->setFocus();
    std::printf("scrolling %d rows:\n", shown);
    TimeSteps("jump to the end and back", 20, view->viewport(),
              [bar](int i) { bar->setValue(i % 2 ? bar->minimum() : bar->maximum()); });
    TimeSteps("jump to random places", 200, view->viewport(), [bar](int i) {
        bar->setValue(bar->minimum() + static_cast<int>((static_cast<qint64>(i) * 7919 % 200) *
                                                        (bar->maximum() - bar->minimum()) / 200));
    });
    bar->setValue(bar->minimum());
    TimeSteps("wheel step down", 200, view->viewport(),
              [bar](int) { bar->setValue(bar->value() + bar->singleStep() * 3); });
    TimeSteps("Page Down", 200, view->viewport(),
              [view](int) { PressKey(view, Qt::Key_PageDown); });
    TimeSteps("End / Home", 20, view->viewport(),
              [view](int i) { PressKey(view, i % 2 ? Qt::Key_Home : Qt::Key_End); });
    std::printf("peak memory after scrolling %.1f MB\n",
                static_cast<double>(PeakKilobytes()) / 1024.0);

    // A proposal that moves every row: the marks the list alone gives are shown as soon as the
    // window is idle, the disk's once the worker has looked.
    clock.Restart();
    AddPrefixToNames(dialog.List(), QStringLiteral("x_"));
    const std::string names = clock.Text();
    BenchClock marking;
    dialog.Marker().CheckNow();
    view->viewport()->repaint();
    const std::string listMarks = marking.Text();
    while (dialog.Marker().IsDiskCheckPending()) {
        dialog.Marker().WaitForWorker();
        app.processEvents();
    }
    std::printf("prefix on every row: names in %s, the list's marks %s later, the disk's marks "
                "%s later, %d problems; peak memory %.1f MB\n",
                names.c_str(), listMarks.c_str(), marking.Text().c_str(),
                dialog.Marker().ProblemCount(), static_cast<double>(PeakKilobytes()) / 1024.0);
    // The walk read no sizes: turning the size column on reads every row's now. Last, so that
    // the figures above are those of a window that shows no size.
    const auto turnSizesOn = [&] {
        BenchClock sizing;
        dialog.OnCommand(ID_SHOW_SIZE);
        view->viewport()->repaint();
        int shownSizes = 0;
        for (int row = 0; row < dialog.List().RowCount(); ++row)
            shownSizes += dialog.List().Text(row, COL_SIZE).isEmpty() ? 0 : 1;
        std::printf(
            "size column turned on: %d rows show their size after %s; peak memory %.1f MB\n",
            shownSizes, sizing.Text().c_str(), static_cast<double>(PeakKilobytes()) / 1024.0);
        return shownSizes == dialog.List().RowCount();
    };
    if (count < 0)
        return turnSizesOn() ? 0 : 1;

    // The pass as the user runs it: the question's plan, the check of the proposal, the pass
    // with its journal (kept in the tree's folder, removed with it).
    qputenv("XDG_STATE_HOME", QFile::encodeName(root + QStringLiteral("/.state")));
    clock.Restart();
    dialog.ApplyRenames();
    const std::string pass = clock.Text();
    int moved = 0;
    for (int row = 0; row < dialog.List().RowCount(); ++row)
        moved += dialog.List().Text(row, COL_CURRENT).startsWith(u"x_") ? 1 : 0;
    std::printf("pass of every row (sources %s): %d of %d rows moved in %s; peak memory %.1f MB\n",
                readSourcesAlone ? "read one by one" : "listed", moved, shown, pass.c_str(),
                static_cast<double>(PeakKilobytes()) / 1024.0);
    const bool sized = turnSizesOn();
    return shown == count && moved == count && sized ? 0 : 1;
}
