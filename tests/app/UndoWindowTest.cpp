// SPDX-License-Identifier: GPL-3.0-or-later
#include "MainWindowFixture.h"
#include "support/Text.h"

#include "app/FileListView.h"

#include "ops/DialogCodes.h"
#include "platform/FileMove.h"
#include "rename/Journal.h"
#include "rename/JournalFolder.h"
#include "rename/JournalReader.h"
#include "rename/Undo.h"

#include <QLabel>
#include <QMenuBar>
#include <QPushButton>
#include <QThread>
#include <csignal>
#include <sys/resource.h>
#include <sys/stat.h>

namespace {

class UndoWindowTest : public MainWindowTest {
protected:
    // The journal folder; the first test checks that it lies under the fixture's state folder.
    QString Folder() const { return JournalFolder(); }

    // count files FOLDER/N.txt renamed by the window to FOLDER/x_N.txt; returns the tree before.
    std::map<QString, QByteArray> RenameFiles(const QString& folder, int count) {
        QStringList paths;
        for (int i = 0; i < count; ++i)
            paths << m_tree.WriteFile(folder + QStringLiteral("/%1.txt").arg(i),
                                      QByteArray::number(i));
        const auto before = m_tree.Snapshot();
        m_dlg->OnDropFiles(paths);
        for (int row = 0; row < count; ++row)
            List().SetText(row, COL_NEW, QStringLiteral("x_") + List().Text(row, COL_CURRENT));
        m_prompt->messageAnswers = {IDOK};
        EXPECT_TRUE(m_dlg->OnCommand(ID_APPLY_RENAMES));
        m_prompt->messages.clear();
        m_prompt->progressTexts.clear();
        return before;
    }

    // Undoes the last pass from the menu, stopping it with the cancel button once one name is
    // back (reports come while the undo is planned and before any move, the next after the
    // first move).
    void UndoAndStopAfterOne() {
        m_prompt->messageAnswers = {IDOK};
        // The first report ("0 / ") comes before any move. It records whether the window shows
        // itself busy, then sleeps past the status line's 100 ms throttle, so the next count
        // really appears. Any later report clicks the stop button. Returning true lets the work go
        // on until the stop is seen.
        m_prompt->onProgress = [this](const QString& status) {
            if (status.startsWith(S("되돌리는 중... 0 / "))) {
                working = m_dlg->IsWorking() && m_dlg->StopButton()->isVisible() &&
                          !m_dlg->ListView()->isEnabled();
                QThread::msleep(150); // the status line shows a new count after 100 ms
            } else {
                QTest::mouseClick(m_dlg->StopButton(), Qt::LeftButton);
            }
            return true;
        };
        EXPECT_TRUE(m_dlg->OnCommand(ID_UNDO_LAST));
        // Cleared, so later commands in the same test do not click the stop button again.
        m_prompt->onProgress = nullptr;
    }

    // How many of FOLDER/PREFIX0.txt ... FOLDER/PREFIX(count-1).txt exist.
    int CountOnDisk(const QString& folder, const char* prefix, int count) const {
        // With an empty prefix this counts the original names N.txt, and with "x_" the renamed
        // ones.
        int found = 0;
        for (int i = 0; i < count; ++i)
            found +=
                m_tree.Exists(folder + u'/' + S(prefix) + QString::number(i) + S(".txt")) ? 1 : 0;
        return found;
    }

