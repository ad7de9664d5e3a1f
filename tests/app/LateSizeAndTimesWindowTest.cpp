// SPDX-License-Identifier: GPL-3.0-or-later
// The window walks folders without reading sizes and times, and reads them when a column, a sort
// or the date operation needs them: what it shows then is what the files hold.
#include "MainWindowFixture.h"
#include "support/Text.h"

#include "list/Columns.h"
#include "ops/DialogCodes.h"
#include "platform/FileTicks.h"
#include "platform/PathInfo.h"
#include "support/PhotoFixture.h"

#include <QLabel>
#include <algorithm>
#include <unistd.h>

namespace {

class LateSizeAndTimesWindowTest : public MainWindowTest {
protected:
    // Files of sizes 3, 1 and 2 in folder "w", dropped as the folder's files.
    void DropWalkedFolder() {
        // Modification times are in seconds; the date test reads them back as 20170714, 20200913
        // and 20140514 in Seoul.
        const struct {
            const char* name;
            const char* content;
            qint64 modified;
        } files[] = {{"w/a.txt", "aaa", 1500000000},
                     {"w/b.txt", "b", 1600000000},
                     {"w/sub/c.txt", "cc", 1400000000}};
        for (const auto& file : files) {
            m_tree.WriteFile(QString::fromUtf8(file.name), file.content);
            ASSERT_TRUE(SetModificationTime(P(file.name), file.modified));
        }
        // Messages are cleared after the drop so later checks see only what the tested command
        // reports.
        m_prompt->messageAnswers = {IDNO}; // the folder's files
        m_dlg->OnDropFiles({P("w")});
        m_prompt->messages.clear();
        // c.txt lies in "w/sub", so three rows show that the walk goes into subfolders.
        ASSERT_EQ(List().RowCount(), 3);
    }

    QStringList Texts(int column) {
        QStringList texts;
        for (int row = 0; row < List().RowCount(); ++row)
            texts << List().Text(row, column);
        return texts;
    }

    QStringList Names() { return Texts(COL_CURRENT); }

