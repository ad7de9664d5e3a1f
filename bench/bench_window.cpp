// SPDX-License-Identifier: GPL-3.0-or-later
// Times dropping a folder of N files (default 100000) on the window, answered "files", until
// the rows are shown, and prints the peak memory of the window holding them:
// QT_QPA_PLATFORM=offscreen bench_window [N] [DIR]. The tree is made under DIR (default /tmp)
// and removed afterwards.
#include "BenchTree.h"
#include "app/CRenameDlg.h"
#include "app/IconCache.h"
#include "app/UserPrompt.h"
#include "list/FileList.h"
#include "ops/DialogCodes.h"
#include "platform/HugePageHeap.h"

#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QStyle>
#include <QTemporaryDir>
#include <cstdio>
#include <fcntl.h>
#include <sys/resource.h>
#include <unistd.h>

namespace {

// Answers the folder question "No" (every file beneath it) and nothing else.
class FilesAnswer : public UserPrompt {
public:
    int ShowMessage(const QString&, const QString&, int) override { return IDNO; }
    QStringList AskOpenFiles(const QString&, const QString&) override { return {}; }
    QString AskOpenFile(const QString&, const QString&) override { return {}; }
    QString AskSaveFile(const QString&, const QString&, const QString&) override { return {}; }
    int RunInputDialog(CInputDlg&) override { return IDCANCEL; }
    std::optional<QString> PickFolder(const QString&) override { return std::nullopt; }
    bool WorkProgressed(const QString&) override { return true; }
};

long PeakKilobytes() {
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    return usage.ru_maxrss;
}

} // namespace

int main(int argc, char** argv) {
    // Measured with the heap the programs run with.
    RestartWithHugePageHeap(argv);
    QApplication app(argc, argv);
    const int count = argc > 1 ? std::atoi(argv[1]) : 100000;
    QTemporaryDir temp(argc > 2 ? QString::fromLocal8Bit(argv[2]) +
                                      QStringLiteral("/bench_window.XXXXXX")
                                : QDir::tempPath() + QStringLiteral("/bench_window.XXXXXX"));
    if (!temp.isValid() || !MakeBenchTree(temp.path(), count)) {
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

    QElapsedTimer timer;
    timer.start();
    dialog.OnDropFiles({temp.path()});
    app.processEvents();
    const qint64 dropMs = timer.elapsed();
    std::printf("drop of %d files: %d rows shown in %lld ms; peak memory %.1f MB (%.1f MB "
                "before the drop)\n",
                count, dialog.List().RowCount(), static_cast<long long>(dropMs),
                static_cast<double>(PeakKilobytes()) / 1024.0,
                static_cast<double>(before) / 1024.0);
    return dialog.List().RowCount() == count ? 0 : 1;
}
