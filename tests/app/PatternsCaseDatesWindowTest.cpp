// SPDX-License-Identifier: GPL-3.0-or-later
// The window's regular-expression, letter-case and date commands.
#include "MainWindowFixture.h"
#include "support/Text.h"

#include "app/CInputDlg.h"
#include "ops/DialogCodes.h"
#include "ops/RegexReplace.h"
#include "support/PhotoFixture.h"

#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

namespace {

using Answer = ScriptedPrompt::InputAnswer;

// Builds on the window fixture; each test drops real files from m_tree into the window and reads
// the proposed names back from the list's new-name column.
class PatternsCaseDatesWindowTest : public MainWindowTest {
protected:
    // Two files and a folder added as an entry of its own, in this order.
    void AddEntries() {
        m_tree.WriteFile(S(u"d/12-34 사진.JPG"));
        m_tree.WriteFile(S(u"d/hello wORLD.txt"));
        m_tree.MakeFolder(S(u"d/old.DIR"));
        // The folder is dropped together with the two files, which raises a question answered Yes,
        // so the list ends with three rows in drop order and the folder as a row of its own.
        m_dlg->OnDropFiles({P("d/12-34 사진.JPG"), P("d/hello wORLD.txt"), P("d/old.DIR")});
        m_prompt->messages.clear(); // the folder question, answered Yes
        // The proposals start equal to the current names, so every later check can compare against
        // m_original.
        ASSERT_EQ(NewNames(), m_original);
    }

    QStringList NewNames() {
        QStringList names;
        for (int row = 0; row < List().RowCount(); ++row)
            names << List().Text(row, COL_NEW);
        return names;
    }

    // Queues exactly one answer and expects the command to take it, so a command that opens no
    // dialog, or opens a second one, fails the check below.
    void Run(int id, const Answer& answer) {
        m_prompt->inputAnswers = {answer};
        EXPECT_TRUE(m_dlg->OnCommand(id));
        EXPECT_TRUE(m_prompt->inputAnswers.empty()) << id << " asked nothing";
    }

