// SPDX-License-Identifier: GPL-3.0-or-later
// What killed passes left in a folder: which hidden copies the next pass clears away, and that
// nothing else is ever touched.
#include "rename/LeftCopies.h"
#include "platform/FileMove.h"
#include "platform/FolderWalk.h"
#include "platform/ListedFolders.h"
#include "rename/Journal.h"
#include "rename/JournalFolder.h"
#include "rename/JournalRecords.h"
#include "support/TempTree.h"
#include "support/Text.h"

#include <QFile>
#include <QThread>
#include <ctime>
#include <gtest/gtest.h>
#include <memory>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

namespace {

// A process id that ran and ended.
pid_t EndedProcess() {
    const pid_t child = fork();
    if (child == 0)
        _exit(0);
    int status = 0;
    waitpid(child, &status, 0);
    return child;
}

std::int64_t NowNs() {
    struct timespec now {};
    clock_gettime(CLOCK_REALTIME, &now);
    return static_cast<std::int64_t>(now.tv_sec) * 1000000000 + now.tv_nsec;
}

QString Partial(const char* hex, pid_t pid) {
    return QString::fromLatin1(kPartialCopyPrefix) + S(hex) + u'-' + QString::number(pid);
}

// A journal whose pass named `copy` as the hidden copy of its one move; ended or not. The move
// is planned from another device, as a move across file systems is: only those make copies.
QString JournalNaming(const QString& folder, const QString& source, const QString& copy,
                      bool ended) {
    Journal journal(folder);
    QString error;
    struct stat st {};
    EXPECT_EQ(lstat(QFile::encodeName(source).constData(), &st), 0);
    EXPECT_TRUE(journal.BeginPass(
        {{0, source, copy.left(copy.lastIndexOf(u'/')) + S("/moved"), st.st_dev + 1, st.st_ino}},
        error))
        << error.toStdString();
    journal.CopyStarts(0, copy);
    if (ended)
        journal.EndPass();
    return journal.Path();
}

TEST(LeftCopiesTest, OnlyCopiesTheProgramMadeForAPassThatIsOverAreRemoved) {
    TempTree tree;
    TempTree state;
    const QString journals = state.Path(S("journal"));
    const pid_t ended = EndedProcess();
    const pid_t running = getpid();
    const QString source = tree.WriteFile(S("source"), "s");

    // Passes that named copies (their own housekeeping runs before the files exist).
    tree.MakeFolder(S("t"));
    JournalNaming(journals, source, tree.Path(S("t/") + Partial("9c", ended)), false);
    JournalNaming(journals, source, tree.Path(S("t/") + Partial("ad", ended)), true);
    const QString undone =
        JournalNaming(journals, source, tree.Path(S("t/") + Partial("be", ended)), false);
    QString error;
    ASSERT_TRUE(AppendJournalRecord(undone, MarkRecord(kUndoneRecord, QString()), error));

    // Files, and whether the next pass leaves them.
    struct Case {
        QString name;
        bool kept;
        const char* why;
    };
    const std::vector<Case> files = {
        {Partial("1f3a", ended), false, "the program's copy, its process gone, named nowhere"},
        {Partial("2b", running), true, "its process still runs: a copy being made"},
        {Partial("3c", 1), true, "process 1 runs"},
        {S(".brevolium-partial-copy-notes.txt"), true, "not a name the program makes"},
        {Partial("4D", ended), true, "upper-case hex is not the program's"},
        {Partial("5e", ended) + S(".bak"), true, "something after the process id"},
        {Partial("", ended), true, "no number"},
        {S(".brevolium-partial-copy-6f-0") + QString::number(ended), true, "a leading zero"},
        {QString::fromLatin1(kMovedSourcePrefix) + S("7a-") + QString::number(ended), true,
         "a hidden source is the user's file"},
        {S("brevolium-partial-copy-8b-") + QString::number(ended), true, "not hidden"},
        {Partial("9c", ended), true, "named by a pass that did not end: its undo needs it"},
        {Partial("ad", ended), false, "named by a pass that ended"},
        {Partial("be", ended), false, "named by a pass that did not end but was undone"},
    };
    for (const Case& c : files)
        tree.WriteFile(S("t/") + c.name, "partial");
    // Not a regular file: a link and a folder with the program's names.
    const QString link = tree.Path(S("t/") + Partial("c1", ended));
    ASSERT_EQ(symlink("/nonexistent", QFile::encodeName(link).constData()), 0);
    tree.MakeFolder(S("t/") + Partial("c2", ended));

    // Files changed just before the pass began may belong to one still under way elsewhere:
    // they are left for a later pass.
    const auto before = tree.Snapshot();
    EXPECT_TRUE(ClearLeftCopies({tree.Path(S("t"))}, journals, NowNs()).removed.isEmpty());
    EXPECT_EQ(tree.Snapshot(), before);

    constexpr std::int64_t kLater = std::int64_t{5} * 1000000000;
    const LeftOvers left =
        ClearLeftCopies({tree.Path(S("t")), tree.Path(S("none"))}, journals, NowNs() + kLater);
    for (const Case& c : files)
        EXPECT_EQ(tree.Exists(S("t/") + c.name), c.kept) << c.why << ": " << c.name.toStdString();
    EXPECT_TRUE(tree.Exists(S("t/") + Partial("c2", ended)));
    struct stat st {};
    EXPECT_EQ(lstat(QFile::encodeName(link).constData(), &st), 0) << "a link stays";
    EXPECT_EQ(left.removed.size(), 3);
    ASSERT_EQ(left.hiddenSources.size(), 1);
    EXPECT_EQ(left.hiddenSources[0], tree.Path(S("t/") + files[8].name));
    const QString warning = HiddenSourcesText(left.hiddenSources);
    EXPECT_TRUE(warning.contains(left.hiddenSources[0])) << warning.toStdString();
    EXPECT_TRUE(HiddenSourcesText({}).isEmpty());
    for (const auto& [name, content] : before) {
        if (!tree.Exists(name)) {
            EXPECT_EQ(content, QByteArray("partial")) << "only partial copies go";
        }
    }

    // A journal that cannot be read may name any copy: every copy stays.
    const QString again = tree.WriteFile(S("t/") + Partial("e1", ended), "partial");
    {
        QFile copy(undone);
        ASSERT_TRUE(copy.open(QIODevice::ReadOnly));
        QByteArray bytes = copy.readAll();
        bytes[bytes.size() / 3] ^= 0x20;
        QFile broken(journals + S("/") +
                     JournalFileName(QDateTime::currentDateTimeUtc().addSecs(60), 0));
        ASSERT_TRUE(broken.open(QIODevice::WriteOnly));
        broken.write(bytes);
        broken.close();
        broken.setPermissions(QFileDevice::ReadOwner | QFileDevice::WriteOwner);
    }
    ClearLeftCopies({tree.Path(S("t"))}, journals, NowNs() + kLater);
    EXPECT_TRUE(QFile::exists(again));
}

// The next pass through its journal clears the folder it moves into, and names a hidden source
// found there in its report.
TEST(LeftCopiesTest, NextPassClearsItsTargetFolderAndNamesAHiddenSource) {
    TempTree tree;
    TempTree state;
    const pid_t ended = EndedProcess();
    const QString a = tree.WriteFile(S("from/a"), "a");
    const QString copy = tree.WriteFile(S("to/") + Partial("ab12", ended), "half");
    const QString hidden = tree.WriteFile(S("from/") + QString::fromLatin1(kMovedSourcePrefix) +
                                              S("cd-") + QString::number(ended),
                                          "user's");
    struct stat st {};
    ASSERT_EQ(lstat(QFile::encodeName(a).constData(), &st), 0);
    QThread::msleep(2100); // the copy was left by an earlier pass, not one just under way
    Journal journal(state.Path(S("journal")));
    QString error;
    ASSERT_TRUE(journal.BeginPass({{0, a, tree.Path(S("to/a")), st.st_dev, st.st_ino}}, error));
    journal.EndPass();
    EXPECT_FALSE(QFile::exists(copy));
    EXPECT_TRUE(QFile::exists(hidden));
    EXPECT_EQ(journal.LeftBehind().removed, QStringList{copy});
    EXPECT_EQ(journal.LeftBehind().hiddenSources, QStringList{hidden});
}

// A pass right after the walk that gathered its rows looks only in the folders where that walk
// saw a name of the program's hidden forms, handed over or left out as hidden; a folder the walk
// saw without one is not listed again.
TEST(LeftCopiesTest, APassLooksWhereItsWalkSawTheProgramsHiddenNames) {
    const pid_t ended = EndedProcess();
    struct Run {
        bool skipHidden;
        std::unique_ptr<TempTree> tree;
        ListedFolders listed;
        QString source, copy, hidden, late, clean;
    };
    Run runs[] = {{false, nullptr, {}, {}, {}, {}, {}, {}},
                  {true, nullptr, {}, {}, {}, {}, {}, {}}};
    for (Run& run : runs) {
        run.tree = std::make_unique<TempTree>();
        TempTree& tree = *run.tree;
        run.source = tree.WriteFile(S("from/a"), "a");
        run.copy = tree.WriteFile(S("to/") + Partial("ab12", ended), "half");
        run.hidden = tree.WriteFile(S("from/") + QString::fromLatin1(kMovedSourcePrefix) +
                                        S("cd-") + QString::number(ended),
                                    "user's");
        run.clean = tree.WriteFile(S("clean/c"), "c");
        run.listed = WalkNamesBeneath(
                         tree.Root(), [](const QString&, QAnyStringView, const PathInfo&) {}, {},
                         run.skipHidden, WalkReads::IdentityOnly)
                         .listed;
        // Put there after the walk: this run's pass does not see it, the next one will.
        run.late = tree.WriteFile(S("clean/") + Partial("ef", ended), "half");
    }
    QThread::msleep(2100); // the copies were left by earlier passes, not ones just under way
    for (Run& run : runs) {
        SCOPED_TRACE(run.skipHidden ? "hidden names left out" : "hidden names handed over");
        TempTree state;
        Journal journal(state.Path(S("journal")));
        journal.SetListedFolders(&run.listed);
        struct stat a {};
        struct stat c {};
        ASSERT_EQ(lstat(QFile::encodeName(run.source).constData(), &a), 0);
        ASSERT_EQ(lstat(QFile::encodeName(run.clean).constData(), &c), 0);
        QString error;
        ASSERT_TRUE(
            journal.BeginPass({{0, run.source, run.tree->Path(S("to/a")), a.st_dev, a.st_ino},
                               {1, run.clean, run.tree->Path(S("clean/d")), c.st_dev, c.st_ino}},
                              error));
        journal.EndPass();
        EXPECT_FALSE(QFile::exists(run.copy));
        EXPECT_TRUE(QFile::exists(run.hidden));
        EXPECT_EQ(journal.LeftBehind().removed, QStringList{run.copy});
        EXPECT_EQ(journal.LeftBehind().hiddenSources, QStringList{run.hidden});
        EXPECT_TRUE(QFile::exists(run.late));
    }
}

} // namespace
