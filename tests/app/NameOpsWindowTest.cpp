// SPDX-License-Identifier: GPL-3.0-or-later
#include "MainWindowFixture.h"
#include "support/Text.h"

#include "app/WindowSettings.h"
#include "list/EntryRows.h"
#include "ops/DialogCodes.h"

namespace {

using Answer = ScriptedPrompt::InputAnswer;

// The entries are picked to exercise the operations: a file with a trailing digit, a file with a
// bracketed digit, and a folder whose name contains a dot and two numbers.
class NameOpsWindowTest : public MainWindowTest {
protected:
    // Two files and a folder added as an entry of its own, in this order.
    void AddEntries() {
        m_tree.WriteFile(QStringLiteral("d/abc1.txt"));
        m_tree.WriteFile(QStringLiteral("d/k(9)z.txt"));
        m_tree.MakeFolder(QStringLiteral("d/take7.v2"));
        m_dlg->OnDropFiles({P("d/abc1.txt"), P("d/k(9)z.txt"), P("d/take7.v2")});
        m_prompt->messages.clear(); // the folder question, answered Yes
        // An ASSERT inside this helper returns only from AddEntries, so a test that calls it keeps
        // running after a failure here.
        ASSERT_EQ(NewNames(), m_original);
    }

    QStringList NewNames() {
        QStringList names;
        for (int row = 0; row < List().RowCount(); ++row)
            names << List().Text(row, COL_NEW);
        return names;
    }

    // Queues exactly one answer and then checks it was used; a command that never opened its
    // dialog leaves the answer queued and fails here.
    void Run(int id, const Answer& answer) {
        m_prompt->inputAnswers = {answer};
        EXPECT_TRUE(m_dlg->OnCommand(id));
        EXPECT_TRUE(m_prompt->inputAnswers.empty()) << id << " asked nothing";
    }

