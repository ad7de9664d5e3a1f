// SPDX-License-Identifier: GPL-3.0-or-later
#include "ops/Deletions.h"
#include "list/Columns.h"
#include "list/EntryRows.h"
#include "list/FileList.h"
#include "ops/OperationTexts.h"
#include "support/Text.h"

#include "support/ListFixture.h"
#include <QSignalSpy>
#include <climits>

#include <gtest/gtest.h>

namespace {

// start and end are positions counting from 1 within the stem. mode picks front or end counting,
// and what labels the case in failure output.
struct PositionCase {
    const char* what;
    const char16_t* name;
    int isDirectory;
    int start;
    int end;
    int mode;
    const char16_t* expected;
};

class RemovePositionsTest : public ::testing::TestWithParam<PositionCase> {};

TEST_P(RemovePositionsTest, Removes) {
    const PositionCase& c = GetParam();
    EXPECT_EQ(RemovePositions(S(c.name), c.isDirectory, c.start, c.end, c.mode), S(c.expected))
        << c.what;
}

// Short names so the case table fits on its lines.
constexpr int kFront = DELETE_FROM_FRONT;
constexpr int kEnd = DELETE_FROM_END;

// In front mode, 0 as start means from the first unit and 0 as end means to the last. An end past
// the stem is clamped, and a start past it removes nothing. Example: "abcdef.txt", 2 to 4, removes
// b, c, d to give "aef.txt". In end mode only end counts, as units from the stem's end, so
// "abcdef.txt" with end 2 gives "abcd.txt". A negative start or mode -1 removes nothing, and
// INT_MAX must not overflow. In "a😀b.txt" the units are a(1), pair(2,3) and b(4), so a range
// touching 2 or 3 takes the whole pair.
INSTANTIATE_TEST_SUITE_P(
    Cases, RemovePositionsTest,
    ::testing::Values(
        PositionCase{"range", u"abcdef.txt", 0, 2, 4, kFront, u"aef.txt"},
        PositionCase{"no end: to the last", u"abcdef.txt", 0, 3, 0, kFront, u"ab.txt"},
        PositionCase{"no start: from the first", u"abcdef.txt", 0, 0, 2, kFront, u"cdef.txt"},
        PositionCase{"end beyond the stem", u"abc.txt", 0, 2, 10, kFront, u"a.txt"},
        PositionCase{"start beyond the stem", u"abc.txt", 0, 10, 0, kFront, u"abc.txt"},
        PositionCase{"start one past the stem", u"abc.txt", 0, 4, 4, kFront, u"abc.txt"},
        PositionCase{"last position", u"abcd.txt", 0, 4, 4, kFront, u"abc.txt"},
        PositionCase{"end equal to the length", u"abcd.txt", 0, 2, 4, kFront, u"a.txt"},
        PositionCase{"whole stem", u"abc.txt", 0, 1, 3, kFront, u".txt"},
        PositionCase{"from the end", u"abcdef.txt", 0, 0, 2, kEnd, u"abcd.txt"},
        PositionCase{"from the end, beyond", u"abc.txt", 0, 0, 10, kEnd, u".txt"},
        PositionCase{"stem of a double extension", u"archive.tar.gz", 0, 0, 4, kEnd, u"archive.gz"},
        PositionCase{"a folder's name is its stem", u"my.folder", 1, 1, 3, kFront, u"folder"},
        PositionCase{"no dot", u"README", 0, 1, 2, kFront, u"ADME"},
        PositionCase{"a leading dot is in the stem", u".profile", 0, 2, 3, kFront, u".ofile"},
        PositionCase{"empty name", u"", 0, 1, 2, kFront, u""},
        PositionCase{"Korean counts code units", u"가나다라.txt", 0, 2, 3, kFront, u"가라.txt"},
        PositionCase{"typed choice: nothing", u"abcdef.txt", 0, 1, 2, -1, u"abcdef.txt"},
        PositionCase{"negative start: nothing", u"abcdef.txt", 0, -1, 2, kFront, u"abcdef.txt"},
        PositionCase{"largest numbers", u"abc.txt", 0, INT_MAX, INT_MAX, kFront, u"abc.txt"},
        PositionCase{"largest end", u"abc.txt", 0, 2, INT_MAX, kFront, u"a.txt"},
        PositionCase{"largest end from the end", u"abc.txt", 0, 0, INT_MAX, kEnd, u".txt"},
        // The subfolder a proposed name sends its entry to is not part of the stem.
        PositionCase{"subfolder kept", u"sub.d/abcdef.txt", 0, 1, 2, kFront, u"sub.d/cdef.txt"},
        PositionCase{"subfolder kept from the end", u"a/b/abc", 0, 0, 10, kEnd, u"a/b/"},
        // Half a surrogate pair cannot be written to disk: the whole character goes.
        PositionCase{"pair at the end of the range", u"a\U0001F600b.txt", 0, 1, 2, kFront,
                     u"b.txt"},
        PositionCase{"pair at the start of the range", u"a\U0001F600b.txt", 0, 3, 3, kFront,
                     u"ab.txt"},
        PositionCase{"pair at the end of the stem", u"ab\U0001F600.txt", 0, 0, 1, kEnd,
                     u"ab.txt"}));

// A name, the folder flag, the start and end characters, and the name expected afterwards.
struct EnclosedCase {
    const char16_t* name;
    int isDirectory;
    const char16_t* startChar;
    const char16_t* endChar;
    const char16_t* expected;
};

class RemoveEnclosedSpanTest : public ::testing::TestWithParam<EnclosedCase> {};

TEST_P(RemoveEnclosedSpanTest, Removes) {
    const EnclosedCase& c = GetParam();
    EXPECT_EQ(RemoveEnclosedSpan(S(c.name), c.isDirectory, S(c.startChar), S(c.endChar)),
              S(c.expected));
}

// The first start character and the first end character after it, both inside the stem, are
// removed with what lies between. Only the first such span goes, with no nesting: in "a(b(c)d)e"
// the first '(' pairs with the first ')', giving "ad)e". An unmatched or out-of-stem end changes
// nothing, but a folder's whole name is its stem. With "_" for both ends, "x_y_z_w" loses "_y_".
// Matching is case-sensitive, and a subfolder prefix is never searched.
INSTANTIATE_TEST_SUITE_P(
    Cases, RemoveEnclosedSpanTest,
    ::testing::Values(EnclosedCase{u"a(b)c(d).txt", 0, u"(", u")", u"ac(d).txt"}, // first only
                      EnclosedCase{u"a(b(c)d)e.txt", 0, u"(", u")", u"ad)e.txt"}, // no nesting
                      EnclosedCase{u"a(bc.txt", 0, u"(", u")", u"a(bc.txt"},
                      EnclosedCase{u"a)b(c.txt", 0, u"(", u")", u"a)b(c.txt"},
                      EnclosedCase{u"ab(.txt", 0, u"(", u")", u"ab(.txt"}, // start is last
                      EnclosedCase{u"a(b.c)d", 0, u"(", u")", u"a(b.c)d"}, // ')' in extension
                      EnclosedCase{u"a(b.c)d", 1, u"(", u")", u"ad"},
                      EnclosedCase{u"x_y_z_w.txt", 0, u"_", u"_", u"xz_w.txt"},
                      EnclosedCase{u"()x.txt", 0, u"(", u")", u"x.txt"},
                      EnclosedCase{u"A[b]a.txt", 0, u"a", u"a", u"A[b]a.txt"}, // case matters
                      EnclosedCase{u"sub(1)/a(b)c.txt", 0, u"(", u")", u"sub(1)/ac.txt"},
                      EnclosedCase{u"a\U0001F600b\U0001F601c.txt", 0, u"\U0001F600", u"\U0001F601",
                                   u"ac.txt"}));

// A surrogate pair counts as one character, and empty text gives empty text.
TEST(FirstCharacterTest, TakesOneWholeCharacter) {
    EXPECT_EQ(FirstCharacter(S(u"[[")), S(u"["));
    EXPECT_EQ(FirstCharacter(S(u"\U0001F600x")), S(u"\U0001F600"));
    EXPECT_EQ(FirstCharacter(S(u"가나")), S(u"가"));
    EXPECT_EQ(FirstCharacter(QString()), QString());
}

struct StemCase {
    const char16_t* name;
    int isDirectory;
    const char16_t* expected;
};

class RemoveStemTest : public ::testing::TestWithParam<StemCase> {};

TEST_P(RemoveStemTest, KeepsTheExtension) {
    const StemCase& c = GetParam();
    EXPECT_EQ(RemoveStem(S(c.name), c.isDirectory), S(c.expected));
}

// Only the extension and any subfolder prefix survive, so a folder or a name without a dot keeps
// nothing but its prefix.
INSTANTIATE_TEST_SUITE_P(Cases, RemoveStemTest,
                         ::testing::Values(StemCase{u"photo.jpg", 0, u".jpg"},
                                           StemCase{u"archive.tar.gz", 0, u".gz"},
                                           StemCase{u"README", 0, u""},
                                           StemCase{u"Album.2020", 1, u""},
                                           StemCase{u"sub/photo.jpg", 0, u"sub/.jpg"},
                                           StemCase{u"a.b/README", 0, u"a.b/"}));

// A plain file, a folder whose dot is part of its stem, and a dotless name holding a bracket span.
class DeletionListTest : public ListFixture {
protected:
    void SetUp() override {
        Add(QStringLiteral("/d/abcdef.txt"));
        Add(QStringLiteral("/d/my.folder"), 1);
        Add(QStringLiteral("/d/x(y)z"));
    }