    // Set only by UndoAndStopAfterOne on the first progress report; false if that report never
    // came.
    bool working = false;
};

TEST_F(UndoWindowTest, UndoStandsInTheEditMenuAndRestoresNamesOnDiskAndInTheRows) {
    // The Edit menu is the second menu bar entry, and undo must be its first action.
    const QList<QAction*> edit = m_dlg->MenuBar()->actions()[1]->menu()->actions();
    ASSERT_GE(edit.size(), 2);
    EXPECT_EQ(edit[0], m_dlg->Action(ID_UNDO_LAST));
    EXPECT_EQ(edit[0]->text(), S("마지막 변경 되돌리기"));
    EXPECT_TRUE(Folder().startsWith(m_state.path()));
    EXPECT_FALSE(Enabled(ID_UNDO_LAST)) << "no journal yet";

    AddThreeFiles();
    const auto before = m_tree.Snapshot();
    List().SetText(0, COL_NEW, S("x.txt"));
    List().SetText(2, COL_NEW, S("z.txt"));
    // Only rows 0 and 2 get new names, so the undo report below counts 2 names, not 3.
    EXPECT_TRUE(m_dlg->OnCommand(ID_APPLY_RENAMES));
    ASSERT_EQ(List().Text(0, COL_CURRENT), S("x.txt"));
    EXPECT_TRUE(Enabled(ID_UNDO_LAST));

    m_prompt->messages.clear();
    m_prompt->messageAnswers = {IDOK};
    EXPECT_TRUE(m_dlg->OnCommand(ID_UNDO_LAST));
    // Two boxes: the confirmation, then the report.
    ASSERT_EQ(m_prompt->messages.size(), 2u);
    EXPECT_EQ(m_prompt->messages[0].text, S("마지막 변경을 되돌리시겠습니까?"));
    EXPECT_EQ(m_prompt->messages[1].text, S("이름 2개를 되돌렸습니다."));
    EXPECT_EQ(m_tree.Snapshot(), before);
    const char* names[] = {"a.txt", "b.txt", "c.txt"};
    for (int row = 0; row < 3; ++row) {
        SCOPED_TRACE(row);
        EXPECT_EQ(List().ItemData(row)->path, P("d/") + S(names[row]));
        EXPECT_EQ(List().Text(row, COL_CURRENT), S(names[row]));
        EXPECT_EQ(List().Text(row, COL_NEW), S(names[row]));
    }

    // Cancel at the question moves nothing.
    const auto undone = m_tree.Snapshot();
    m_prompt->messages.clear();
    // IDCANCEL at the confirmation leaves only that one box and moves nothing.
    m_prompt->messageAnswers = {IDCANCEL};
    EXPECT_TRUE(m_dlg->OnCommand(ID_UNDO_LAST));
    EXPECT_EQ(m_prompt->messages.size(), 1u);
    EXPECT_EQ(m_tree.Snapshot(), undone);
}

TEST_F(UndoWindowTest, StartUpOffersToUndoAPassThatDidNotEndAndAsksOnlyOnce) {
    struct Case {
        int answer;
        bool undone;
    } const cases[] = {{IDYES, true}, {IDNO, false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.answer);
        // A separate TempTree, so the question's folder line can be checked against a root the
        // window never listed.
        TempTree tree;
        const QString a = tree.WriteFile(S("a"), "a");
        const QString b = tree.WriteFile(S("b"), "b");
        const auto before = tree.Snapshot();
        std::vector<PlannedMove> moves;
        for (const QString& path : {a, b}) {
            // The device and inode of each file go into the plan, so undo can tell the moved file
            // apart from another file under the same name.
            struct stat st {};
            ASSERT_EQ(lstat(QFile::encodeName(path).constData(), &st), 0);
            moves.push_back({0, path, path + S("2"), st.st_dev, st.st_ino, false});
        }
        {
            Journal journal(Folder());
            QString error;
            ASSERT_TRUE(journal.BeginPass(moves, error));
            ASSERT_TRUE(MoveWithoutReplacing(a, a + S("2")).ok);
            // The process dies here: no record of the move, no end.
        }
        m_prompt->messages.clear();
        m_prompt->messageAnswers = {c.answer};
        m_dlg->OfferUndoOfUnfinishedPass();
        ASSERT_FALSE(m_prompt->messages.empty());
        const QString& question = m_prompt->messages[0].text;
        EXPECT_TRUE(question.startsWith(S("끝나지 않은 변경이 있습니다.\n")));
        // The journal holds 0 of 2 moves recorded, yet the undo below finds and restores the one
        // that happened.
        EXPECT_TRUE(question.contains(S("기록된 이름: 0/2개\n폴더: ") + tree.Root()));
        EXPECT_TRUE(question.endsWith(S("되돌리시겠습니까?")));
        // Keeps only the low four bits, the button set, so any icon bits do not affect the check.
        EXPECT_EQ(m_prompt->messages[0].style & 0x0F, MB_YESNO);
        if (c.undone) {
            ASSERT_EQ(m_prompt->messages.size(), 2u);
            EXPECT_EQ(m_prompt->messages[1].text, S("이름 1개를 되돌렸습니다."));
            EXPECT_EQ(tree.Snapshot(), before);
        } else {
            EXPECT_EQ(m_prompt->messages.size(), 1u);
            EXPECT_TRUE(tree.Exists(S("a2"))) << "a question, nothing automatic";
        }
        m_prompt->messages.clear();
        // After either answer the journal is settled, so a second offer asks nothing.
        m_dlg->OfferUndoOfUnfinishedPass();
        EXPECT_TRUE(m_prompt->messages.empty()) << "asked once";
    }
}

TEST_F(UndoWindowTest, UndoShowsProgressStopsOnCancelAndIsContinuedFromTheMenuOrAtStartUp) {
    enum class Continue { Menu, StartUp };
    for (Continue how : {Continue::Menu, Continue::StartUp}) {
        SCOPED_TRACE(int(how));
        // Both runs use one window, so the list is cleared and each run uses its own folder to
        // keep the files apart.
        m_dlg->ClearList();
        const QString folder = how == Continue::Menu ? S("menu") : S("start");
        const auto before = RenameFiles(folder, 5);
        ASSERT_EQ(CountOnDisk(folder, "x_", 5), 5);

        UndoAndStopAfterOne();
        EXPECT_TRUE(working) << "the window waits, with its cancel button, while the undo runs";
        ASSERT_GE(m_prompt->progressTexts.size(), 2);
        // Five moves are planned; the stop came after the first, so the last count is 1.
        EXPECT_EQ(m_prompt->progressTexts.front(), S("되돌리는 중... 0 / 5"));
        EXPECT_EQ(m_prompt->progressTexts.back(), S("되돌리는 중... 1 / 5"));
        EXPECT_FALSE(m_dlg->IsWorking());
        EXPECT_TRUE(m_dlg->StopButton()->isHidden());
        EXPECT_TRUE(m_dlg->ListView()->isEnabled());
        // The window is idle again and still lists all five rows.
        EXPECT_EQ(m_dlg->StatusLine()->text(), S("5 개"));
        // The move under way when the stop came finished; the report says what is back and
        // names what is not.
        EXPECT_EQ(CountOnDisk(folder, "", 5), 1);
        EXPECT_EQ(CountOnDisk(folder, "x_", 5), 4);
        ASSERT_EQ(m_prompt->messages.size(), 2u);
        const ScriptedPrompt::Message& report = m_prompt->messages[1];
        EXPECT_TRUE(report.text.startsWith(
            S("되돌리기를 멈추었습니다. 이름 1개를 되돌렸고 4개는 되돌리지 않았습니다.\n")))
            << report.text.toStdString();
        // One " -> " line for each of the four names not restored.
        EXPECT_EQ(report.text.count(S(" -> ")), 4) << report.text.toStdString();
        // Keeps only the icon bits of the style.
        EXPECT_EQ(report.style & 0xF0, MB_ICONWARNING);
        int restoredRows = 0;
        for (int row = 0; row < 5; ++row) {
            const QString& path = List().ItemData(row)->path;
            // Each row's path, taken relative to the tree root (root plus the slash), exists on
            // disk, so the rows were updated to match the files.
            EXPECT_TRUE(m_tree.Exists(path.mid(m_tree.Root().size() + 1))) << path.toStdString();
            restoredRows += List().Text(row, COL_CURRENT).startsWith(u'x') ? 0 : 1;
        }
        EXPECT_EQ(restoredRows, 1) << "the rows follow their files";

        // The stopped undo is the one the menu and the start-up question continue.
        m_prompt->messages.clear();
        m_prompt->progressTexts.clear();
        if (how == Continue::Menu) {
            m_prompt->messageAnswers = {IDOK};
            EXPECT_TRUE(m_dlg->OnCommand(ID_UNDO_LAST));
            ASSERT_EQ(m_prompt->messages.size(), 2u);
        } else {
            m_prompt->messageAnswers = {IDYES};
            // At start-up the stopped undo is offered again, with 1 of 5 names recorded, and the
            // question asks to finish it.
            m_dlg->OfferUndoOfUnfinishedPass();
            ASSERT_EQ(m_prompt->messages.size(), 2u);
            const QString& question = m_prompt->messages[0].text;
            EXPECT_TRUE(question.startsWith(S("끝나지 않은 되돌리기가 있습니다.\n")));
            EXPECT_TRUE(question.contains(S("기록된 이름: 1/5개\n"))) << question.toStdString();
            EXPECT_TRUE(question.endsWith(S("마저 되돌리시겠습니까?")));
        }
        ASSERT_FALSE(m_prompt->progressTexts.isEmpty());
        EXPECT_TRUE(m_prompt->progressTexts[0].startsWith(S("되돌리는 중... 0 / ")));
        EXPECT_EQ(m_prompt->messages[1].text, S("이름 4개를 되돌렸습니다."));
        // Only the four remaining names are moved, and the tree matches the snapshot taken before
        // the rename.
        EXPECT_EQ(m_tree.Snapshot(), before);
        for (int row = 0; row < 5; ++row)
            EXPECT_FALSE(List().Text(row, COL_CURRENT).startsWith(u'x')) << row;
        // Nothing is left to offer, and the pass counts as undone.
        EXPECT_TRUE(FindUnfinishedJournal(Folder()).isEmpty());
        m_prompt->messages.clear();
        m_dlg->OfferUndoOfUnfinishedPass();
        EXPECT_TRUE(m_prompt->messages.empty());
    }
}

// A journal whose records could not all be written (here: the file may grow no further once
// the plan is in it) ends the pass with a warning that says how many moves undo must find on
// disk; the undo then finds them all.
TEST_F(UndoWindowTest, PassWhoseJournalLostRecordsWarnsAndIsStillUndone) {
    // With 300 files the pass writes more than one group of records, so records are lost after the
    // plan, not only at the end.
    constexpr int kFiles = 300; // more than one group of records is written during the pass
    struct rlimit saved {};
    ASSERT_EQ(getrlimit(RLIMIT_FSIZE, &saved), 0);
    // SIGXFSZ is ignored so that writing past the size limit fails with an error instead of ending
    // the test process.
    const auto oldHandler = std::signal(SIGXFSZ, SIG_IGN);
    QStringList paths;
    for (int i = 0; i < kFiles; ++i)
        paths << m_tree.WriteFile(QStringLiteral("p/%1.txt").arg(i), QByteArray::number(i));
    const auto before = m_tree.Snapshot();
    m_dlg->OnDropFiles(paths);
    for (int row = 0; row < kFiles; ++row)
        List().SetText(row, COL_NEW, QStringLiteral("x_") + List().Text(row, COL_CURRENT));
    m_prompt->messageAnswers = {IDOK};
    m_prompt->onProgress = [&](const QString&) {
        // The plan is whole on disk by the first report; nothing more reaches the journal.
        const QStringList journals = ListJournals(Folder());
        struct stat st {};
        // The limit is set to the current size of the last journal listed, so the plan already on
        // disk stays whole and every later journal write fails.
        if (!journals.isEmpty() && stat(QFile::encodeName(journals.last()).constData(), &st) == 0) {
            struct rlimit limit = saved;
            limit.rlim_cur = static_cast<rlim_t>(st.st_size);
            // RLIMIT_FSIZE applies to the whole process; renames do not grow files, so the moves
            // themselves still succeed.
            setrlimit(RLIMIT_FSIZE, &limit);
        }
        return true;
    };
    EXPECT_TRUE(m_dlg->OnCommand(ID_APPLY_RENAMES));
    // The limit and the signal handler are restored before any later check writes files.
    setrlimit(RLIMIT_FSIZE, &saved);
    std::signal(SIGXFSZ, oldHandler);
    m_prompt->onProgress = nullptr;

    EXPECT_EQ(CountOnDisk(S("p"), "x_", kFiles), kFiles) << "the moves went on";
    ASSERT_EQ(m_prompt->messages.size(), 2u);
    const ScriptedPrompt::Message& report = m_prompt->messages[1];
    EXPECT_EQ(report.style & 0xF0, MB_ICONWARNING);
    EXPECT_TRUE(report.text.startsWith(S("파일 이름을 변경하였습니다.\n")))
        << report.text.toStdString();
    EXPECT_TRUE(report.text.contains(S("변경 기록을 끝까지 쓰지 못했습니다")));
    // The warning counts all 300 completed moves as having no record.
    EXPECT_TRUE(report.text.contains(S("완료된 이동 %1개의 기록 없이").arg(kFiles)))
        << report.text.toStdString();
    // All moves stayed in one folder, so nothing is said about another file system.
    EXPECT_FALSE(report.text.contains(S("다른 파일 시스템"))) << "no move left the file system";

    m_prompt->messages.clear();
    m_prompt->messageAnswers = {IDOK};
    EXPECT_TRUE(m_dlg->OnCommand(ID_UNDO_LAST));
    ASSERT_EQ(m_prompt->messages.size(), 2u);
    // The undo finds every move on disk by itself, despite the missing records, and restores all
    // 300.
    EXPECT_EQ(m_prompt->messages[1].text, S("이름 %1개를 되돌렸습니다.").arg(kFiles));
    EXPECT_EQ(m_tree.Snapshot(), before);
}

} // namespace