    // Only the file part of each dropped path, which is what the new-name column holds before any
    // command runs.
    const QStringList m_original{S(u"12-34 사진.JPG"), S(u"hello wORLD.txt"), S(u"old.DIR")};
};

TEST_F(PatternsCaseDatesWindowTest, DialogsShowTheirTextsAndCancelChangesNothing) {
    EXPECT_FALSE(Enabled(ID_REPLACE_REGEX));
    EXPECT_FALSE(Enabled(ID_CHANGE_CASE));
    AddEntries();
    struct Expected {
        int id;
        const char16_t* prompt;
        const char16_t* label1;
        const char16_t* label2;
        QStringList choices;
    };
    const Expected dialogs[] = {
        {ID_REPLACE_REGEX,
         u"정규식에 맞는 부분을 모두 바꿉니다. (\\0: 찾은 부분, \\1~\\9: 묶음)",
         u"를",
         u"으로",
         {S(u"이름만"), S(u"확장자 포함")}},
        {ID_CHANGE_CASE,
         u"이름의 대소문자를 바꿉니다.",
         u"",
         u"",
         {S(u"모두 소문자"), S(u"모두 대문자"), S(u"단어 첫 글자만 대문자"),
          S(u"확장자만 소문자")}},
    };
    for (const Expected& expected : dialogs) {
        EXPECT_TRUE(Enabled(expected.id)) << expected.id;
        m_prompt->inputRequests.clear();
        // Cancelled with a pattern, a replacement and choice 1 all filled in, so any change to the
        // names would show that cancel applied them.
        Run(expected.id, Answer{IDCANCEL, S(u"(\\d+)"), S(u"x"), 1});
        ASSERT_EQ(m_prompt->inputRequests.size(), 1u) << expected.id;
        const ScriptedPrompt::InputRequest& request = m_prompt->inputRequests[0];
        EXPECT_EQ(request.prompt, S(expected.prompt));
        EXPECT_EQ(request.label1, S(expected.label1));
        EXPECT_EQ(request.label2, S(expected.label2));
        EXPECT_EQ(request.choices, expected.choices);
        // Neither dialog opens with text in its first field.
        EXPECT_TRUE(request.value1.isEmpty());
        EXPECT_EQ(NewNames(), m_original) << expected.id;
    }
    EXPECT_TRUE(m_prompt->messages.empty());
}

TEST_F(PatternsCaseDatesWindowTest, RegexRefusalShowsThePatternsErrorAndChangesNothing) {
    AddEntries();
    struct Refusal {
        Answer answer;
        const char16_t* message;
    };
    // An empty pattern, "(사진" whose open group the engine reports at position 3, and a replacement
    // asking for group 2 when the pattern has only one group.
    const Refusal refusals[] = {
        {{IDOK, QString(), S(u"x"), 0}, u"정규식이 비어 있습니다."},
        {{IDOK, S(u"(사진"), S(u"x"), 1},
         u"정규식이 잘못되었습니다: missing closing parenthesis\n(사진\n위치 3"},
        {{IDOK, S(u"(\\d+)"), S(u"\\2"), 0}, u"정규식에 2번째 묶음이 없습니다: \\2"},
    };
    for (const Refusal& refusal : refusals) {
        m_prompt->messages.clear();
        Run(ID_REPLACE_REGEX, refusal.answer);
        ASSERT_EQ(m_prompt->messages.size(), 1u);
        EXPECT_EQ(m_prompt->messages[0].text, S(refusal.message));
        // The warning carries the window's caption and a warning icon with an OK button only.
        EXPECT_EQ(m_prompt->messages[0].caption, m_dlg->Caption());
        EXPECT_EQ(m_prompt->messages[0].style, MB_OK | MB_ICONWARNING);
        EXPECT_EQ(NewNames(), m_original);
    }
}

TEST_F(PatternsCaseDatesWindowTest, RegexAndCaseChangeEveryName) {
    AddEntries();
    // Choice 0 leaves the extension out: for "12-34 사진" the groups are 12, 34 and 사진, so \3_\2-\1
    // gives "사진_34-12" and ".JPG" stays; the other two names do not match and stay as they are.
    Run(ID_REPLACE_REGEX, Answer{IDOK, S(u"(\\d+)-(\\d+) (\\w+)"), S(u"\\3_\\2-\\1"), 0});
    EXPECT_EQ(NewNames(),
              (QStringList{S(u"사진_34-12.JPG"), S(u"hello wORLD.txt"), S(u"old.DIR")}));
    // Choice 3 lowers only a file's extension: ".JPG" becomes ".jpg", while the folder row
    // "old.DIR" is left as it is.
    Run(ID_CHANGE_CASE, Answer{IDOK, QString(), QString(), 3});
    EXPECT_EQ(NewNames(),
              (QStringList{S(u"사진_34-12.jpg"), S(u"hello wORLD.txt"), S(u"old.DIR")}));
    // Choice 2 raises each word's first letter and lowers the rest, so "wORLD" becomes "World";
    // the folder's whole name, dot included, becomes "Old.Dir", while the files' extensions stay
    // lower case.
    Run(ID_CHANGE_CASE, Answer{IDOK, QString(), QString(), 2});
    EXPECT_EQ(NewNames(),
              (QStringList{S(u"사진_34-12.jpg"), S(u"Hello World.txt"), S(u"Old.Dir")}));
    // Choice 1 takes the extension in, so every dot, the one before the extension too, becomes an
    // underscore.
    Run(ID_REPLACE_REGEX, Answer{IDOK, S(u"[.]"), S(u"_"), 1});
    EXPECT_EQ(NewNames(),
              (QStringList{S(u"사진_34-12_jpg"), S(u"Hello World_txt"), S(u"Old_Dir")}));
    // With no dot left the whole name is raised; Hangul has no case and stays.
    Run(ID_CHANGE_CASE, Answer{IDOK, QString(), QString(), 1});
    EXPECT_EQ(NewNames(),
              (QStringList{S(u"사진_34-12_JPG"), S(u"HELLO WORLD_TXT"), S(u"OLD_DIR")}));
    EXPECT_TRUE(m_prompt->messages.empty());
    EXPECT_EQ(List().Text(1, COL_CURRENT), S(u"hello wORLD.txt")) << "only proposals change";
}

TEST_F(PatternsCaseDatesWindowTest, DateDialogOffersTheFormatAndPutsThePhotoTime) {
    ScopedTimeZone zone("Asia/Seoul");
    // The photo's shooting time differs from the modification time set below, so each result shows
    // which of the two times was used.
    ASSERT_TRUE(WriteTestPhoto(P("p/DSC01.JPG"), "2019:12:31 23:59:58"));
    m_tree.WriteFile(S(u"p/memo.txt"), "m");
    for (const char* name : {"p/DSC01.JPG", "p/memo.txt"})
        ASSERT_TRUE(SetModificationTime(P(name), 1577934245)); // 2020-01-02 12:04:05 here
    m_dlg->OnDropFiles({P("p/DSC01.JPG"), P("p/memo.txt")});
    EXPECT_TRUE(Enabled(ID_INSERT_DATE));

    // Cancelled so the test can read what the dialog asked: its prompt, labels, opening format and
    // four choices.
    Run(ID_INSERT_DATE, Answer{IDCANCEL, QString(), QString(), 0});
    ASSERT_EQ(m_prompt->inputRequests.size(), 1u);
    const ScriptedPrompt::InputRequest& request = m_prompt->inputRequests[0];
    EXPECT_EQ(request.prompt,
              S(u"파일의 시각을 이름에 붙입니다. (yyyy 연, MM 월, dd 일, hh 시, mm 분, ss 초)"));
    EXPECT_EQ(request.label1, S(u"형식으로"));
    EXPECT_EQ(request.label2, QString());
    EXPECT_EQ(request.value1, S(u"yyyyMMdd_")) << "the dialog opens with the usual format";
    EXPECT_EQ(request.choices,
              (QStringList{S(u"수정한 시각, 이름앞에"), S(u"수정한 시각, 이름뒤에"),
                           S(u"사진 찍은 시각, 이름앞에"), S(u"사진 찍은 시각, 이름뒤에")}));
    EXPECT_EQ(NewNames(), (QStringList{S(u"DSC01.JPG"), S(u"memo.txt")}));

    // Choice 2 gives the photo its shooting date 20191231, while memo.txt, which has no shooting
    // time, gets its modification date 20200102.
    Run(ID_INSERT_DATE, Answer{IDOK, S(u"yyyyMMdd_"), QString(), 2});
    EXPECT_EQ(NewNames(), (QStringList{S(u"20191231_DSC01.JPG"), S(u"20200102_memo.txt")}));
    // Choice 1 puts the modification time after the name and before the extension; both files were
    // set to 12:04:05, hence "_120405", and the prefix from the step before stays.
    Run(ID_INSERT_DATE, Answer{IDOK, S(u"_hhmmss"), QString(), 1});
    EXPECT_EQ(NewNames(),
              (QStringList{S(u"20191231_DSC01_120405.JPG"), S(u"20200102_memo_120405.txt")}));
    EXPECT_EQ(m_dlg->StatusLine()->text(), S(u"2 개")) << "the count comes back after the work";
    EXPECT_TRUE(m_prompt->messages.empty());
    // Photos were read once, with their count in the status line; the modification time
    // reads nothing.
    EXPECT_EQ(m_prompt->progressTexts, QStringList{S(u"사진 찍은 시각 읽는 중... 0 / 2")});
}

TEST_F(PatternsCaseDatesWindowTest, DateDialogPreviewsFileTimesAtOnceAndPhotoTimesOnceRead) {
    ScopedTimeZone zone("Asia/Seoul");
    ASSERT_TRUE(WriteTestPhoto(P("p/DSC01.JPG"), "2019:12:31 23:59:58"));
    m_tree.WriteFile(S(u"p/memo.txt"), "m");
    for (const char* name : {"p/DSC01.JPG", "p/memo.txt"})
        ASSERT_TRUE(SetModificationTime(P(name), 1577934245)); // 2020-01-02 12:04:05 here
    m_dlg->OnDropFiles({P("p/DSC01.JPG"), P("p/memo.txt")});
    const QStringList original = NewNames();
    QStringList atOpen;
    QStringList afterPhotoChoice;
    QStringList progressWhileOpen;
    // The hook runs while the dialog is open, so the list can be read mid-dialog; the waits'
    // results are ignored because the expectations after Run judge what was seen.
    m_prompt->onInputDialog = [&](CInputDlg& dialog) {
        dialog.Prepare();
        // The format the dialog opens with, on the modification times, before any edit.
        (void)QTest::qWaitFor([&] { return NewNames() != original; }, 3000);
        atOpen = NewNames();
        auto* combo = dialog.findChild<QComboBox*>(QStringLiteral("combo1006"));
        combo->setFocus();
        // Two Down presses move the combo from choice 0 to choice 2, the shooting time before the
        // name, which starts the photo read the preview waits for.
        QTest::keyClick(combo, Qt::Key_Down);
        QTest::keyClick(combo, Qt::Key_Down);
        (void)QTest::qWaitFor([&] { return NewNames() != atOpen; }, 5000);
        afterPhotoChoice = NewNames();
        progressWhileOpen = m_prompt->progressTexts;
    };
    Run(ID_INSERT_DATE, Answer{IDOK, S(u"yyyyMMdd_"), QString(), 2});
    // At open the first choice, the modification time before the name, is already shown for both
    // files.
    EXPECT_EQ(atOpen, (QStringList{S(u"20200102_DSC01.JPG"), S(u"20200102_memo.txt")}));
    EXPECT_EQ(afterPhotoChoice, (QStringList{S(u"20191231_DSC01.JPG"), S(u"20200102_memo.txt")}));
    EXPECT_EQ(progressWhileOpen, QStringList{S(u"사진 찍은 시각 읽는 중... 0 / 2")});
    EXPECT_EQ(NewNames(), afterPhotoChoice) << "OK applies what the preview showed";
    EXPECT_EQ(m_prompt->progressTexts, progressWhileOpen) << "the photos were read once";
}

TEST_F(PatternsCaseDatesWindowTest, ChoiceDialogsPreviewTheirFirstChoiceAtOnce) {
    AddEntries();
    QStringList atOpen;
    m_prompt->onInputDialog = [&](CInputDlg& dialog) {
        dialog.Prepare();
        (void)QTest::qWaitFor([&] { return NewNames() != m_original; }, 3000);
        atOpen = NewNames();
    };
    Run(ID_CHANGE_CASE, Answer{IDCANCEL, QString(), QString(), 0});
    EXPECT_EQ(atOpen, (QStringList{S(u"12-34 사진.jpg"), S(u"hello world.txt"), S(u"old.dir")}))
        << "모두 소문자, shown before anything is touched";
    // Cancel puts back every name the preview had changed.
    EXPECT_EQ(NewNames(), m_original);
}

TEST_F(PatternsCaseDatesWindowTest, BadPatternIsSaidLiveAndOkWaitsForAGoodOne) {
    AddEntries();
    QString shown;
    bool okEnabled = true;
    bool refused = false;
    QString keptText;
    m_prompt->onInputDialog = [&](CInputDlg& dialog) {
        dialog.Prepare();
        auto* edit = dialog.findChild<QLineEdit*>(QStringLiteral("edit1004"));
        // "(ab" leaves a group open, so the pattern cannot compile while it is typed.
        QTest::keyClicks(edit, QStringLiteral("(ab"));
        shown = dialog.findChild<QLabel*>(QStringLiteral("problem"))->text();
        okEnabled = dialog.findChild<QPushButton*>(QStringLiteral("button1"))->isEnabled();
        // Return is pressed while OK is disabled; the dialog must stay unaccepted and keep the
        // text for the user to correct.
        QTest::keyClick(edit, Qt::Key_Return);
        refused = dialog.result() != QDialog::Accepted;
        keptText = edit->text();
    };
    // The scripted answer, Cancel, is returned only after the hook has run, so nothing is applied.
    Run(ID_REPLACE_REGEX, Answer{IDCANCEL, QString(), QString(), 0});
    // PCRE2's own message and where it stopped reading.
    const QString engine = CompileNamePattern(QStringLiteral("(ab")).ErrorText();
    EXPECT_TRUE(shown.contains(engine)) << shown.toStdString();
    EXPECT_TRUE(shown.contains(S(u"위치 3"))) << shown.toStdString();
    EXPECT_FALSE(okEnabled);
    EXPECT_TRUE(refused);
    EXPECT_EQ(keptText, QStringLiteral("(ab"));
    EXPECT_TRUE(m_prompt->messages.empty()) << "no message box: the dialog says it";
}

TEST_F(PatternsCaseDatesWindowTest, StoppedPhotoReadingLeavesEveryName) {
    // Forty photos named 00.jpg to 39.jpg, zero-padded to two digits.
    for (int i = 0; i < 40; ++i)
        ASSERT_TRUE(
            WriteTestPhoto(m_tree.Path(QStringLiteral("p/%1.jpg").arg(i, 2, 10, QChar(u'0'))),
                           "2019:12:31 23:59:58"));
    m_prompt->messageAnswers = {IDNO}; // the files beneath the folder
    m_dlg->OnDropFiles({P("p")});
    m_prompt->messages.clear();
    ASSERT_EQ(List().RowCount(), 40);
    const QStringList before = NewNames();
    // The walked files' times are read first; the user stops the photos as soon as they show.
    m_prompt->onProgress = [this](const QString& status) {
        EXPECT_TRUE(m_dlg->IsWorking());
        return !status.startsWith(S(u"사진"));
    };
    // Choice 3 is the shooting time after the name; stopping must leave every one of the 40
    // proposals as it was.
    Run(ID_INSERT_DATE, Answer{IDOK, S(u"yyyy_"), QString(), 3});
    EXPECT_EQ(NewNames(), before);
    EXPECT_FALSE(m_dlg->IsWorking());
    // Both stages started at 0 of 40, and none went further before the stop.
    EXPECT_EQ(m_prompt->progressTexts, (QStringList{S(u"크기와 시각 읽는 중... 0 / 40"),
                                                    S(u"사진 찍은 시각 읽는 중... 0 / 40")}));
    // After the stop the status line shows the row count again.
    EXPECT_EQ(m_dlg->StatusLine()->text(), S(u"40 개"));
    EXPECT_TRUE(Enabled(ID_INSERT_DATE)) << "the window takes commands again";
}

} // namespace
