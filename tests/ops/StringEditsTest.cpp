// SPDX-License-Identifier: GPL-3.0-or-later
#include "ops/StringEdits.h"
#include "list/Columns.h"
#include "list/EntryRows.h"
#include "list/FileList.h"
#include "ops/OperationTexts.h"
#include "support/Text.h"

#include "support/ListFixture.h"
#include <QSignalSpy>

#include <gtest/gtest.h>

namespace {

// One row of the replace-all table: the name, the search text, its replacement and the expected
// result.
struct ReplaceCase {
    const char16_t* name;
    const char16_t* from;
    const char16_t* to;
    const char16_t* expected;
};

class ReplaceAllTextTest : public ::testing::TestWithParam<ReplaceCase> {};

TEST_P(ReplaceAllTextTest, Replaces) {
    const ReplaceCase& c = GetParam();
    EXPECT_EQ(ReplaceAllText(S(c.name), S(c.from), S(c.to)), S(c.expected));
}

// Matching is left to right on UTF-16 code units, with no overlap and no second scan. "aaa" with
// "aa" becomes "ba", because the match at 0 takes two characters and the lone "a" left over cannot
// match. "abab" becomes "baba" even though the output holds a new "ab" at index 1. A precomposed é
// never matches e followed by a combining accent.
INSTANTIATE_TEST_SUITE_P(
    Cases, ReplaceAllTextTest,
    ::testing::Values(
        ReplaceCase{u"photo.jpg", u"", u"x", u"photo.jpg"}, // empty search text: no change
        ReplaceCase{u"", u"", u"x", u""}, ReplaceCase{u"Aa", u"a", u"b", u"Ab"}, // case matters
        ReplaceCase{u"aaa", u"aa", u"b", u"ba"},         // left to right, no overlap
        ReplaceCase{u"a", u"a", u"aa", u"aa"},           // inserted text not searched again
        ReplaceCase{u"abab", u"ab", u"ba", u"baba"},     // nor matches it helps to form
        ReplaceCase{u"a.b.txt", u".", u"_", u"a_b_txt"}, // extension included
        ReplaceCase{u"banana", u"an", u"", u"ba"},       // empty replacement deletes
        ReplaceCase{u"abc", u"abcd", u"x", u"abc"},      // longer than the name
        ReplaceCase{u"파일 사진.jpg", u"사진", u"그림", u"파일 그림.jpg"},
        ReplaceCase{u"cafe\u0301", u"caf\u00e9", u"x", u"cafe\u0301"}, // code units, no folding
        ReplaceCase{u"x\U0001F600y", u"\U0001F600", u"-", u"x-y"}));

// The first and the last occurrence alone, each case with what either gives.
struct ReplaceOneCase {
    const char16_t* name;
    const char16_t* from;
    const char16_t* to;
    const char16_t* first;
    const char16_t* last;
};

// ReplaceFirstText and ReplaceLastText are checked on the same row, so each case shows both
// results side by side.
class ReplaceOneTextTest : public ::testing::TestWithParam<ReplaceOneCase> {};

TEST_P(ReplaceOneTextTest, ReplacesOnlyOne) {
    const ReplaceOneCase& c = GetParam();
    EXPECT_EQ(ReplaceFirstText(S(c.name), S(c.from), S(c.to)), S(c.first));
    EXPECT_EQ(ReplaceLastText(S(c.name), S(c.from), S(c.to)), S(c.last));
}

// Neither call treats the extension as special. On ".config.json", the first dot is the one that
// hides the file, and deleting it gives "config.json", while the last call joins the stem and the
// extension.
INSTANTIATE_TEST_SUITE_P(
    Cases, ReplaceOneTextTest,
    ::testing::Values(
        ReplaceOneCase{u"a_b_c.txt", u"_", u"-", u"a-b_c.txt", u"a_b-c.txt"},
        ReplaceOneCase{u"photo.jpg", u"", u"x", u"photo.jpg", u"photo.jpg"},
        ReplaceOneCase{u"photo.jpg", u"z", u"x", u"photo.jpg", u"photo.jpg"},
        ReplaceOneCase{u"one", u"one", u"two", u"two", u"two"},
        // The last is searched from the end, so overlapping candidates end at the name's end.
        ReplaceOneCase{u"aaa", u"aa", u"b", u"ba", u"ab"},
        // Extensions are plain text here: the last dot is the extension's.
        ReplaceOneCase{u"archive.tar.gz", u".", u"_", u"archive_tar.gz", u"archive.tar_gz"},
        ReplaceOneCase{u".config.json", u".", u"", u"config.json", u".configjson"},
        ReplaceOneCase{u"사진 사진 사진.jpg", u"사진", u"그림", u"그림 사진 사진.jpg",
                       u"사진 사진 그림.jpg"},
        ReplaceOneCase{u"cafe\u0301 cafe\u0301", u"e\u0301", u"\u00e9", u"caf\u00e9 cafe\u0301",
                       u"cafe\u0301 caf\u00e9"},
        // An escaped byte (a lone low surrogate) is found as itself, never as half of an emoji.
        ReplaceOneCase{u"\xdcff\U0001F600\xdcff", u"\xdcff", u"_", u"_\U0001F600\xdcff",
                       u"\xdcff\U0001F600_"},
        ReplaceOneCase{u"\U0001F600", u"\xde00", u"_", u"\U0001F600", u"\U0001F600"}));

// Suffix row: the folder flag is second here but last in the InsertBeforeExtension call below.
struct SuffixCase {
    const char16_t* name;
    int isDirectory;
    const char16_t* text;
    const char16_t* expected;
};

class InsertBeforeExtensionTest : public ::testing::TestWithParam<SuffixCase> {};

TEST_P(InsertBeforeExtensionTest, Inserts) {
    const SuffixCase& c = GetParam();
    EXPECT_EQ(InsertBeforeExtension(S(c.name), S(c.text), c.isDirectory), S(c.expected));
}

// The text goes before the last dot that follows the last '/'. A name whose only dot is its first
// character (".profile") has no extension, so the text is appended. A trailing dot ("photo.")
// counts as an empty extension. Folders always get the text at the end, and empty inserted text or
// an empty name gives the plain concatenation.
INSTANTIATE_TEST_SUITE_P(
    Cases, InsertBeforeExtensionTest,
    ::testing::Values(SuffixCase{u"photo.jpg", 0, u"_1", u"photo_1.jpg"},
                      SuffixCase{u"photo_1.jpg", 0, u"_1", u"photo_1_1.jpg"},
                      SuffixCase{u"archive.tar.gz", 0, u"_1", u"archive.tar_1.gz"},
                      SuffixCase{u"README", 0, u"_1", u"README_1"},
                      SuffixCase{u".profile", 0, u"_1", u".profile_1"},
                      SuffixCase{u"photo.", 0, u"_1", u"photo_1."},
                      SuffixCase{u"My.Folder", 1, u"_1", u"My.Folder_1"},
                      SuffixCase{u"photo.jpg", 0, u"", u"photo.jpg"},
                      SuffixCase{u"", 0, u"_1", u"_1"},
                      // A proposed name holding '/' keeps its subfolder, and a dot in the
                      // subfolder is not the extension.
                      SuffixCase{u"sub/photo.jpg", 0, u"_1", u"sub/photo_1.jpg"},
                      SuffixCase{u"a.b/c", 0, u"_1", u"a.b/c_1"},
                      SuffixCase{u"x.y/My.Folder", 1, u"_1", u"x.y/My.Folder_1"}));

struct PrefixCase {
    const char16_t* name;
    const char16_t* text;
    const char16_t* expected;
};

class AddPrefixTextTest : public ::testing::TestWithParam<PrefixCase> {};

TEST_P(AddPrefixTextTest, Prefixes) {
    const PrefixCase& c = GetParam();
    EXPECT_EQ(AddPrefixText(S(c.name), S(c.text)), S(c.expected));
}

// The prefix goes before the whole name, with no regard for extensions or folders. An empty prefix
// returns the name unchanged, and an empty name returns just the prefix.
INSTANTIATE_TEST_SUITE_P(Cases, AddPrefixTextTest,
                         ::testing::Values(PrefixCase{u"photo.jpg", u"new_", u"new_photo.jpg"},
                                           PrefixCase{u"Album", u"new_", u"new_Album"},
                                           PrefixCase{u"photo.jpg", u"", u"photo.jpg"},
                                           PrefixCase{u"", u"x", u"x"}));

// Every test here starts with four rows, 0 to 3: a file, a folder (flag 1), a file with no dot,
// and a file with two extensions.
class NameListTest : public ListFixture {
protected:
    void SetUp() override {
        Add(QStringLiteral("/d/photo.jpg"));
        Add(QStringLiteral("/d/My.Folder"), 1);
        Add(QStringLiteral("/d/README"));
        Add(QStringLiteral("/d/archive.tar.gz"));
    }
};

// Each call reports all 4 rows changed. The second "_1" goes after the first, because each pass
// reads the proposed name the first one left, while the folder and README get it at the end.
TEST_F(NameListTest, SuffixSplitsFilesButNotFoldersAndComposes) {
    EXPECT_EQ(AddSuffixToNames(m_list, QStringLiteral("_1")), 4);
    EXPECT_EQ(AddSuffixToNames(m_list, QStringLiteral("_1")), 4);
    EXPECT_EQ(NewNames(),
              (QStringList{QStringLiteral("photo_1_1.jpg"), QStringLiteral("My.Folder_1_1"),
                           QStringLiteral("README_1_1"), QStringLiteral("archive.tar_1_1.gz")}));
    EXPECT_EQ(m_list.Text(0, COL_CURRENT), QStringLiteral("photo.jpg")) << "only COL_NEW changes";
}

// ReplaceTextInNames returns the number of rows whose names changed (3, since README has no dot).
// Its dataChanged still spans every row of the column.
TEST_F(NameListTest, EveryRowIsWrittenInOneBatch) {
    QSignalSpy changes(&m_list, &QAbstractItemModel::dataChanged);
    // The folder's name is plain text here: its dot goes too. README has none and stays.
    EXPECT_EQ(ReplaceTextInNames(m_list, QStringLiteral("."), QStringLiteral("_")), 3);
    ASSERT_EQ(changes.size(), 1) << "one change signal for the whole pass";
    // The first two arguments of dataChanged are the top-left and bottom-right indexes of the
    // changed range.
    const QModelIndex first = changes[0][0].value<QModelIndex>();
    const QModelIndex last = changes[0][1].value<QModelIndex>();
    EXPECT_EQ(first.row(), 0);
    EXPECT_EQ(last.row(), 3) << "unchanged rows are written too";
    EXPECT_EQ(first.column(), COL_NEW);
    EXPECT_EQ(last.column(), COL_NEW);
    EXPECT_EQ(NewNames(),
              (QStringList{QStringLiteral("photo_jpg"), QStringLiteral("My_Folder"),
                           QStringLiteral("README"), QStringLiteral("archive_tar_gz")}));

    // An empty prefix and an empty search text both return 0. The check on row 1 shows that
    // neither call changed it.
    EXPECT_EQ(AddPrefixToNames(m_list, QStringLiteral("new_")), 4);
    EXPECT_EQ(m_list.Text(1, COL_NEW), QStringLiteral("new_My_Folder"));
    EXPECT_EQ(AddPrefixToNames(m_list, QString()), 0);
    EXPECT_EQ(ReplaceTextInNames(m_list, QString(), QStringLiteral("x")), 0);
    EXPECT_EQ(m_list.Text(1, COL_NEW), QStringLiteral("new_My_Folder"));
}

// Replacing the last "." gives "archive.tar_gz". The First "_" pass then changes three rows, since
// README has none. The First "r" pass changes 2 rows: "aRchive..." and "My-FoldeR". "photo-jpg"
// has no r, and README's capital R does not match, because case matters.
TEST_F(NameListTest, ScopeChoosesWhichOccurrences) {
    EXPECT_EQ(
        ReplaceTextInNames(m_list, QStringLiteral("."), QStringLiteral("_"), ReplaceScope::Last),
        3);
    EXPECT_EQ(NewNames(),
              (QStringList{QStringLiteral("photo_jpg"), QStringLiteral("My_Folder"),
                           QStringLiteral("README"), QStringLiteral("archive.tar_gz")}));
    EXPECT_EQ(
        ReplaceTextInNames(m_list, QStringLiteral("_"), QStringLiteral("-"), ReplaceScope::First),
        3);
    EXPECT_EQ(m_list.Text(3, COL_NEW), QStringLiteral("archive.tar-gz"));
    EXPECT_EQ(
        ReplaceTextInNames(m_list, QStringLiteral("r"), QStringLiteral("R"), ReplaceScope::First),
        2);
    EXPECT_EQ(m_list.Text(3, COL_NEW), QStringLiteral("aRchive.tar-gz"));
    EXPECT_EQ(m_list.Text(1, COL_NEW), QStringLiteral("My-FoldeR"));
}

// After RemoveAllRows, every bulk edit returns 0.
TEST_F(NameListTest, EmptyListChangesNothing) {
    m_list.RemoveAllRows();
    EXPECT_EQ(ReplaceTextInNames(m_list, QStringLiteral("a"), QStringLiteral("b")), 0);
    EXPECT_EQ(AddPrefixToNames(m_list, QStringLiteral("a")), 0);
    EXPECT_EQ(AddSuffixToNames(m_list, QStringLiteral("a")), 0);
}

// Row 0 is untouched by the inserts. Rows 4 (equal to the row count) and -1 are out of range, so
// the call returns false. SetProposedName writes its text with no trimming or checking, and it
// also rejects row 4.
TEST_F(NameListTest, OneRowEdits) {
    EXPECT_TRUE(InsertBeforeExtension(m_list, 1, QStringLiteral("_x")));
    EXPECT_TRUE(InsertBeforeExtension(m_list, 3, QStringLiteral("_x")));
    EXPECT_EQ(NewNames(),
              (QStringList{QStringLiteral("photo.jpg"), QStringLiteral("My.Folder_x"),
                           QStringLiteral("README"), QStringLiteral("archive.tar_x.gz")}));
    EXPECT_FALSE(InsertBeforeExtension(m_list, 4, QStringLiteral("_x")));
    EXPECT_FALSE(InsertBeforeExtension(m_list, -1, QStringLiteral("_x")));

    // The direct rename writes exactly what was typed, an empty text included.
    EXPECT_TRUE(SetProposedName(m_list, 0, QStringLiteral("  a<b>.txt ")));
    EXPECT_EQ(m_list.Text(0, COL_NEW), QStringLiteral("  a<b>.txt "));
    EXPECT_TRUE(SetProposedName(m_list, 2, QString()));
    EXPECT_EQ(m_list.Text(2, COL_NEW), QString());
    EXPECT_FALSE(SetProposedName(m_list, 4, QStringLiteral("x")));
}

// The dialog texts are checked word for word: the prompt and the labels around each input box.
// label2 is empty for dialogs with one input. The scope choices come in the order all, first,
// last.
TEST(OperationTextsTest, DialogTextsReadAsSentences) {
    const InputTexts direct = DirectRenameInput(QStringLiteral("photo.jpg"));
    EXPECT_EQ(direct.prompt, S(u"photo.jpg 를"));
    EXPECT_EQ(direct.label1, S(u"으로"));
    EXPECT_TRUE(direct.label2.isEmpty());

    const InputTexts replace = ReplaceTextInput();
    EXPECT_EQ(replace.prompt, S(u"이름에 들어있는 문자열을 바꿉니다."));
    EXPECT_EQ(replace.label1, S(u"를"));
    EXPECT_EQ(replace.label2, S(u"으로"));
    EXPECT_EQ(ReplaceTextChoices(), (QStringList{S(u"모두"), S(u"처음 하나"), S(u"마지막 하나")}));

    EXPECT_EQ(AddPrefixInput().prompt, S(u"이름의 앞에 지정한 문자열을 붙여줍니다."));
    EXPECT_EQ(AddSuffixInput().prompt, S(u"이름의 뒤에 지정한 문자열을 붙여줍니다."));
    for (const InputTexts& texts : {AddPrefixInput(), AddSuffixInput()}) {
        EXPECT_EQ(texts.label1, S(u"붙일 문자열"));
        EXPECT_TRUE(texts.label2.isEmpty());
    }
}

} // namespace
