// SPDX-License-Identifier: GPL-3.0-or-later
#include "MainWindowFixture.h"

#include "app/FileListView.h"
#include "ops/DialogCodes.h"
#include "platform/PathCodec.h"

namespace {

using Answer = ScriptedPrompt::InputAnswer;

class FileNamesWindowTest : public MainWindowTest {
protected:
    // The text the view shows, read through its model. It can differ from the list's stored text,
    // since bytes that are not UTF-8 are shown escaped.
    QString Shown(int row, int column) const {
        const QAbstractItemModel* model = m_dlg->ListView()->model();
        return model->data(model->index(row, column), Qt::DisplayRole).toString();
    }
};

TEST_F(FileNamesWindowTest, ShowsBytesThatAreNotUtf8AndRenamesTheRightFile) {
    // A name whose bytes are not valid UTF-8, turned into a QString by the program's own codec.
    const QString stray = DecodeFileName("x\xff.txt");
    m_tree.WriteFile(QStringLiteral("d/") + stray, "byte ff");
    // A second file whose name holds a real U+FFFD character, so the test can tell the two apart
    // on disk and on screen.
    m_tree.WriteFile(QStringLiteral("d/x\uFFFD.txt"), "real fffd");
    m_prompt->messageAnswers = {IDNO}; // the folder question: its files
    m_dlg->OnDropFiles({P("d")});
    ASSERT_EQ(List().RowCount(), 2);
    // The folder's listing order is not fixed, so the row holding the stray name is found by its
    // stored text.
    const int row = List().Text(0, COL_CURRENT) == stray ? 0 : 1;
    EXPECT_EQ(Shown(row, COL_CURRENT), QStringLiteral("x\\xFF.txt"));
    EXPECT_EQ(Shown(row, COL_NEW), QStringLiteral("x\\xFF.txt"));
    EXPECT_EQ(Shown(1 - row, COL_CURRENT), QStringLiteral("x\uFFFD.txt"));

    m_prompt->inputAnswers = {Answer{IDOK, QStringLiteral("p_"), QString(), 0}};
    EXPECT_TRUE(m_dlg->OnCommand(ID_ADD_PREFIX));
    EXPECT_EQ(Shown(row, COL_NEW), QStringLiteral("p_x\\xFF.txt"));
    m_prompt->messageAnswers = {IDOK};
    EXPECT_TRUE(m_dlg->OnCommand(ID_APPLY_RENAMES));
    EXPECT_EQ(m_prompt->messages.back().text, QStringLiteral("파일 이름을 변경하였습니다."));
    // The stray file keeps its byte in the new name along with its own content, and the U+FFFD
    // file is renamed apart from it.
    EXPECT_EQ(m_tree.Snapshot(),
              (std::map<QString, QByteArray>{{QStringLiteral("d"), "<dir>"},
                                             {QStringLiteral("d/p_") + stray, "byte ff"},
                                             {QStringLiteral("d/p_x\uFFFD.txt"), "real fffd"}}));
    // After the rename, the current name is shown escaped as well.
    EXPECT_EQ(Shown(row, COL_CURRENT), QStringLiteral("p_x\\xFF.txt"));
}

TEST_F(FileNamesWindowTest, EncodingDialogOffersCp949FirstAndDecodesTheChosenOne) {
    EXPECT_FALSE(Enabled(ID_DECODE_NAMES)) << "nothing to decode without rows";
    // A name made from bytes that are not UTF-8; once decoded, the snapshot at the end of the test
    // expects 한글.txt.
    const QString legacy = DecodeFileName("\xc7\xd1\xb1\xdb.txt");
    m_tree.WriteFile(QStringLiteral("d/") + legacy, "hangul");
    m_tree.WriteFile(QStringLiteral("d/plain.txt"), "plain");
    // Two rows: the plain file and the legacy one, whose path is built from the decoded QString.
    m_dlg->OnDropFiles({P("d/plain.txt"), m_tree.Path(QStringLiteral("d/") + legacy)});
    ASSERT_EQ(List().RowCount(), 2);
    EXPECT_TRUE(Enabled(ID_DECODE_NAMES));

    // Cancelling first lets the test check what the dialog offers without changing anything.
    m_prompt->inputAnswers = {Answer{IDCANCEL, QString(), QString(), 0}};
    EXPECT_TRUE(m_dlg->OnCommand(ID_DECODE_NAMES));
    ASSERT_EQ(m_prompt->inputRequests.size(), 1u);
    const ScriptedPrompt::InputRequest& asked = m_prompt->inputRequests[0];
    EXPECT_EQ(asked.prompt, QStringLiteral("UTF-8이 아닌 이름을 읽을 인코딩을 고릅니다."));
    EXPECT_EQ(asked.label1, QString());
    EXPECT_EQ(asked.choices, (QStringList{QStringLiteral("CP949"), QStringLiteral("EUC-KR"),
                                          QStringLiteral("Shift_JIS"), QStringLiteral("GB18030"),
                                          QStringLiteral("Big5"), QStringLiteral("Windows-1252")}));
    for (int row = 0; row < 2; ++row)
        EXPECT_EQ(List().Text(row, COL_NEW), List().Text(row, COL_CURRENT))
            << "cancel changes nothing";

    // OK with 0 as the answer's last value; the expected snapshot shows the name read as CP949,
    // the first choice offered.
    m_prompt->inputAnswers = {Answer{IDOK, QString(), QString(), 0}};
    EXPECT_TRUE(m_dlg->OnCommand(ID_DECODE_NAMES));
    // Answers the apply's confirmation.
    m_prompt->messageAnswers = {IDOK};
    EXPECT_TRUE(m_dlg->OnCommand(ID_APPLY_RENAMES));
    EXPECT_EQ(m_tree.Snapshot(),
              (std::map<QString, QByteArray>{{QStringLiteral("d"), "<dir>"},
                                             {QStringLiteral("d/한글.txt"), "hangul"},
                                             {QStringLiteral("d/plain.txt"), "plain"}}));
}

} // namespace