    // The names every refused or no-op call must leave in COL_NEW.
    const QStringList m_original{QStringLiteral("abcdef.txt"), QStringLiteral("my.folder"),
                                 QStringLiteral("x(y)z")};
};

struct CheckCase {
    int start;
    int end;
    int mode;
    const char16_t* message; // empty: ends quietly
};

class PositionCheckTest : public DeletionListTest,
                          public ::testing::WithParamInterface<CheckCase> {};

// An empty message means the input is accepted. 0 to 0 then ends with no change in every mode. A
// refusal must come before any row is written, which the spy confirms.
TEST_P(PositionCheckTest, RefusesBeforeAnyRowChanges) {
    const CheckCase& c = GetParam();
    QSignalSpy changes(&m_list, &QAbstractItemModel::dataChanged);
    const NameOpResult result = RemovePositionsInNames(m_list, c.start, c.end, c.mode);
    EXPECT_EQ(result.message, S(c.message));
    EXPECT_EQ(result.changed, 0);
    EXPECT_EQ(NewNames(), m_original);
    EXPECT_EQ(changes.size(), 0) << "no row is written";
}

// Refused inputs are a negative start or end (even with mode -1, as INT_MIN shows), a start after
// the end in front mode, and any nonzero start in end mode.
INSTANTIATE_TEST_SUITE_P(
    Cases, PositionCheckTest,
    ::testing::Values(CheckCase{0, 0, kFront, u""}, CheckCase{0, 0, kEnd, u""},
                      CheckCase{0, 0, -1, u""},
                      CheckCase{-1, 2, kFront, u"음수값이나 잘못된 값이 입력되었습니다."},
                      CheckCase{1, -2, kEnd, u"음수값이나 잘못된 값이 입력되었습니다."},
                      CheckCase{INT_MIN, 0, -1, u"음수값이나 잘못된 값이 입력되었습니다."},
                      CheckCase{5, 3, kFront, u"시작점이 끝점보다 뒤에 있습니다."},
                      CheckCase{1, 0, kEnd, u"맨 뒤에서부터 삭제할때는 '~까지'만 필요합니다."},
                      CheckCase{1, 3, kEnd, u"맨 뒤에서부터 삭제할때는 '~까지'만 필요합니다."}));

TEST_F(DeletionListTest, PositionsRewriteEveryRowInOneBatch) {
    QSignalSpy changes(&m_list, &QAbstractItemModel::dataChanged);
    // Positions 1 to 3 give "abcdef.txt" as "def.txt", the folder's whole name "my.folder" as
    // "folder", and "x(y)z" as ")z". The single change runs from row 0 to row 2.
    const NameOpResult result = RemovePositionsInNames(m_list, 1, 3, DELETE_FROM_FRONT);
    EXPECT_FALSE(result.IsRefused());
    EXPECT_EQ(result.changed, 3);
    EXPECT_EQ(NewNames(), (QStringList{QStringLiteral("def.txt"), QStringLiteral("folder"),
                                       QStringLiteral(")z")}));
    ASSERT_EQ(changes.size(), 1);
    EXPECT_EQ(changes[0][0].value<QModelIndex>().row(), 0);
    EXPECT_EQ(changes[0][1].value<QModelIndex>().row(), 2);
    EXPECT_EQ(m_list.Text(0, COL_CURRENT), QStringLiteral("abcdef.txt")) << "only COL_NEW";

    // A typed choice passes the checks and leaves every name as it is.
    EXPECT_EQ(RemovePositionsInNames(m_list, 5, 3, -1).changed, 0);
    // End mode with end 1 drops the last stem unit of each current new name: "def.txt" becomes
    // "de.txt", "folder" becomes "folde", ")z" becomes ")".
    EXPECT_EQ(RemovePositionsInNames(m_list, 0, 1, DELETE_FROM_END).changed, 3);
    EXPECT_EQ(NewNames(), (QStringList{QStringLiteral("de.txt"), QStringLiteral("folde"),
                                       QStringLiteral(")")}));
}

// A missing start or end is refused with one message and no change. Longer inputs use only their
// first character, so "((" and ")x" act as '(' and ')' and only "x(y)z" changes.
TEST_F(DeletionListTest, EnclosedNeedsBothCharacters) {
    for (const auto& [start, end] :
         {std::pair{QString(), QStringLiteral(")")}, std::pair{QStringLiteral("("), QString()}}) {
        const NameOpResult result = RemoveEnclosedSpansInNames(m_list, start, end);
        EXPECT_EQ(result.message, S(u"시작/끝 문자가 정확하게 지정되지 않았습니다."));
        EXPECT_EQ(NewNames(), m_original);
    }
    const NameOpResult result =
        RemoveEnclosedSpansInNames(m_list, QStringLiteral("(("), QStringLiteral(")x"));
    EXPECT_FALSE(result.IsRefused());
    EXPECT_EQ(result.changed, 1);
    EXPECT_EQ(NewNames(), (QStringList{QStringLiteral("abcdef.txt"), QStringLiteral("my.folder"),
                                       QStringLiteral("xz")}));
}

TEST_F(DeletionListTest, RemovingStemsLeavesExtensionsOrNothing) {
    // The file keeps ".txt". The folder and the dotless name have no extension, so they become
    // empty.
    EXPECT_EQ(RemoveStemsOfNames(m_list).changed, 3);
    EXPECT_EQ(NewNames(), (QStringList{QStringLiteral(".txt"), QString(), QString()}));
}

// With no rows, bad input is still refused, and good input changes nothing.
TEST_F(DeletionListTest, EmptyListStillChecks) {
    m_list.RemoveAllRows();
    EXPECT_TRUE(RemovePositionsInNames(m_list, 5, 3, DELETE_FROM_FRONT).IsRefused());
    EXPECT_TRUE(RemoveEnclosedSpansInNames(m_list, QString(), QString()).IsRefused());
    EXPECT_EQ(RemovePositionsInNames(m_list, 1, 3, DELETE_FROM_FRONT).changed, 0);
    EXPECT_EQ(RemoveStemsOfNames(m_list).changed, 0);
}

// Checks the exact prompt, label and choice texts shown in the two deletion dialogs.
TEST(DeletionTextsTest, DialogTexts) {
    const InputTexts position = DeletePositionInput();
    EXPECT_EQ(position.prompt, S(u"지정위치를 삭제합니다.(첫글자는 1번째)"));
    EXPECT_EQ(position.label1, S(u"번째부터"));
    EXPECT_EQ(position.label2, S(u"번째까지"));
    EXPECT_EQ(DeletePositionChoices(),
              (QStringList{S(u"앞에서부터 삭제"), S(u"제일 뒤부터 삭제")}));
    const InputTexts enclosed = DeleteEnclosedInput();
    EXPECT_EQ(enclosed.prompt, S(u"지정된 문자로 묶인 부분을 삭제합니다."));
    EXPECT_EQ(enclosed.label1, S(u":시작문자"));
    EXPECT_EQ(enclosed.label2, S(u":끝문자"));
}

} // namespace
