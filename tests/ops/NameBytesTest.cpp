// SPDX-License-Identifier: GPL-3.0-or-later
// Names holding bytes that are not UTF-8, typed text on whole characters, and the regular
// expression engine's limits: no operation may change a byte it was not asked to, nor end
// without a word when it could not do what it shows.
#include "list/Columns.h"
#include "ops/Deletions.h"
#include "ops/LetterCase.h"
#include "ops/NameEncodings.h"
#include "ops/RegexReplace.h"
#include "ops/StringEdits.h"
#include "platform/PathCodec.h"
#include "rename/RenamePlan.h"
#include "support/Text.h"

#include "support/ListFixture.h"

#include <functional>
#include <gtest/gtest.h>

namespace {

QString B(const char* bytes) {
    return DecodeFileName(QByteArray(bytes));
}

// The bytes of a name as the file system would get them, shown with escapes.
std::string Shown(const std::optional<QString>& name) {
    return name ? DisplayFileName(*name).toStdString() : std::string("(nothing)");
}

std::optional<QString> Regex(const QString& name, const char16_t* pattern,
                             const char16_t* replacement, int scope = REGEX_STEM) {
    const NamePattern compiled = CompileNamePattern(S(pattern));
    EXPECT_TRUE(compiled.IsValid()) << compiled.ErrorText().toStdString();
    return ReplaceRegexInName(name, 0, compiled, RegexReplacement(S(replacement)), scope);
}

struct BytesCase {
    const char* label;
    std::function<std::optional<QString>(const QString&)> apply;
    const char* name;     // bytes
    const char* expected; // bytes
};

const BytesCase kBytesCases[] = {
    {"upper", [](const QString& n) { return ChangeLetterCase(n, 0, CASE_UPPER); }, "x\xff.txt",
     "X\xff.TXT"},
    {"lower", [](const QString& n) { return ChangeLetterCase(n, 0, CASE_LOWER); }, "AB\xc7\xd1.TXT",
     "ab\xc7\xd1.txt"},
    {"extension lower", [](const QString& n) { return ChangeLetterCase(n, 0, CASE_EXT_LOWER); },
     "a.T\xe9X", "a.t\xe9x"},
    {"title", [](const QString& n) { return ChangeLetterCase(n, 0, CASE_TITLE); },
     "my\xff"
     "file name.txt",
     "My\xff"
     "File Name.txt"},
    {"upper beside a real character",
     [](const QString& n) { return ChangeLetterCase(n, 0, CASE_UPPER); }, "\xff\xc3\xa9\xfe",
     "\xff\xc3\x89\xfe"},
    {"regex beside a byte", [](const QString& n) { return Regex(n, u"x", u"y"); }, "x\xff.txt",
     "y\xff.txt"},
    {"regex after a byte", [](const QString& n) { return Regex(n, u"b+$", u"c"); },
     "a\xff"
     "bb.txt",
     "a\xff"
     "c.txt"},
    {"regex dot stops at a byte", [](const QString& n) { return Regex(n, u"a.b", u"-"); },
     "a\xff"
     "b a_b",
     "a\xff"
     "b -"},
    {"regex whole name",
     [](const QString& n) { return Regex(n, u"\\.txt$", u".md", REGEX_WHOLE_NAME); },
     "\xb0\xa1.txt", "\xb0\xa1.md"},
    {"regex group keeps bytes around it",
     [](const QString& n) { return Regex(n, u"(\\d+)", u"<\\1>"); },
     "\xfe"
     "12\xfd",
     "\xfe<12>\xfd"},
    {"regex empty matches around a byte", [](const QString& n) { return Regex(n, u"(?:)", u"|"); },
     "a\xff", "|a|\xff|"},
    {"plain replace of the byte itself",
     [](const QString& n) { return ReplaceAllText(n, B("\xff"), S(u"_")); }, "a\xff\xfe", "a_\xfe"},
    {"suffix", [](const QString& n) { return InsertBeforeExtension(n, S(u"_v2"), 0); },
     "\xff.t\xfe", "\xff_v2.t\xfe"},
};

TEST(NameBytesTest, OperationsKeepBytesTheyDoNotTarget) {
    for (const BytesCase& c : kBytesCases)
        EXPECT_EQ(Shown(c.apply(B(c.name))), Shown(B(c.expected))) << c.label;
}

// Half of a surrogate pair is no character: an escaped byte typed into a field (0xFF is held as
// U+DCFF) must not find the second half of U+1F4FF, which is U+D83D U+DCFF.
TEST(NameBytesTest, TypedTextMatchesWholeCharactersOnly) {
    const QString byte = B("\xff");
    const QString high = QString(QChar(0xD83D));
    const QString emoji = S(u"\U0001F4FF");
    struct Case {
        const char* label;
        QString name, from, to, expected;
    };
    const Case cases[] = {
        {"a byte never finds half a pair", S(u"a") + emoji, byte, S(u"y"), S(u"a") + emoji},
        {"a lone high half never finds a pair", emoji + S(u"b"), high, S(u"y"), emoji + S(u"b")},
        {"the byte itself is found beside the pair", emoji + byte, byte, S(u"_"), emoji + S(u"_")},
        {"the whole pair is found", S(u"x") + emoji, emoji, S(u"o"), S(u"xo")},
    };
    for (const Case& c : cases)
        EXPECT_EQ(DisplayFileName(ReplaceAllText(c.name, c.from, c.to)).toStdString(),
                  DisplayFileName(c.expected).toStdString())
            << c.label;

    // The enclosed span starts only at a whole character too.
    EXPECT_EQ(RemoveEnclosedSpan(emoji + S(u"a") + byte + S(u"b)c.txt"), 0, byte, S(u")")),
              emoji + S(u"ac.txt"));
    EXPECT_EQ(RemoveEnclosedSpan(S(u"(") + emoji + S(u"x.txt"), 0, S(u"("), byte),
              S(u"(") + emoji + S(u"x.txt"));
}

TEST(NameBytesTest, DecodedNamesAreTakenOnlyWhenWhole) {
    struct Case {
        const char* label;
        const char* encoding;
        QByteArray bytes;
        std::optional<QString> text;
    };
    const Case cases[] = {
        {"a lossy odd byte", "UTF-16LE", QByteArray("\x61\xff\xfe"), std::nullopt},
        {"a lone surrogate", "UTF-16LE", QByteArray("A\xd8"), std::nullopt},
        {"a slash it did not have", "IBM037", QByteArray("\x61\xc1"), std::nullopt},
        {"each part on its own", "cp949", QByteArray("\xc7\xd1/\xb1\xdb.txt"), S(u"한/글.txt")},
        {"a UTF-8 part stays", "cp949", QByteArray("\xed\x95\x9c/\xb1\xdb"), S(u"한/글")},
        {"cp949 still reads", "cp949", QByteArray("\xc7\xd1\xb1\xdb.txt"), S(u"한글.txt")},
        // U+1F4D3 ends in U+DCD3, which is no escaped byte: the name is UTF-8 already.
        {"a character beyond the basic plane", "windows-1252", QByteArray("\xf0\x9f\x93\x93"),
         std::nullopt},
        {"only the part with a byte", "windows-1252", QByteArray("\xf0\x9f\x93\x93/caf\xe9"),
         S(u"\U0001F4D3/café")},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.label);
        if (!IsNameEncodingKnown(QString::fromLatin1(c.encoding)))
            continue; // not every system's converters know every code page
        const std::optional<QString> text =
            DecodeLegacyName(DecodeFileName(c.bytes), QString::fromLatin1(c.encoding));
        EXPECT_EQ(Shown(text), Shown(c.text));
    }
}

