// SPDX-License-Identifier: GPL-3.0-or-later
#include "ops/NumberOps.h"
#include "list/Columns.h"
#include "list/EntryRows.h"
#include "list/FileList.h"
#include "ops/OperationTexts.h"
#include "support/Text.h"

#include "support/ListFixture.h"
#include <QSignalSpy>
#include <climits>
#include <vector>

#include <gtest/gtest.h>

namespace {

// One row of the table: a name, the folder flag and the expected result.
struct DigitsCase {
    const char16_t* name;
    int isDirectory;
    const char16_t* expected;
};

class StripNonDigitsTest : public ::testing::TestWithParam<DigitsCase> {};

// Only ASCII 0 to 9 of the stem are kept; the extension stays whole. A folder is all stem, so
// "v1.2" gives "12". Full-width digits and other characters go, leaving "2.txt". A subfolder part
// such as "s1/" is kept untouched.
TEST_P(StripNonDigitsTest, KeepsAsciiDigitsOfTheStem) {
    const DigitsCase& c = GetParam();
    EXPECT_EQ(StripNonDigits(S(c.name), c.isDirectory), S(c.expected));
}

INSTANTIATE_TEST_SUITE_P(
    Cases, StripNonDigitsTest,
    ::testing::Values(DigitsCase{u"a1b22c.txt", 0, u"122.txt"}, DigitsCase{u"abc.txt", 0, u".txt"},
                      DigitsCase{u"disc 2", 1, u"2"}, DigitsCase{u"abc", 1, u""},
                      DigitsCase{u"3.14 pie.jpg", 0, u"314.jpg"}, DigitsCase{u"v1.2", 1, u"12"},
                      DigitsCase{u"ａ１2\U0001F600.txt", 0, u"2.txt"}, // full-width is no digit
                      DigitsCase{u"s1/a1b.txt", 0, u"s1/1.txt"}));

// One row of the table: a name, the folder flag, the width, the run to pad and the expected
// result.
struct PadCase {
    const char16_t* name;
    int isDirectory;
    int width;
    // Either alias below; -1 behaves as the first run, as the "typed choice" row shows.
    int which;
    const char16_t* expected;
};

class PadDigitRunTest : public ::testing::TestWithParam<PadCase> {};

// Zeros go in front of one run of ASCII digits in the stem, chosen by which, up to width; a longer
// run is never cut ("123" at width 2 stays). For the file "take1.2" the ".2" is the extension, so
// the last run is "1" and gives "take01.2". As a folder the whole name is stem, so the last run is
// "2" and gives "take1.02".
TEST_P(PadDigitRunTest, Pads) {
    const PadCase& c = GetParam();
    EXPECT_EQ(PadDigitRun(S(c.name), c.isDirectory, c.width, c.which), S(c.expected));
}

// Short aliases for the two pad choices used in the table.
constexpr int kLast = PAD_LAST_NUMBER;
constexpr int kFirst = PAD_FIRST_NUMBER;

INSTANTIATE_TEST_SUITE_P(
    Cases, PadDigitRunTest,
    ::testing::Values(PadCase{u"img7.jpg", 0, 3, kLast, u"img007.jpg"},
                      PadCase{u"img7.jpg", 0, 3, kFirst, u"img007.jpg"},
                      PadCase{u"v2_img7.jpg", 0, 3, kLast, u"v2_img007.jpg"},
                      PadCase{u"v2_img7.jpg", 0, 3, kFirst, u"v002_img7.jpg"},
                      PadCase{u"v2_img7.jpg", 0, 3, -1, u"v002_img7.jpg"}, // typed choice
                      PadCase{u"photo12", 0, 4, kFirst, u"photo0012"},
                      PadCase{u"12photo", 0, 4, kLast, u"0012photo"},
                      PadCase{u"42.txt", 0, 4, kFirst, u"0042.txt"},
                      PadCase{u"42.txt", 0, 4, kLast, u"0042.txt"},
                      PadCase{u"track.mp3", 0, 4, kLast, u"track.mp3"},
                      PadCase{u"123.txt", 0, 2, kLast, u"123.txt"}, // never cut
                      PadCase{u"take1.2", 1, 2, kLast, u"take1.02"},
                      PadCase{u"take1.2", 0, 2, kLast, u"take01.2"}, PadCase{u"", 0, 2, kLast, u""},
                      PadCase{u"d7/x1.txt", 0, 2, kFirst, u"d7/x01.txt"}));

// At the widest width, "7" grows to kMaxNumberWidth digits, and with ".txt" the name is
// kMaxNumberWidth + 4 long.
TEST(PadDigitRunTest, WidestWidthFillsTheName) {
    const QString padded = PadDigitRun(QStringLiteral("7.txt"), 0, kMaxNumberWidth, kLast);
    EXPECT_EQ(padded.size(), kMaxNumberWidth + 4);
    EXPECT_TRUE(padded.startsWith(QStringLiteral("0000")));
    EXPECT_TRUE(padded.endsWith(QStringLiteral("07.txt")));
}

// FormatCounter takes a 64-bit value and pads it with zeros up to the width without cutting, so
// 100 at width 2 stays "100" and INT_MAX + 1 prints in full.
TEST(FormatCounterTest, ZerosUpToTheWidth) {
    EXPECT_EQ(FormatCounter(1, 3), QStringLiteral("001"));
    EXPECT_EQ(FormatCounter(0, 2), QStringLiteral("00"));
    EXPECT_EQ(FormatCounter(100, 2), QStringLiteral("100"));
    EXPECT_EQ(FormatCounter(qint64(INT_MAX) + 1, 1), QStringLiteral("2147483648"));
}

// BEHIND and FOLDER_BEHIND put the number right after the stem, FRONT and FOLDER_FRONT right
// before it. An unknown placement (-1) goes in front. A folder "my.dir" is all stem, so the number
// ends the name. The subfolder part "s.1/" stays ahead of a front number.
TEST(PlaceNumberTest, BehindOrInFrontOfTheStem) {
    const QString n = QStringLiteral("01");
    EXPECT_EQ(PlaceNumber(QStringLiteral("a.txt"), 0, n, NUMBER_BEHIND), QStringLiteral("a01.txt"));
    EXPECT_EQ(PlaceNumber(QStringLiteral("a.txt"), 0, n, NUMBER_FOLDER_BEHIND),
              QStringLiteral("a01.txt"));
    EXPECT_EQ(PlaceNumber(QStringLiteral("a.txt"), 0, n, NUMBER_FRONT), QStringLiteral("01a.txt"));
    EXPECT_EQ(PlaceNumber(QStringLiteral("a.txt"), 0, n, NUMBER_FOLDER_FRONT),
              QStringLiteral("01a.txt"));
    EXPECT_EQ(PlaceNumber(QStringLiteral("a.txt"), 0, n, -1), QStringLiteral("01a.txt"));
    EXPECT_EQ(PlaceNumber(QStringLiteral("my.dir"), 1, n, NUMBER_BEHIND),
              QStringLiteral("my.dir01"));
    EXPECT_EQ(PlaceNumber(QStringLiteral("s.1/a.txt"), 0, n, NUMBER_FRONT),
              QStringLiteral("s.1/01a.txt"));
}

// No rows are set up here; each test adds its own.
class NumberListTest : public ListFixture {
protected:
};

// Both pad and number refuse any width outside 1 to kMaxNumberWidth with the same message, change
// no row and send no signal, and INT_MIN and INT_MAX included. At the widest width, "a1.txt"
// becomes "a", kMaxNumberWidth digits and ".txt": kMaxNumberWidth + 5.
TEST_F(NumberListTest, WidthOutsideOneTo255IsRefused) {
    Add(QStringLiteral("/d/a1.txt"));
    for (int width : {0, -1, INT_MIN, kMaxNumberWidth + 1, INT_MAX}) {
        QSignalSpy changes(&m_list, &QAbstractItemModel::dataChanged);
        for (const NameOpResult& result :
             {PadDigitRunsInNames(m_list, width, kLast), AddNumbersToNames(m_list, width, 1, 0)}) {
            EXPECT_EQ(result.message, S(u"자리수 입력이 잘못되었습니다.")) << width;
            EXPECT_EQ(result.changed, 0);
        }
        EXPECT_EQ(changes.size(), 0);
        EXPECT_EQ(NewNames(), QStringList{QStringLiteral("a1.txt")});
    }
    EXPECT_FALSE(PadDigitRunsInNames(m_list, kMaxNumberWidth, kLast).IsRefused());
    EXPECT_EQ(m_list.Text(0, COL_NEW).size(), kMaxNumberWidth + 5);
}

// Numbers follow row order from the start with a step of 1 and are written in one signal. The
// second pass works on the already numbered proposals: 99, 100, 101 at width 2, where 100 and 101
// outgrow the width.
TEST_F(NumberListTest, NumbersFollowTheRowsInOneBatch) {
    Add(QStringLiteral("/d/a.txt"));
    Add(QStringLiteral("/d/b.txt"));
    Add(QStringLiteral("/d/my.dir"), 1);
    QSignalSpy changes(&m_list, &QAbstractItemModel::dataChanged);
    EXPECT_EQ(AddNumbersToNames(m_list, 3, 1, NUMBER_BEHIND).changed, 3);
    EXPECT_EQ(changes.size(), 1);
    EXPECT_EQ(NewNames(), (QStringList{QStringLiteral("a001.txt"), QStringLiteral("b002.txt"),
                                       QStringLiteral("my.dir003")}));
    EXPECT_EQ(AddNumbersToNames(m_list, 2, 99, NUMBER_FRONT).changed, 3);
    EXPECT_EQ(NewNames(), (QStringList{QStringLiteral("99a001.txt"), QStringLiteral("100b002.txt"),
                                       QStringLiteral("101my.dir003")}));
}

// Sixteen rows, eight name shapes each as file and as folder, including a trailing slash and the
// empty name. Each result must equal PlaceNumber on the prior proposal with counter 8 + row, for
// both placements.
TEST_F(NumberListTest, NumberedNamesMatchTheNumberPlacedInTheStem) {
    // Each proposed name shape, file and folder, numbered in both places, must come out as the
    // number placed into the split name would.
    const QStringList names{QStringLiteral("a.txt"),     QStringLiteral(".bashrc"),
                            QStringLiteral("s.1/a.txt"), QStringLiteral("noext"),
                            QStringLiteral("a.b.c"),     QStringLiteral("s/t/"),
                            QStringLiteral("s.d/x"),     QString()};
    for (int isDirectory : {0, 1})
        for (const QString& name : names) {
            Add(QStringLiteral("/d/row"), isDirectory);
            m_list.SetText(m_list.RowCount() - 1, COL_NEW, name);
        }
    for (int placement : {NUMBER_BEHIND, NUMBER_FRONT}) {
        std::vector<QString> before;
        for (int row = 0; row < m_list.RowCount(); ++row)
            before.push_back(m_list.Text(row, COL_NEW));
        AddNumbersToNames(m_list, 3, 8, placement);
        for (int row = 0; row < m_list.RowCount(); ++row) {
            const int isDirectory = m_list.ItemData(row)->isDirectory;
            const QString& old = before[static_cast<size_t>(row)];
            EXPECT_EQ(m_list.Text(row, COL_NEW),
                      PlaceNumber(old, isDirectory, FormatCounter(8 + row, 3), placement))
                << old.toStdString() << " directory " << isDirectory;
        }
    }
}

// Row i gets start + i * step. Start 0, step 5, width 3 gives 000, 005, 010 and 015, so "1.txt"
// becomes "1000.txt". ".hidden" has no extension and takes the number at its end; "사진.tar.gz"
// takes it before ".gz". With FOLDER_FRONT the count restarts in "/d/b", giving 001 and 011 in
// each folder. INT_MAX steps give 2147483647 up to 8589934588, with no wrap.
TEST_F(NumberListTest, StepIsAddedForEachRowAndRestartsWithTheFolder) {
    Add(QStringLiteral("/d/a/1.txt"));
    Add(QStringLiteral("/d/a/2.txt"));
    Add(QStringLiteral("/d/b/.hidden"));
    Add(QStringLiteral("/d/b/사진.tar.gz"));
    struct Case {
        int start;
        int step;
        int placement;
        QStringList expected;
    };
    const Case cases[] = {
        {0,
         5,
         NUMBER_BEHIND,
         {S(u"1000.txt"), S(u"2005.txt"), S(u".hidden010"), S(u"사진.tar015.gz")}},
        {1,
         10,
         NUMBER_FOLDER_FRONT,
         {S(u"0011.txt"), S(u"0112.txt"), S(u"001.hidden"), S(u"011사진.tar.gz")}},
        {9,
         1,
         NUMBER_FRONT,
         {S(u"0091.txt"), S(u"0102.txt"), S(u"011.hidden"), S(u"012사진.tar.gz")}},
        // A step past the largest int still counts in 64 bits.
        {INT_MAX,
         INT_MAX,
         NUMBER_BEHIND,
         {S(u"12147483647.txt"), S(u"24294967294.txt"), S(u".hidden6442450941"),
          S(u"사진.tar8589934588.gz")}},
    };
    for (const Case& c : cases) {
        ResetNewNames(m_list);
        EXPECT_FALSE(AddNumbersToNames(m_list, 3, c.start, c.placement, c.step).IsRefused());
        EXPECT_EQ(NewNames(), c.expected) << c.start << " step " << c.step;
    }
    // A step of zero or below would give every row the same number: refused, names kept.
    for (int step : {0, -1, INT_MIN}) {
        ResetNewNames(m_list);
        const NameOpResult refused = AddNumbersToNames(m_list, 3, 1, NUMBER_BEHIND, step);
        EXPECT_EQ(refused.message, S(u"증가값은 1 이상이어야 합니다.")) << step;
        EXPECT_EQ(refused.changed, 0);
        EXPECT_EQ(NewNames(),
                  (QStringList{S(u"1.txt"), S(u"2.txt"), S(u".hidden"), S(u"사진.tar.gz")}));
    }
}

// Any start of zero or less counts from 0, so 0, -5 and INT_MIN all give 000 and 001.
TEST_F(NumberListTest, StartBelowOneCountsFromZero) {
    Add(QStringLiteral("/d/a.txt"));
    Add(QStringLiteral("/d/b.txt"));
    for (int start : {0, -5, INT_MIN}) {
        ResetNewNames(m_list);
        AddNumbersToNames(m_list, 3, start, NUMBER_FRONT);
        EXPECT_EQ(NewNames(), (QStringList{QStringLiteral("000a.txt"), QStringLiteral("001b.txt")}))
            << start;
    }
}

// Width 1 starting at INT_MAX - 1: the third row gets 2147483648, so the counter does not wrap.
TEST_F(NumberListTest, CounterGoesPastTheLargestInt) {
    for (int i = 0; i < 3; ++i)
        Add(QStringLiteral("/d/f%1").arg(i));
    AddNumbersToNames(m_list, 1, INT_MAX - 1, NUMBER_BEHIND);
    EXPECT_EQ(NewNames(),
              (QStringList{QStringLiteral("f02147483646"), QStringLiteral("f12147483647"),
                           QStringLiteral("f22147483648")}));
}

// The folder choices restart the count whenever a row's target folder differs byte for byte from
// the row before, not on a folder's first showing. "/d/A" returns after "/d/B" and starts over at
// 7. Only the two "/d/ä" rows in a row go on to 8, or to 1 when counting from 0. Placement -1
// ignores folders and counts 0 to 6 straight.
TEST_F(NumberListTest, FolderNumberingRestartsAtEachRunOfATargetFolder) {
    // Folders are the same only byte for byte: "/d/A" and "/d/a" are two, as are "/d/Ä" and
    // "/d/ä"; the run of "/d/ä" counts on.
    Add(QStringLiteral("/d/A/1.txt"));
    Add(QStringLiteral("/d/a/2.txt"));
    Add(QStringLiteral("/d/B/3.txt"));
    Add(QStringLiteral("/d/A/4.txt"));
    Add(QStringLiteral("/d/\u00c4/5.txt"));
    Add(QStringLiteral("/d/\u00e4/6.txt"));
    Add(QStringLiteral("/d/\u00e4/7.txt"));
    AddNumbersToNames(m_list, 1, 7, NUMBER_FOLDER_BEHIND);
    EXPECT_EQ(NewNames(), (QStringList{QStringLiteral("17.txt"), QStringLiteral("27.txt"),
                                       QStringLiteral("37.txt"), QStringLiteral("47.txt"),
                                       QStringLiteral("57.txt"), QStringLiteral("67.txt"),
                                       QStringLiteral("78.txt")}));
    ResetNewNames(m_list);
    AddNumbersToNames(m_list, 1, 0, NUMBER_FOLDER_FRONT);
    EXPECT_EQ(NewNames(), (QStringList{QStringLiteral("01.txt"), QStringLiteral("02.txt"),
                                       QStringLiteral("03.txt"), QStringLiteral("04.txt"),
                                       QStringLiteral("05.txt"), QStringLiteral("06.txt"),
                                       QStringLiteral("17.txt")}));
    // Without the folder choices the count runs straight through.
    ResetNewNames(m_list);
    AddNumbersToNames(m_list, 1, 0, -1);
    EXPECT_EQ(NewNames(), (QStringList{QStringLiteral("01.txt"), QStringLiteral("12.txt"),
                                       QStringLiteral("23.txt"), QStringLiteral("34.txt"),
                                       QStringLiteral("45.txt"), QStringLiteral("56.txt"),
                                       QStringLiteral("67.txt")}));
}

// Stripping counts all three rows, even "abc", which becomes empty. Padding the first run to 3
// changes only "2": "122" is already wide enough and the empty name has no digits. Each pass sends
// one signal.
TEST_F(NumberListTest, DigitsAndPaddingRewriteEveryRow) {
    Add(QStringLiteral("/d/a1b22c.txt"));
    Add(QStringLiteral("/d/disc 2"), 1);
    Add(QStringLiteral("/d/abc"), 1);
    QSignalSpy changes(&m_list, &QAbstractItemModel::dataChanged);
    EXPECT_EQ(StripNonDigitsInNames(m_list).changed, 3);
    EXPECT_EQ(NewNames(), (QStringList{QStringLiteral("122.txt"), QStringLiteral("2"), QString()}));
    EXPECT_EQ(PadDigitRunsInNames(m_list, 3, kFirst).changed, 1);
    EXPECT_EQ(NewNames(),
              (QStringList{QStringLiteral("122.txt"), QStringLiteral("002"), QString()}));
    EXPECT_EQ(changes.size(), 2) << "one change signal per pass";
}

// The dialog prompts, labels and choice lists are compared word for word, so any change of wording
// must be made here too. The pad dialog has no second label.
TEST(NumberTextsTest, DialogTexts) {
    const InputTexts pad = PadDigitsInput();
    EXPECT_EQ(pad.prompt, S(u"숫자부분의 자리수를 맞춰 0을 붙입니다."));
    EXPECT_EQ(pad.label1, S(u"자리수"));
    EXPECT_TRUE(pad.label2.isEmpty());
    EXPECT_EQ(PadDigitsChoices(), (QStringList{S(u"제일 뒷번호 맞춤"), S(u"제일 앞번호 맞춤")}));
    const InputTexts number = AddNumbersInput();
    EXPECT_EQ(number.prompt, S(u"붙일 숫자의 자리수와 시작값, 증가값을 지정합니다."));
    EXPECT_EQ(number.label1, S(u"자리수"));
    EXPECT_EQ(number.label2, S(u"시작값"));
    EXPECT_EQ(AddNumbersChoices(),
              (QStringList{S(u"이름뒤에 번호붙임"), S(u"이름앞에 번호붙임"),
                           S(u"폴더별로 뒤 번호붙임"), S(u"폴더별로 앞 번호붙임")}));
}

} // namespace