    // What the files hold now, as the column shows it.
    QStringList DiskTexts(int column) {
        // Each row's file is read again from disk and formatted as its column would be, so a match
        // shows the window's text equals what the file holds.
        QStringList texts;
        for (int row = 0; row < List().RowCount(); ++row) {
            PathInfo info;
            EXPECT_TRUE(ReadPathInfo(List().ItemData(row)->path, info));
            texts << (column == COL_SIZE       ? QString::number(info.size)
                      : column == COL_MODIFIED ? FormatTimeText(info.lastWriteTime)
                                               : FormatTimeText(info.creationTime));
        }
        return texts;
    }
};

TEST_F(LateSizeAndTimesWindowTest, ATurnedOnColumnShowsWhatTheFilesHold) {
    DropWalkedFolder();
    // After the walk nothing has read the size or times, so the first row is still marked unread.
    EXPECT_EQ(List().ItemData(0)->sizeAndTimesRead, false) << "nothing showed them yet";
    const struct {
        int id;
        int column;
    } columns[] = {
        {ID_SHOW_SIZE, COL_SIZE}, {ID_SHOW_MODIFIED, COL_MODIFIED}, {ID_SHOW_CREATED, COL_CREATED}};
    for (const auto& c : columns) {
        // Turning a column on makes the window read what it needs before the column shows.
        EXPECT_TRUE(m_dlg->OnCommand(c.id));
        EXPECT_TRUE(m_dlg->Action(c.id)->isChecked());
        EXPECT_EQ(Texts(c.column), DiskTexts(c.column)) << c.column;
    }
    EXPECT_EQ(Texts(COL_SIZE), (QStringList{S(u"3"), S(u"1"), S(u"2")}));
    EXPECT_TRUE(m_prompt->messages.empty());
    EXPECT_EQ(m_dlg->StatusLine()->text(), S(u"3 개"));
    // Read once: the other columns and a later drop read nothing more.
    EXPECT_EQ(m_prompt->progressTexts, QStringList{S(u"크기와 시각 읽는 중... 0 / 3")});
    m_tree.WriteFile(QStringLiteral("w2/d.txt"), "dddd");
    m_prompt->messageAnswers = {IDNO};
    // With the size column on, a later drop shows its file's size as well.
    m_dlg->OnDropFiles({P("w2")});
    EXPECT_EQ(Texts(COL_SIZE), (QStringList{S(u"3"), S(u"1"), S(u"2"), S(u"4")}));
}

TEST_F(LateSizeAndTimesWindowTest, SortsBySizeAndTimeAsTheFilesAre) {
    DropWalkedFolder();
    const struct {
        int column;
        QStringList ascending;
    } sorts[] = {{COL_SIZE, {S(u"b.txt"), S(u"c.txt"), S(u"a.txt")}},
                 {COL_MODIFIED, {S(u"c.txt"), S(u"a.txt"), S(u"b.txt")}}};
    for (const auto& sort : sorts) {
        // Sorting by name first makes the next sort on the tested column ascending, and the next
        // reverses it.
        m_dlg->SortByColumn(COL_CURRENT);
        m_dlg->SortByColumn(sort.column);
        EXPECT_EQ(Names(), sort.ascending) << sort.column;
        m_dlg->SortByColumn(sort.column);
        QStringList descending = sort.ascending;
        std::reverse(descending.begin(), descending.end());
        EXPECT_EQ(Names(), descending) << sort.column;
    }
    EXPECT_TRUE(m_prompt->messages.empty());
}

TEST_F(LateSizeAndTimesWindowTest, TheDateOperationPutsTheFilesTimes) {
    // Fixing the zone keeps the date prefixes the same on every machine.
    ScopedTimeZone zone("Asia/Seoul");
    DropWalkedFolder();
    m_prompt->inputAnswers = {ScriptedPrompt::InputAnswer{IDOK, S(u"yyyyMMdd_"), QString(), 0}};
    EXPECT_TRUE(m_dlg->OnCommand(ID_INSERT_DATE));
    EXPECT_EQ(Texts(COL_NEW),
              (QStringList{S(u"20170714_a.txt"), S(u"20200913_b.txt"), S(u"20140514_c.txt")}));
}

TEST_F(LateSizeAndTimesWindowTest, AFileGoneBeforeTheReadIsReportedAndShowsNoSize) {
    DropWalkedFolder();
    const QString gone = List().ItemData(1)->path;
    // The file behind row 1, b.txt, is removed after the walk, so only the later read finds it
    // missing.
    ASSERT_EQ(::unlink(EncodePath(gone).constData()), 0);
    EXPECT_TRUE(m_dlg->OnCommand(ID_SHOW_SIZE));
    ASSERT_EQ(m_prompt->messages.size(), 1u);
    const ScriptedPrompt::Message& message = m_prompt->messages[0];
    EXPECT_TRUE(message.text.startsWith(S(u"크기와 시각을 읽지 못한 항목이 1개 있습니다.")))
        << message.text.toStdString();
    EXPECT_TRUE(message.text.contains(gone + QStringLiteral(": "))) << message.text.toStdString();
    EXPECT_EQ(message.style, MB_OK | MB_ICONWARNING);
    EXPECT_EQ(Texts(COL_SIZE), (QStringList{S(u"3"), QString(), S(u"2")}));
    // The sort places the unread row last; the date leaves its name as it is.
    m_dlg->SortByColumn(COL_SIZE);
    // The unread row stays last in both directions: ascending gives c (2), a (3), then b;
    // descending gives a, c, then b.
    EXPECT_EQ(Names(), (QStringList{S(u"c.txt"), S(u"a.txt"), S(u"b.txt")}));
    m_dlg->SortByColumn(COL_SIZE);
    EXPECT_EQ(Names(), (QStringList{S(u"a.txt"), S(u"c.txt"), S(u"b.txt")}));
    EXPECT_EQ(m_prompt->messages.size(), 3u) << "each sort tries the row again, and says so";
}

TEST_F(LateSizeAndTimesWindowTest, AStoppedReadLeavesTheColumnHiddenAndTheOrderAsItWas) {
    DropWalkedFolder();
    const QStringList before = Names();
    // Answering false to a progress step stops the read.
    m_prompt->onProgress = [](const QString&) { return false; };
    EXPECT_TRUE(m_dlg->OnCommand(ID_SHOW_SIZE));
    EXPECT_FALSE(m_dlg->Action(ID_SHOW_SIZE)->isChecked());
    EXPECT_EQ(List().ColumnWidth(COL_SIZE), 0);
    m_dlg->SortByColumn(COL_SIZE);
    EXPECT_EQ(Names(), before);
    m_prompt->inputAnswers = {ScriptedPrompt::InputAnswer{IDOK, S(u"yyyy_"), QString(), 0}};
    EXPECT_TRUE(m_dlg->OnCommand(ID_INSERT_DATE));
    // The input answer is still unused, so the date operation stopped without opening its dialog.
    EXPECT_EQ(Texts(COL_NEW), before) << "the date dialog did not open";
    EXPECT_EQ(m_prompt->inputAnswers.size(), 1u);
    EXPECT_TRUE(m_prompt->messages.empty());
    EXPECT_FALSE(m_dlg->IsWorking());
    EXPECT_EQ(m_dlg->StatusLine()->text(), S(u"3 개"));

    // Once the progress hook is cleared, the read runs to the end and the column shows all three
    // sizes.
    m_prompt->onProgress = nullptr;
    EXPECT_TRUE(m_dlg->OnCommand(ID_SHOW_SIZE));
    EXPECT_EQ(Texts(COL_SIZE), (QStringList{S(u"3"), S(u"1"), S(u"2")}));
}

} // namespace