// A pattern that backtracks without end reaches the engine's limit: the row keeps its name and
// is a problem with its reason until the name is set anew.
class RegexLimitTest : public ListFixture {
protected:
    void SetUp() override {
        Add(QStringLiteral("/d/") + QString(30, u'a') + QStringLiteral("!X.txt"));
        Add(QStringLiteral("/d/X.txt"));
    }
};

TEST_F(RegexLimitTest, ReachedLimitMarksTheRowAndThePlanShowsIt) {
    const QString first = m_list.Text(0, COL_NEW);
    const NameOpResult result = ReplaceRegexInNames(m_list, S(u"(a+)+b|X"), S(u"Y"), REGEX_STEM);
    EXPECT_FALSE(result.IsRefused());
    EXPECT_EQ(result.problemRows, 1);
    EXPECT_EQ(NewNames(), (QStringList{first, QStringLiteral("Y.txt")}));
    EXPECT_EQ(m_list.NameProblemOf(0), NameProblem::RegexLimit);
    EXPECT_EQ(m_list.NameProblemOf(1), NameProblem::None);

    for (const RenamePlan& plan : {BuildRenamePlan(m_list), [this] {
                                       std::vector<int> rows;
                                       return BuildListPlanOfInvolvedRows(m_list, rows);
                                   }()}) {
        ASSERT_EQ(plan.rows.size(), 2u);
        EXPECT_EQ(plan.rows[0].state, RowState::Problem);
        EXPECT_EQ(plan.rows[0].problem, RowProblem::RegexLimit);
        EXPECT_EQ(plan.rows[1].state, RowState::Moves);
    }
    EXPECT_EQ(ProblemReason(RowProblem::RegexLimit), S(u"정규식 검사 한도를 넘었습니다."));

    // A later operation leaves the mark: the name still lacks the replacement.
    AddPrefixToNames(m_list, QStringLiteral("p_"));
    EXPECT_EQ(m_list.NameProblemOf(0), NameProblem::RegexLimit);
    // Typed anew, the name is what the user wants.
    SetProposedName(m_list, 0, QStringLiteral("typed.txt"));
    EXPECT_EQ(m_list.NameProblemOf(0), NameProblem::None);
}

TEST_F(RegexLimitTest, ResetClearsTheMark) {
    ReplaceRegexInNames(m_list, S(u"(a+)+b|X"), S(u"Y"), REGEX_WHOLE_NAME);
    EXPECT_EQ(m_list.NameProblemOf(0), NameProblem::RegexLimit);
    ResetNewNames(m_list);
    EXPECT_EQ(m_list.NameProblemOf(0), NameProblem::None);
    EXPECT_EQ(BuildRenamePlan(m_list).problemCount, 0);
}

TEST(RegexPatternTest, BytesInThePatternAreRefusedWithTheEngineMessage) {
    const QString pattern = B("a\xff");
    const NamePattern compiled = CompileNamePattern(pattern);
    EXPECT_FALSE(compiled.IsValid());
    EXPECT_TRUE(CheckRegexParameters(pattern, compiled, RegexReplacement(S(u"x")))
                    .startsWith(S(u"정규식이 잘못되었습니다: ")));
}

} // namespace
