// SPDX-License-Identifier: GPL-3.0-or-later
// Regular-expression replacement and letter case of proposed names.
#include "list/Columns.h"
#include "ops/LetterCase.h"
#include "ops/RegexReplace.h"
#include "support/Text.h"

#include "support/ListFixture.h"
#include <QSignalSpy>

#include <gtest/gtest.h>

namespace {

// One row of the regex table: isDirectory is a 0 or 1 flag, and with 1 the whole name is the stem,
// so there is no extension for the stem scope to skip; scope is kStem or kWhole; label names the
// generated test through the lambda at the end of the instantiation.
struct RegexCase {
    const char* label;
    const char16_t* name;
    int isDirectory;
    const char16_t* pattern;
    const char16_t* replacement;
    int scope;
    const char16_t* expected;
};

// Short aliases so each table row fits on one or two lines.
constexpr int kStem = REGEX_STEM;
constexpr int kWhole = REGEX_WHOLE_NAME;

class RegexInNameTest : public ::testing::TestWithParam<RegexCase> {};

// The parameters are checked first and must give an empty message, so a row with a bad pattern or
// reference stops at the ASSERT instead of comparing the output of a refused replacement.
TEST_P(RegexInNameTest, Replaces) {
    const RegexCase& c = GetParam();
    const NamePattern compiled = CompileNamePattern(S(c.pattern));
    const RegexReplacement replacement(S(c.replacement));
    ASSERT_EQ(CheckRegexParameters(S(c.pattern), compiled, replacement), QString());
    EXPECT_EQ(ReplaceRegexInName(S(c.name), c.isDirectory, compiled, replacement, c.scope),
              S(c.expected));
}

INSTANTIATE_TEST_SUITE_P(
    Cases, RegexInNameTest,
    ::testing::Values(
        RegexCase{"SwapsTwoGroups", u"12-34.txt", 0, u"(\\d+)-(\\d+)", u"\\2-\\1", kStem,
                  u"34-12.txt"},
        RegexCase{"EveryMatch", u"a1b22c333.txt", 0, u"\\d+", u"#", kStem, u"a#b#c#.txt"},
        RegexCase{"WholeMatchIsGroupZero", u"ab.txt", 0, u"[ab]", u"<\\0>", kStem, u"<a><b>.txt"},
        RegexCase{"StemLeavesTheExtension", u"txt.txt", 0, u"txt", u"doc", kStem, u"doc.txt"},
        RegexCase{"WholeNameReachesTheExtension", u"txt.txt", 0, u"txt", u"doc", kWhole,
                  u"doc.doc"},
        RegexCase{"AnchorsInTheStem", u"photo.jpg", 0, u"o$", u"O", kStem, u"photO.jpg"},
        RegexCase{"AnchorsInTheWholeName", u"photo.jpg", 0, u"^|$", u"_", kWhole, u"_photo.jpg_"},
        RegexCase{"FolderWholeNameIsTheStem", u"my.dir", 1, u"\\.", u"_", kStem, u"my_dir"},
        RegexCase{"SubfolderKeptForTheStem", u"a1/b1.txt", 0, u"1", u"2", kStem, u"a1/b2.txt"},
        RegexCase{"KoreanPattern", u"여행_사진_001.jpg", 0, u"사진_(\\d+)", u"그림\\1", kStem,
                  u"여행_그림001.jpg"},
        RegexCase{"UnicodeWordClass", u"가나 abc.txt", 0, u"\\w+", u"w", kStem, u"w w.txt"},
        RegexCase{"UnicodeDigitClass", u"a٣b.txt", 0, u"\\d", u"#", kStem, u"a#b.txt"},
        RegexCase{"EmptyMatchesBetweenSurrogatePairs", u"\U0001F600\U0001F601", 1, u"(?:)", u"|",
                  kStem, u"|\U0001F600|\U0001F601|"},
        RegexCase{"DotMatchesAWholeSurrogatePair", u"x\U0001F600y", 1, u"x.y", u"ok", kStem, u"ok"},
        RegexCase{"EscapedBackslashAndLiteralBackslash", u"ab", 1, u"(a)", u"\\\\1\\x\\", kStem,
                  u"\\1\\x\\b"},
        RegexCase{"OneDigitGroupThenALiteralDigit", u"ab", 1, u"(a)", u"\\10", kStem, u"a0b"},
        RegexCase{"UnmatchedGroupIsEmpty", u"b", 1, u"(a)?b", u"[\\1]", kStem, u"[]"},
        RegexCase{"NoMatchKeepsTheName", u"photo.jpg", 0, u"xyz", u"q", kStem, u"photo.jpg"},
        RegexCase{"CaseMatters", u"Aa", 1, u"a", u"b", kStem, u"Ab"},
        // Named groups, and groups by number beyond 9.
        RegexCase{"NamedGroupsBothForms", u"2024-05.jpg", 0, u"(?<y>\\d+)-(?<m>\\d+)",
                  u"${m}_\\g<y>", kStem, u"05_2024.jpg"},
        RegexCase{"GroupTenByNumber", u"abcdefghijk", 1, u"(a)(b)(c)(d)(e)(f)(g)(h)(i)(j)",
                  u"${10}\\g<1>\\10", kStem, u"jaa0k"},
        RegexCase{"NamedGroupInKorean", u"사진_7.png", 0, u"(?<no>\\d)_?(?<w>사진)?", u"[${no}]",
                  kStem, u"사진_[7].png"},
        RegexCase{"DuplicateNamesTakeTheOneThatMatched", u"b", 1, u"(?J)(?<x>a)|(?<x>b)", u"<${x}>",
                  kStem, u"<b>"},
        RegexCase{"DollarWithoutBracesIsLiteral", u"ab", 1, u"(a)", u"$1${}${x", kStem,
                  u"$1${}${xb"},
        RegexCase{"UnfinishedGIsLiteral", u"ab", 1, u"(a)", u"\\g<1\\g", kStem, u"\\g<1\\gb"},
        // Case changes inside the replacement, literal text and groups alike.
        RegexCase{"UpperUntilE", u"my photo.jpg", 0, u"(\\w+) (\\w+)", u"\\U\\1\\E-\\2", kStem,
                  u"MY-photo.jpg"},
        RegexCase{"LowerToTheEnd", u"ABC.TXT", 0, u"(B)(C)", u"\\L\\1x\\2Y", kWhole, u"Abxcy.TXT"},
        RegexCase{"FirstCharacterOnly", u"hello world", 1, u"\\b(\\w)(\\w*)", u"\\u\\1\\L\\2",
                  kStem, u"Hello World"},
        RegexCase{"UpperFirstOverLower", u"mCDONALD", 1, u"(\\w+)", u"\\L\\u\\1", kStem,
                  u"Mcdonald"},
        RegexCase{"LowerFirstOverUpper", u"abc", 1, u"(\\w+)", u"\\U\\l\\1", kStem, u"aBC"},
        RegexCase{"LatinWithMarksAndSharpS", u"straße é", 1, u"(.+)", u"\\U\\1", kStem,
                  u"STRASSE \u00c9"},
        RegexCase{"UpperLeavesHangulAndDotNames", u".bashrc", 0, u"(.+)", u"\\U\\1한", kStem,
                  u".BASHRC한"},
        RegexCase{"CaseOfAnEmptyGroupWaitsForTheNextCharacter", u"xb", 1, u"(a)?(x)", u"\\u\\1\\2",
                  kStem, u"Xb"},
        // A byte that is not UTF-8, in the name or typed into the replacement, is kept by every
        // case change.
        RegexCase{"EscapedBytesKeptThroughCaseChanges",
                  u"a\xdcff"
                  u"b.txt",
                  0, u"(.+)", u"\\U\\1", kStem,
                  u"A\xdcff"
                  u"B.txt"},
        RegexCase{"EscapedByteInTheReplacement", u"ab", 1, u"(a)", u"\\U\xdce9\\1", kStem,
                  u"\xdce9"
                  u"Ab"}),
    [](const auto& info) { return std::string(info.param.label); });

// Each refusal is the text that CheckRegexParameters returns. A compile error carries the regex
// library's message, the pattern and the position. A missing group is reported in one spelling
// whatever form was typed: ${2} comes back as \2 and \g<사진> as ${사진}. A number too large for an
// int is clamped, so \g<99999999999> is reported as group 2147483647.
TEST(RegexParametersTest, RefusalsNameTheFault) {
    struct Refusal {
        const char16_t* pattern;
        const char16_t* replacement;
        const char16_t* expected; // the start of the message
    };
    // Only the first two rows fail before any group is checked: an empty pattern, then patterns
    // the library cannot compile. The rest compile but name a group by number or by name that the
    // pattern lacks, including "a", which has no group at all.
    const Refusal refusals[] = {
        {u"", u"x", u"정규식이 비어 있습니다."},
        {u"(abc", u"x", u"정규식이 잘못되었습니다: missing closing parenthesis\n(abc\n위치 4"},
        {u"a[", u"x",
         u"정규식이 잘못되었습니다: missing terminating ] for character class\na[\n위치 2"},
        {u"*사진", u"x",
         u"정규식이 잘못되었습니다: quantifier does not follow a repeatable item\n*사진\n위치 0"},
        {u"(a)", u"\\2", u"정규식에 2번째 묶음이 없습니다: \\2"},
        {u"a", u"\\1", u"정규식에 1번째 묶음이 없습니다: \\1"},
        {u"(?<y>a)", u"${x}", u"정규식에 이름이 x인 묶음이 없습니다: ${x}"},
        {u"(a)", u"\\g<사진>", u"정규식에 이름이 사진인 묶음이 없습니다: ${사진}"},
        {u"(a)", u"${2}", u"정규식에 2번째 묶음이 없습니다: \\2"},
        {u"(a)", u"\\g<99999999999>", u"정규식에 2147483647번째 묶음이 없습니다: \\2147483647"},
    };
    // Each pattern is compiled fresh and passed with its own source text, because the message
    // quotes that text next to the error position.
    for (const Refusal& refusal : refusals) {
        const NamePattern compiled = CompileNamePattern(S(refusal.pattern));
        EXPECT_EQ(CheckRegexParameters(S(refusal.pattern), compiled,
                                       RegexReplacement(S(refusal.replacement))),
                  S(refusal.expected));
    }
    // "\\1" is a backslash and a digit, no group.
    EXPECT_EQ(
        CheckRegexParameters(S(u"a"), CompileNamePattern(S(u"a")), RegexReplacement(S(u"\\\\1"))),
        QString());
}

// One row of the letter-case table: mode is one of the CASE_ constants, or -1 to show that an
// unknown mode leaves the name unchanged.
struct CaseCase {
    const char* label;
    const char16_t* name;
    int isDirectory;
    int mode;
    const char16_t* expected;
};

class LetterCaseTest : public ::testing::TestWithParam<CaseCase> {};

TEST_P(LetterCaseTest, Changes) {
    const CaseCase& c = GetParam();
    EXPECT_EQ(ChangeLetterCase(S(c.name), c.isDirectory, c.mode), S(c.expected));
}

// Title case starts a word after any non-letter except an apostrophe, so "_", "-", " " and "(" all
// split, and letters after a leading digit are lowered ("3RD" becomes "3rd"). It uses the
// titlecase form where one exists (U+01C6 becomes U+01C5, not U+01C4). A folder has no extension,
// so its dots split words and CASE_EXT_LOWER leaves it as it is. Only the part after the last dot
// counts as the extension, so "A.TAR.GZ" keeps "TAR".
INSTANTIATE_TEST_SUITE_P(
    Cases, LetterCaseTest,
    ::testing::Values(
        CaseCase{"TitleOfWords", u"hello wORLD.txt", 0, CASE_TITLE, u"Hello World.txt"},
        CaseCase{"TitleKeepsTheExtension", u"hello.TXT", 0, CASE_TITLE, u"Hello.TXT"},
        CaseCase{"TitleSplitsAtMarksOfEveryKind", u"my_holiday-PHOTO (2).jpg", 0, CASE_TITLE,
                 u"My_Holiday-Photo (2).jpg"},
        CaseCase{"TitleApostropheInsideAWord", u"don't STOP", 1, CASE_TITLE, u"Don't Stop"},
        CaseCase{"TitleWordStartingWithADigit", u"3RD place", 1, CASE_TITLE, u"3rd Place"},
        CaseCase{"TitleUsesTitleCaseLetters", u"\u01C6emal", 1, CASE_TITLE, u"\u01C5emal"},
        CaseCase{"TitleOfGreekAndCyrillic", u"ΑΘΗΝΑ москва", 1, CASE_TITLE, u"Αθηνα Москва"},
        CaseCase{"TitleKoreanUnchanged", u"여행 사진", 1, CASE_TITLE, u"여행 사진"},
        CaseCase{"TitleLetterOutsideTheBasicPlane", u"\U00010428x \U00010400Y", 1, CASE_TITLE,
                 u"\U00010400x \U00010400y"},
        CaseCase{"TitleOfAFolderTakesTheDots", u"my.old.DIR", 1, CASE_TITLE, u"My.Old.Dir"},
        CaseCase{"LowerWholeName", u"IMG_0001.JPG", 0, CASE_LOWER, u"img_0001.jpg"},
        CaseCase{"UpperWholeName", u"straße.txt", 0, CASE_UPPER, u"STRASSE.TXT"},
        CaseCase{"ExtLower", u"IMG_0001.JPG", 0, CASE_EXT_LOWER, u"IMG_0001.jpg"},
        CaseCase{"ExtLowerOnlyTheLastExtension", u"A.TAR.GZ", 0, CASE_EXT_LOWER, u"A.TAR.gz"},
        CaseCase{"ExtLowerOfAFolderChangesNothing", u"MY.DIR", 1, CASE_EXT_LOWER, u"MY.DIR"},
        CaseCase{"SubfolderKeptAsTyped", u"SUB/A.TXT", 0, CASE_LOWER, u"SUB/a.txt"},
        CaseCase{"UnknownModeChangesNothing", u"AbC.TxT", 0, -1, u"AbC.TxT"}),
    [](const auto& info) { return std::string(info.param.label); });

// The list tests use the shared fixture: Add takes a path and an optional folder flag, m_list is
// the model, and NewNames reads back the proposed column.
class PatternCaseListTest : public ListFixture {};

// The three rows are a file, a folder (flag 1) and a file the pattern does not match. changed
// counts only the two rows whose names differ, yet the pass sends exactly one dataChanged.
TEST_F(PatternCaseListTest, RegexPassRewritesEveryRowInOneBatch) {
    Add(QStringLiteral("/d/12-34.txt"));
    Add(QStringLiteral("/d/5-6"), 1);
    Add(QStringLiteral("/d/none.txt"));
    // The spy is made after the rows are added, so it counts only the signals from the replacement
    // pass.
    QSignalSpy changes(&m_list, &QAbstractItemModel::dataChanged);
    const NameOpResult result =
        ReplaceRegexInNames(m_list, S(u"(\\d+)-(\\d+)"), S(u"\\2-\\1"), REGEX_STEM);
    EXPECT_FALSE(result.IsRefused());
    EXPECT_EQ(result.changed, 2);
    EXPECT_EQ(changes.size(), 1);
    EXPECT_EQ(NewNames(), (QStringList{S(u"34-12.txt"), S(u"6-5"), S(u"none.txt")}));

    // A refused pattern touches no row.
    QSignalSpy refusedChanges(&m_list, &QAbstractItemModel::dataChanged);
    // Each input is refused: an empty pattern, an unclosed group, and a range whose ends are
    // reversed. Each call must report a refusal and a change count of 0.
    for (const char16_t* bad : {u"", u"(", u"[z-a]"}) {
        const NameOpResult refused = ReplaceRegexInNames(m_list, S(bad), S(u"x"), REGEX_WHOLE_NAME);
        EXPECT_TRUE(refused.IsRefused()) << QString::fromUtf16(bad).toStdString();
        EXPECT_EQ(refused.changed, 0);
    }
    // A separate spy shows that none of the three refused calls emitted dataChanged, and the names
    // below are those of the first pass.
    EXPECT_EQ(refusedChanges.size(), 0);
    EXPECT_EQ(NewNames(), (QStringList{S(u"34-12.txt"), S(u"6-5"), S(u"none.txt")}));

    // The whole-name scope, and any unknown choice searching the stem.
    ReplaceRegexInNames(m_list, S(u"\\.txt$"), S(u".md"), REGEX_WHOLE_NAME);
    // With the whole-name scope, "\.txt$" reaches the extension of both files. The folder "6-5"
    // has no match, so it is unchanged.
    EXPECT_EQ(NewNames(), (QStringList{S(u"34-12.md"), S(u"6-5"), S(u"none.md")}));
    // Scope -1 searches the stem, so "md" inside each extension is out of reach and every name
    // stays as it was.
    ReplaceRegexInNames(m_list, S(u"md"), S(u"x"), -1);
    EXPECT_EQ(NewNames(), (QStringList{S(u"34-12.md"), S(u"6-5"), S(u"none.md")}));
}

// Each pass works on the names left by the one before. CASE_EXT_LOWER changes only the JPG row,
// because ".txt" is already lower and the folder has no extension; each later pass changes all
// three rows. One dataChanged per pass gives 4 in total.
TEST_F(PatternCaseListTest, CasePassesCompose) {
    Add(QStringLiteral("/d/IMG_0001.JPG"));
    Add(QStringLiteral("/d/hello wORLD.txt"));
    Add(QStringLiteral("/d/My.DIR"), 1);
    QSignalSpy changes(&m_list, &QAbstractItemModel::dataChanged);
    EXPECT_EQ(ChangeCaseInNames(m_list, CASE_EXT_LOWER).changed, 1);
    EXPECT_EQ(NewNames(), (QStringList{S(u"IMG_0001.jpg"), S(u"hello wORLD.txt"), S(u"My.DIR")}));
    EXPECT_EQ(ChangeCaseInNames(m_list, CASE_TITLE).changed, 3);
    EXPECT_EQ(NewNames(), (QStringList{S(u"Img_0001.jpg"), S(u"Hello World.txt"), S(u"My.Dir")}));
    EXPECT_EQ(ChangeCaseInNames(m_list, CASE_UPPER).changed, 3);
    EXPECT_EQ(NewNames(), (QStringList{S(u"IMG_0001.JPG"), S(u"HELLO WORLD.TXT"), S(u"MY.DIR")}));
    EXPECT_EQ(ChangeCaseInNames(m_list, CASE_LOWER).changed, 3);
    EXPECT_EQ(NewNames(), (QStringList{S(u"img_0001.jpg"), S(u"hello world.txt"), S(u"my.dir")}));
    EXPECT_EQ(changes.size(), 4);
    // The current-name column still holds the name the row was added with.
    EXPECT_EQ(m_list.Text(0, COL_CURRENT), S(u"IMG_0001.JPG")) << "only proposals change";
}

} // namespace