    // The starting new names, equal to the current names of the three entries in drop order.
    const QStringList m_original{QStringLiteral("abc1.txt"), QStringLiteral("k(9)z.txt"),
                                 QStringLiteral("take7.v2")};
};

// For each of the four dialog commands, a cancel must leave the names unchanged. The single
// recorded request must carry the expected prompt, labels and choices, with both edit values
// starting empty.
TEST_F(NameOpsWindowTest, DialogsOpenEmptyWithTheirTextsAndCancelChangesNothing) {
    AddEntries();
    struct Expected {
        int id;
        const char16_t* prompt;
        const char16_t* label1;
        const char16_t* label2;
        QStringList choices;
    };
    const Expected dialogs[] = {
        {ID_DELETE_POSITION,
         u"지정위치를 삭제합니다.(첫글자는 1번째)",
         u"번째부터",
         u"번째까지",
         {S(u"앞에서부터 삭제"), S(u"제일 뒤부터 삭제")}},
        {ID_DELETE_ENCLOSED,
         u"지정된 문자로 묶인 부분을 삭제합니다.",
         u":시작문자",
         u":끝문자",
         {}},
        {ID_PAD_DIGITS,
         u"숫자부분의 자리수를 맞춰 0을 붙입니다.",
         u"자리수",
         u"",
         {S(u"제일 뒷번호 맞춤"), S(u"제일 앞번호 맞춤")}},
        {ID_ADD_NUMBERS,
         u"붙일 숫자의 자리수와 시작값, 증가값을 지정합니다.",
         u"자리수",
         u"시작값",
         {S(u"이름뒤에 번호붙임"), S(u"이름앞에 번호붙임"), S(u"폴더별로 뒤 번호붙임"),
          S(u"폴더별로 앞 번호붙임")}},
    };
    for (const Expected& expected : dialogs) {
        EXPECT_TRUE(Enabled(expected.id)) << expected.id;
        // The requests are cleared on each pass, so index 0 is always the request of the command
        // under test.
        m_prompt->inputRequests.clear();
        // The cancel answer carries values "1" and "2", so a cancel that applied them anyway would
        // change the names and fail the check below.
        Run(expected.id, Answer{IDCANCEL, QStringLiteral("1"), QStringLiteral("2"), 0});
        ASSERT_EQ(m_prompt->inputRequests.size(), 1u) << expected.id;
        const ScriptedPrompt::InputRequest& request = m_prompt->inputRequests[0];
        EXPECT_EQ(request.prompt, S(expected.prompt));
        EXPECT_EQ(request.label1, S(expected.label1));
        EXPECT_EQ(request.label2, S(expected.label2));
        EXPECT_EQ(request.choices, expected.choices);
        EXPECT_TRUE(request.value1.isEmpty());
        EXPECT_TRUE(request.value2.isEmpty());
        EXPECT_EQ(NewNames(), m_original) << expected.id;
    }
    EXPECT_TRUE(m_prompt->messages.empty());
}

// Each refused answer must bring exactly one warning with the window's caption and MB_OK |
// MB_ICONWARNING, and must leave every name unchanged. The cases cover a minus sign, a leading
// space, letters, empty fields, a value above 2147483647, a start after its end, a start given
// with choice 1, a single enclosing character, widths of 0 and 256, and a huge numbering width.
TEST_F(NameOpsWindowTest, RefusedParametersShowTheirMessageAndChangeNothing) {
    AddEntries();
    struct Refusal {
        int id;
        Answer answer;
        const char16_t* message;
    };
    const Refusal refusals[] = {
        // A number field takes digits alone; an empty one says what it lacks.
        {ID_DELETE_POSITION,
         {IDOK, S(u"-1"), QString(), 0},
         u"'번째부터' 칸에는 숫자(0-9)만 넣을 수 있습니다: -1"},
        {ID_DELETE_POSITION,
         {IDOK, S(u"1"), S(u"x"), 0},
         u"'번째까지' 칸에는 숫자(0-9)만 넣을 수 있습니다: x"},
        {ID_DELETE_POSITION,
         {IDOK, S(u" 2x"), QString(), 0},
         u"'번째부터' 칸에는 숫자(0-9)만 넣을 수 있습니다:  2x"},
        {ID_PAD_DIGITS,
         {IDOK, S(u"x"), QString(), 0},
         u"'자리수' 칸에는 숫자(0-9)만 넣을 수 있습니다: x"},
        {ID_PAD_DIGITS,
         {IDOK, QString(), QString(), 0},
         u"'자리수' 칸이 비어 있습니다. 숫자를 넣어 주세요."},
        {ID_ADD_NUMBERS,
         {IDOK, S(u"2"), S(u"abc"), 0},
         u"'시작값' 칸에는 숫자(0-9)만 넣을 수 있습니다: abc"},
        {ID_ADD_NUMBERS,
         {IDOK, S(u"2"), QString(), 0},
         u"'시작값' 칸이 비어 있습니다. 숫자를 넣어 주세요."},
        {ID_ADD_NUMBERS,
         {IDOK, S(u"2"), S(u"-5"), 0},
         u"'시작값' 칸에는 숫자(0-9)만 넣을 수 있습니다: -5"},
        {ID_ADD_NUMBERS,
         {IDOK, S(u"1"), S(u"99999999999999999999"), 0},
         u"'시작값' 칸의 숫자가 너무 큽니다 (2147483647 이하): 99999999999999999999"},
        {ID_DELETE_POSITION, {IDOK, S(u"5"), S(u"3"), 0}, u"시작점이 끝점보다 뒤에 있습니다."},
        {ID_DELETE_POSITION,
         {IDOK, S(u"1"), QString(), 1},
         u"맨 뒤에서부터 삭제할때는 '~까지'만 필요합니다."},
        {ID_DELETE_ENCLOSED,
         {IDOK, S(u"("), QString(), 0},
         u"시작/끝 문자가 정확하게 지정되지 않았습니다."},
        {ID_PAD_DIGITS, {IDOK, S(u"0"), QString(), 0}, u"자리수 입력이 잘못되었습니다."},
        {ID_PAD_DIGITS, {IDOK, S(u"256"), QString(), 1}, u"자리수 입력이 잘못되었습니다."},
        {ID_ADD_NUMBERS,
         {IDOK, QString(), S(u"1"), 0},
         u"'자리수' 칸이 비어 있습니다. 숫자를 넣어 주세요."},
        {ID_ADD_NUMBERS, {IDOK, S(u"9999999"), S(u"1"), 2}, u"자리수 입력이 잘못되었습니다."},
    };
    for (const Refusal& refusal : refusals) {
        // Clearing the messages on each pass makes the size check count only this case's messages.
        m_prompt->messages.clear();
        Run(refusal.id, refusal.answer);
        ASSERT_EQ(m_prompt->messages.size(), 1u) << refusal.id;
        EXPECT_EQ(m_prompt->messages[0].text, S(refusal.message));
        EXPECT_EQ(m_prompt->messages[0].caption, m_dlg->Caption());
        EXPECT_EQ(m_prompt->messages[0].style, MB_OK | MB_ICONWARNING);
        EXPECT_EQ(NewNames(), m_original) << refusal.id;
    }

    // Empty position fields are positions not given: both 0 end without a word.
    m_prompt->messages.clear();
    // Both position fields are left empty.
    Run(ID_DELETE_POSITION, Answer{IDOK, QString(), QString(), 0});
    EXPECT_TRUE(m_prompt->messages.empty());
    EXPECT_EQ(NewNames(), m_original);
}

TEST_F(NameOpsWindowTest, DeletionsChangeEveryName) {
    AddEntries();
    // The first field "((" still removes "(9)", giving kz.txt, while abc1.txt, which has no
    // brackets, stays as it is.
    Run(ID_DELETE_ENCLOSED, Answer{IDOK, S(u"(("), S(u")"), 0});
    EXPECT_EQ(NewNames(), (QStringList{S(u"abc1.txt"), S(u"kz.txt"), S(u"take7.v2")}));
    // Deleting from the 2nd character to the end removes the name up to its extension: abc1.txt
    // becomes a.txt and kz.txt becomes k.txt, but the folder take7.v2 becomes "t", so its ".v2" is
    // not kept as an extension.
    Run(ID_DELETE_POSITION, Answer{IDOK, S(u"2"), QString(), 0});
    EXPECT_EQ(NewNames(), (QStringList{S(u"a.txt"), S(u"k.txt"), S(u"t")}));
    // Choice 1 counts from the end: removing the last character turns a.txt into .txt and the
    // folder's "t" into an empty name.
    Run(ID_DELETE_POSITION, Answer{IDOK, QString(), S(u"1"), 1});
    EXPECT_EQ(NewNames(), (QStringList{S(u".txt"), S(u".txt"), QString()}));
    ResetNewNames(List());
    EXPECT_TRUE(m_dlg->OnCommand(ID_DELETE_NAME));
    // Deleting the whole name keeps file extensions and leaves the folder's name empty, the same
    // result as the previous steps.
    EXPECT_EQ(NewNames(), (QStringList{S(u".txt"), S(u".txt"), QString()}));
    EXPECT_TRUE(m_prompt->messages.empty());
    EXPECT_EQ(List().Text(0, COL_CURRENT), S(u"abc1.txt")) << "only proposals change";
}

TEST_F(NameOpsWindowTest, NumberOperationsChangeEveryName) {
    AddEntries();
    // Choice 0 pads only the last number in each name to width 3: abc1 becomes abc001, (9) becomes
    // (009), and take7.v2 becomes take7.v002.
    Run(ID_PAD_DIGITS, Answer{IDOK, S(u"3"), QString(), 0});
    EXPECT_EQ(NewNames(), (QStringList{S(u"abc001.txt"), S(u"k(009)z.txt"), S(u"take7.v002")}));
    EXPECT_TRUE(m_dlg->OnCommand(ID_DIGITS_ONLY));
    // Only the digits and the file extension remain; the folder keeps all its digits, 7 and 002,
    // giving 7002.
    EXPECT_EQ(NewNames(), (QStringList{S(u"001.txt"), S(u"009.txt"), S(u"7002")}));
    // Width 2, start 9, choice 1 put 09, 10 and 11 in front of the three names.
    Run(ID_ADD_NUMBERS, Answer{IDOK, S(u"2"), S(u"9"), 1});
    EXPECT_EQ(NewNames(), (QStringList{S(u"09001.txt"), S(u"10009.txt"), S(u"117002")}));
    // All rows share one target folder: per-folder numbering runs straight through.
    ResetNewNames(List());
    // Width 1 and start 0 append 0, 1 and 2: abc1 gets 0 and becomes abc10, and the folder
    // take7.v2 becomes take7.v22.
    Run(ID_ADD_NUMBERS, Answer{IDOK, S(u"1"), S(u"0"), 2});
    EXPECT_EQ(NewNames(), (QStringList{S(u"abc10.txt"), S(u"k(9)z1.txt"), S(u"take7.v22")}));
    EXPECT_TRUE(m_prompt->messages.empty());
}

TEST_F(NameOpsWindowTest, NumberingAsksForAStepAndRefusesZero) {
    AddEntries();
    // The fifth answer field sets the step to 5: width 2 from 0 gives 00, 05 and 10, appended with
    // choice 0.
    Run(ID_ADD_NUMBERS, Answer{IDOK, S(u"2"), S(u"0"), 0, S(u"5")});
    EXPECT_EQ(NewNames(), (QStringList{S(u"abc100.txt"), S(u"k(9)z05.txt"), S(u"take7.v210")}));
    ASSERT_FALSE(m_prompt->inputRequests.empty());
    EXPECT_EQ(m_prompt->inputRequests.back().label3, S(u"증가값"));
    // The third field is labelled as the step and starts at 1, which the earlier numbering runs
    // relied on when no step was given.
    EXPECT_EQ(m_prompt->inputRequests.back().value3, S(u"1")) << "the step starts at 1";
    EXPECT_TRUE(m_prompt->messages.empty());

    // The names are reset so each refusal can be compared with the original names.
    ResetNewNames(List());
    const std::pair<const char16_t*, const char16_t*> refusals[] = {
        {u"0", u"증가값은 1 이상이어야 합니다."},
        {u"-2", u"'증가값' 칸에는 숫자(0-9)만 넣을 수 있습니다: -2"},
        {u"", u"'증가값' 칸이 비어 있습니다. 숫자를 넣어 주세요."},
    };
    // Each bad step, whether zero, negative or empty, brings its own message and leaves the names
    // unchanged.
    for (const auto& [step, message] : refusals) {
        m_prompt->messages.clear();
        Run(ID_ADD_NUMBERS, Answer{IDOK, S(u"2"), S(u"1"), 0, S(step)});
        ASSERT_EQ(m_prompt->messages.size(), 1u);
        EXPECT_EQ(m_prompt->messages[0].text, S(message));
        EXPECT_EQ(NewNames(), m_original);
    }
}

// All three rows propose x.txt while d/x.txt exists on disk, so no row may keep x.txt. The files
// get (2) and (3) before the extension, while the folder gets (2) after its whole name. The
// command runs without any dialog or message.
TEST_F(NameOpsWindowTest, FixConflictsNumbersTakenTargetsWithoutAsking) {
    EXPECT_FALSE(Enabled(ID_FIX_CONFLICTS)) << "nothing to fix without rows";
    AddEntries();
    m_tree.WriteFile(QStringLiteral("d/x.txt")); // on disk, left in place by the pass
    EXPECT_TRUE(Enabled(ID_FIX_CONFLICTS));
    for (int row = 0; row < List().RowCount(); ++row)
        List().SetText(row, COL_NEW, S(u"x.txt"));
    EXPECT_TRUE(m_dlg->OnCommand(ID_FIX_CONFLICTS));
    EXPECT_EQ(NewNames(), (QStringList{S(u"x (2).txt"), S(u"x (3).txt"), S(u"x.txt (2)")}));
    EXPECT_TRUE(m_prompt->inputRequests.empty());
    EXPECT_TRUE(m_prompt->messages.empty());
    EXPECT_EQ(m_dlg->Action(ID_FIX_CONFLICTS)->text(), S(u"충돌 자동 해결"));
}

// The hidden-files switch starts on and is turned off here. With it off, the dropped folder gives
// only a.txt, skipping the dot-file and the file inside the dot-folder. The setting is read back
// through WindowSettings, which here lives under the fixture's temporary config home.
TEST_F(NameOpsWindowTest, HiddenFilesSwitchDecidesWhatFoldersGiveAndIsKept) {
    m_tree.WriteFile(QStringLiteral("h/a.txt"));
    m_tree.WriteFile(QStringLiteral("h/.b"));
    m_tree.WriteFile(QStringLiteral("h/.c/d.txt"));
    QAction* action = m_dlg->Action(ID_INCLUDE_HIDDEN);
    EXPECT_EQ(action->text(), S(u"숨김 파일 포함"));
    EXPECT_TRUE(action->isCheckable());
    EXPECT_TRUE(action->isChecked()) << "on until switched off";
    EXPECT_TRUE(m_dlg->OnCommand(ID_INCLUDE_HIDDEN));
    EXPECT_FALSE(action->isChecked());
    EXPECT_FALSE(m_dlg->IncludesHiddenFiles());
    m_prompt->messageAnswers = {IDNO}; // the folder question: its files
    m_dlg->OnDropFiles({P("h")});
    ASSERT_EQ(List().RowCount(), 1);
    EXPECT_EQ(List().ItemData(0)->path, P("h/a.txt"));
    // The next window starts with the switch as it was left.
    EXPECT_FALSE(WindowSettings().IncludeHidden());
}

TEST_F(NameOpsWindowTest, NormalizationAndAsciiAskThenRewriteEveryName) {
    m_tree.WriteFile(QStringLiteral("u/a"));
    m_tree.WriteFile(QStringLiteral("u/b"));
    m_dlg->OnDropFiles({P("u/a"), P("u/b")});
    // The name is written in decomposed jamo; choice 0 must compose it into the two syllables
    // expected below.
    List().SetText(0, COL_NEW, S(u"\u1109\u1161\u110c\u1175\u11ab.jpg")); // from a Mac
    List().SetText(1, COL_NEW, S(u"Crème \U0001F600.txt"));
    Run(ID_NORMALIZE_NAMES, Answer{IDOK, QString(), QString(), 0});
    ASSERT_EQ(m_prompt->inputRequests.size(), 1u);
    EXPECT_EQ(m_prompt->inputRequests[0].prompt, S(u"이름을 유니코드 정규화 형식으로 바꿉니다."));
    EXPECT_EQ(m_prompt->inputRequests[0].choices.size(), 4);
    EXPECT_TRUE(m_prompt->inputRequests[0].choices[0].startsWith(S(u"NFC")));
    EXPECT_EQ(List().Text(0, COL_NEW), S(u"사진.jpg"));

    // "/" is refused with a message, and the name normalized above stays as it was.
    Run(ID_ASCII_NAMES, Answer{IDOK, S(u"/"), QString(), 0});
    ASSERT_EQ(m_prompt->messages.size(), 1u);
    EXPECT_EQ(m_prompt->messages[0].text,
              S(u"대신 넣을 문자는 '/'가 아닌 ASCII 문자 하나이거나 비어 있어야 합니다."));
    EXPECT_EQ(List().Text(0, COL_NEW), S(u"사진.jpg"));
    Run(ID_ASCII_NAMES, Answer{IDOK, S(u"-"), QString(), 0});
    EXPECT_EQ(m_prompt->inputRequests.back().value1, S(u"_")) << "the field starts with _";
    EXPECT_EQ(m_prompt->inputRequests.back().label1, S(u"대신 넣을 문자"));
    // With "-" as the replacement, the Korean name is romanized, the accent on è is dropped, and
    // the emoji becomes "-".
    EXPECT_EQ(NewNames(), (QStringList{S(u"sajin.jpg"), S(u"Creme -.txt")}));
}

// With an empty list both delete dialogs still open and check their fields: 5 before 3 is refused
// with a message, while the valid brackets bring none.
TEST_F(NameOpsWindowTest, EmptyListStillAsksAndChecks) {
    m_prompt->inputAnswers = {Answer{IDOK, S(u"5"), S(u"3"), 0}, Answer{IDOK, S(u"("), S(u")"), 0}};
    m_dlg->DeleteByPosition();
    m_dlg->DeleteEnclosed();
    EXPECT_EQ(m_prompt->inputRequests.size(), 2u);
    ASSERT_EQ(m_prompt->messages.size(), 1u);
    EXPECT_EQ(m_prompt->messages[0].text, S(u"시작점이 끝점보다 뒤에 있습니다."));
    EXPECT_EQ(List().RowCount(), 0);
}

} // namespace
