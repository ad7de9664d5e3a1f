// SPDX-License-Identifier: GPL-3.0-or-later
// brevolium-cli's regular-expression, letter-case and date options, run end to end and checked
// against the core.
#include "CliFixture.h"
#include "ops/DateStamp.h"
#include "ops/LetterCase.h"
#include "ops/RegexReplace.h"
#include "support/PhotoFixture.h"

namespace {

// Fixture that writes three files before each test and snapshots the tree. One name has digits
// around a hyphen, one has mixed case and a blank, and one is a Hangul name with a mixed-case
// extension.
class CliPatternsCaseDatesTest : public CliFixture {
protected:
    void SetUp() override {
        // ASSERT_NO_FATAL_FAILURE ends SetUp here if the base fixture failed, so nothing is
        // written into a tree that was not made.
        ASSERT_NO_FATAL_FAILURE(CliFixture::SetUp());
        for (const char* name : m_names)
            m_tree.WriteFile(S(name), name);
        // Taken after the files exist, so an equal snapshot later means a run renamed, made and
        // removed nothing.
        m_before = m_tree.Snapshot();
    }

    QStringList Paths() const {
        QStringList paths;
        for (const char* name : m_names)
            paths << P(name);
        return paths;
    }

    const std::vector<const char*> m_names{"a/12-34.JPG", "a/hello wORLD.txt", "b/여행 사진.Png"};
    Snapshot m_before;
};

// Runs the options through the program and the same steps through the core in the same order, then
// asks for the output ListOutput gives for the core's list.
TEST_F(CliPatternsCaseDatesTest, RegexAndCaseGiveTheNamesTheCoreGives) {
    // Trace for "12-34.JPG": the groups are "12" and "34", so the stem becomes "34-12". Title case
    // leaves the digits, the whole-name pattern finds no "사진", and ext-lower gives ".jpg".
    const CliRun run =
        RunCli(Paths() + QStringList{S("--regex"), S("(\\d+)-(\\d+)"), S("\\2-\\1"), S("--case"),
                                     S("title"), S("--regex-all"), S("사진\\.(\\w+)$"),
                                     S("photo.\\1"), S("--case"), S("ext-lower")});
    // Fills m_list from the same paths, so the core calls below start from the rows the program
    // starts from.
    GatherBatch(Paths());
    ReplaceRegexInNames(m_list, S("(\\d+)-(\\d+)"), S("\\2-\\1"), REGEX_STEM);
    ChangeCaseInNames(m_list, CASE_TITLE);
    // On "여행 사진.Png" group 1 is "Png", giving "여행 photo.Png", and the next step lowers only the
    // extension.
    ReplaceRegexInNames(m_list, S("사진\\.(\\w+)$"), S("photo.\\1"), REGEX_WHOLE_NAME);
    ChangeCaseInNames(m_list, CASE_EXT_LOWER);

    EXPECT_EQ(run.exitCode, 0) << run.err.toStdString();
    EXPECT_EQ(run.out, ListOutput());
    EXPECT_EQ(run.OutLines(), (QStringList{Line("a/12-34.JPG", "a/34-12.jpg"),
                                           Line("a/hello wORLD.txt", "a/Hello World.txt"),
                                           Line("b/여행 사진.Png", "b/여행 photo.png")}));

    // On disk: "ß" becomes "SS", so the new name differs beyond the case of A-Z.
    m_tree.WriteFile(S("a/straße.txt"), "s");
    // --apply here renames on disk, and upper case turns "straße.txt" into the longer
    // "STRASSE.TXT".
    const CliRun applied =
        RunCli({P("a/12-34.JPG"), P("a/straße.txt"), S("--regex"), S("(\\d+)-(\\d+)"), S("\\2-\\1"),
                S("--case"), S("upper"), S("--apply")});
    EXPECT_EQ(applied.exitCode, 0) << applied.err.toStdString();
    EXPECT_TRUE(m_tree.Exists(S("a/34-12.JPG")));
    EXPECT_EQ(m_tree.ReadFile(S("a/STRASSE.TXT")), "s");
    EXPECT_FALSE(m_tree.Exists(S("a/straße.txt")));
}

// Every bad pattern stands before --prefix and --apply. Exit status 1, the exact message and empty
// output show the run stopped there, and the final snapshot shows nothing was renamed.
TEST_F(CliPatternsCaseDatesTest, RefusedPatternStopsBeforeLaterArguments) {
    const std::pair<QStringList, const char*> cases[] = {
        {{S("--regex"), S("(a"), S("x")},
         "정규식이 잘못되었습니다: missing closing parenthesis\n(a\n위치 2\n"},
        {{S("--regex-all"), S(""), S("x")}, "정규식이 비어 있습니다.\n"},
        {{S("--regex"), S("a"), S("\\1")}, "정규식에 1번째 묶음이 없습니다: \\1\n"},
    };
    for (const auto& [tail, message] : cases) {
        const CliRun run =
            RunCli(Paths() + tail + QStringList{S("--prefix"), S("x"), S("--apply")});
        EXPECT_EQ(run.exitCode, 1) << message;
        EXPECT_EQ(run.err, S(message));
        EXPECT_TRUE(run.out.isEmpty()) << run.out.toStdString();
    }
    EXPECT_EQ(m_tree.Snapshot(), m_before);
}

TEST_F(CliPatternsCaseDatesTest, DatesGiveTheNamesTheCoreGives) {
    ASSERT_TRUE(WriteTestPhoto(P("c/DSC01.JPG"), "2019:12:31 23:59:58"));
    m_tree.WriteFile(S("c/memo.txt"), "m");
    for (const char* name : {"c/DSC01.JPG", "c/memo.txt"})
        ASSERT_TRUE(SetModificationTime(P(name), 1577934245));
    const QStringList paths{P("c/DSC01.JPG"), P("c/memo.txt")};
    // The program runs in the zone the test sets for itself.
    ScopedTimeZone zone("Asia/Seoul");
    const CliRun run =
        RunCli(paths + QStringList{S("--date"), S("yyyyMMdd_"), S("photo"), S("front"), S("--date"),
                                   S("_hhmm"), S("mtime"), S("back")});
    GatherBatch(paths);
    InsertDatesInNames(m_list, S("yyyyMMdd_"), DATE_PHOTO_FRONT);
    InsertDatesInNames(m_list, S("_hhmm"), DATE_MODIFIED_BEHIND);

    EXPECT_EQ(run.exitCode, 0) << run.err.toStdString();
    EXPECT_EQ(run.out, ListOutput());
    EXPECT_EQ(run.OutLines(), (QStringList{Line("c/DSC01.JPG", "c/20191231_DSC01_1204.JPG"),
                                           Line("c/memo.txt", "c/20200102_memo_1204.txt")}));
}

// Unknown words end with exit status 2 and a reason at the start of standard error. Only the start
// is compared, so text after the reason may vary.
TEST_F(CliPatternsCaseDatesTest, UnknownWordsAreUsageErrors) {
    const std::pair<QStringList, const char*> cases[] = {
        {{S("--case"), S("camel"), S("--apply")},
         "--case 의 마지막 값은 lower|upper|title|ext-lower"},
        {{S("--apply"), S("--regex"), S("a")}, "값이 모자랍니다 (missing value): --regex"},
        {{S("--date"), S("yyyy"), S("exif"), S("front")},
         "--date 의 끝에서 두 번째 값은 mtime|photo"},
        {{S("--date"), S("yyyy"), S("photo"), S("behind")}, "--date 의 마지막 값은 front|back"},
    };
    for (const auto& [tail, reason] : cases) {
        const CliRun run = RunCli(Paths() + tail);
        EXPECT_EQ(run.exitCode, 2) << reason;
        EXPECT_TRUE(run.err.startsWith(S(reason))) << run.err.toStdString();
        EXPECT_TRUE(run.out.isEmpty());
    }
    EXPECT_EQ(m_tree.Snapshot(), m_before);
}

} // namespace
