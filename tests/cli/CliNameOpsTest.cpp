// SPDX-License-Identifier: GPL-3.0-or-later
// brevolium-cli's deletions and number operations, run end to end and checked against the core.
#include "CliFixture.h"
#include "ops/Deletions.h"
#include "ops/NumberOps.h"

namespace {

// Every test starts from three files and a dotted folder, each file holding its own path as
// content, so a snapshot after renaming shows which file went where.
class CliNameOpsTest : public CliFixture {
protected:
    void SetUp() override {
        // A fatal failure in the base setup stops here, before any file is written.
        ASSERT_NO_FATAL_FAILURE(CliFixture::SetUp());
        for (const char* name : m_names)
            m_tree.WriteFile(S(name), name);
        // The folder's name has both a dot and a digit, so extension and number handling meet it
        // just as they meet the files.
        m_tree.MakeFolder(S("a/take7.v2"));
        // This snapshot is taken after setup so the refusal tests can show that the tree is
        // untouched.
        m_before = m_tree.Snapshot();
    }

    // The program on the tree's entries (in path order, the folder as an entry of its own),
    // then `tail`.
    CliRun RunOnEntries(const QStringList& tail) const { return RunCli(Paths() + tail); }

    // The folder comes last here, yet the program lists rows in path order, so a/take7.v2 sits
    // second, between a/k(9)z 3.txt and a/x.txt.
    QStringList Paths() const {
        QStringList paths;
        for (const char* name : m_names)
            paths << P(name);
        paths << P("a/take7.v2");
        return paths;
    }

    const std::vector<const char*> m_names{"a/k(9)z 3.txt", "a/x.txt", "b/photo12.jpg"};
    Snapshot m_before;
};

TEST_F(CliNameOpsTest, DeletionsGiveTheNamesTheCoreGives) {
    // Three --delete-position deletions are given, but the core gets only two calls: the 0 0 end
    // deletion must change nothing for the outputs to match.
    const CliRun run =
        RunOnEntries({S("--delete-enclosed"), S("(("), S(")"), S("--delete-position"), S("2"),
                      S("0"), S("front"), S("--delete-position"), S("0"), S("0"), S("end"),
                      S("--delete-position"), S("0"), S("1"), S("end"), S("--delete-name")});
    GatherBatch(Paths());
    RemoveEnclosedSpansInNames(m_list, S("(("), S(")"));
    RemovePositionsInNames(m_list, 2, 0, DELETE_FROM_FRONT);
    RemovePositionsInNames(m_list, 0, 1, DELETE_FROM_END);
    RemoveStemsOfNames(m_list);

    // The files' stems are deleted down to ".txt" and ".jpg", hidden names whose stem is the
    // whole name, and the folder's to nothing: the last deletion leaves every name empty, a
    // preview that could not be applied, which the program says.
    EXPECT_EQ(run.exitCode, 1) << run.err.toStdString();
    // Each error line shows the source, a target that is only its folder with an empty name, and
    // the reason; the lines follow path order.
    EXPECT_EQ(run.ErrLines(),
              QStringList({Line("a/k(9)z 3.txt", "a/") + S("\t이름이 비어 있습니다."),
                           Line("a/take7.v2", "a/") + S("\t이름이 비어 있습니다."),
                           Line("a/x.txt", "a/") + S("\t이름이 비어 있습니다."),
                           Line("b/photo12.jpg", "b/") + S("\t이름이 비어 있습니다.")}));
    EXPECT_EQ(run.out, ListOutput());
}

TEST_F(CliNameOpsTest, NumberOperationsGiveTheNamesTheCoreGives) {
    const CliRun run = RunOnEntries({S("--pad"), S("3"), S("last"), S("--pad"), S("4"), S("first"),
                                     S("--number"), S("2"), S("0"), S("folder-front"),
                                     S("--digits-only"), S("--number"), S("1"), S("9"), S("back")});
    GatherBatch(Paths());
    PadDigitRunsInNames(m_list, 3, PAD_LAST_NUMBER);
    PadDigitRunsInNames(m_list, 4, PAD_FIRST_NUMBER);
    AddNumbersToNames(m_list, 2, 0, NUMBER_FOLDER_FRONT);
    StripNonDigitsInNames(m_list);
    // Start 9 across all four rows gives 9, 10, 11, 12, and width 1 does not cut the two-digit 12.
    AddNumbersToNames(m_list, 1, 9, NUMBER_BEHIND);

    EXPECT_EQ(run.exitCode, 0) << run.err.toStdString();
    EXPECT_EQ(run.out, ListOutput());
    // Rows 1 to 3 lie in "a" and row 4 in "b", which starts again at 0: "00", then the
    // padded "0012", then the last numbering's 12.
    EXPECT_TRUE(run.out.contains(P("b/00001212.jpg"))) << run.out.toStdString();
}

TEST_F(CliNameOpsTest, NumberingTakesAStepBeforeThePlacement) {
    // Start 0 with step 10 gives 0, 10, 20 to folder a's three path-ordered rows, so x.txt, the
    // third, gets 20 at width 2.
    const CliRun run = RunOnEntries({S("--number"), S("2"), S("0"), S("10"), S("folder-front")});
    GatherBatch(Paths());
    AddNumbersToNames(m_list, 2, 0, NUMBER_FOLDER_FRONT, 10);
    EXPECT_EQ(run.exitCode, 0) << run.err.toStdString();
    EXPECT_EQ(run.out, ListOutput());
    EXPECT_TRUE(run.out.contains(P("a/20x.txt"))) << run.out.toStdString();

    // A step of zero, a negative one or one that is no number stops the run before anything.
    for (const char* step : {"0", "-3", "x1"}) {
        // The step is checked while the arguments are read: exit 2, the first error line names the
        // bad value, and nothing is listed.
        const CliRun refused = RunOnEntries({S("--number"), S("2"), S("0"), S(step), S("back")});
        EXPECT_EQ(refused.exitCode, 2) << step;
        ASSERT_FALSE(refused.ErrLines().isEmpty());
        EXPECT_EQ(refused.ErrLines()[0],
                  S("--number STEP 은 1부터 2147483647까지의 정수여야 합니다: ") + S(step));
        EXPECT_TRUE(refused.out.isEmpty());
    }
    EXPECT_EQ(m_tree.Snapshot(), m_before);
}

TEST_F(CliNameOpsTest, NumbersAreAppliedOnDisk) {
    // Width 2 from 1 at the front numbers all four rows across both folders in path order, the
    // folder included; each file's content still shows its old path.
    const CliRun run = RunOnEntries({S("--number"), S("2"), S("1"), S("front"), S("--apply")});
    EXPECT_EQ(run.exitCode, 0) << run.err.toStdString();
    EXPECT_EQ(m_tree.Snapshot(), (Snapshot{{S("a"), "<dir>"},
                                           {S("a/01k(9)z 3.txt"), "a/k(9)z 3.txt"},
                                           {S("a/02take7.v2"), "<dir>"},
                                           {S("a/03x.txt"), "a/x.txt"},
                                           {S("b"), "<dir>"},
                                           {S("b/04photo12.jpg"), "b/photo12.jpg"}}));
}

// One refused case: a label for the test's name, the option words, and the exact error the program
// must print.
struct Refusal {
    const char* label;
    std::vector<const char*> arguments;
    const char* message;
};

// Lets gtest print a parameter by its label in failure messages.
void PrintTo(const Refusal& refusal, std::ostream* os) {
    *os << refusal.label;
}

// Inheriting the fixture gives each case the same fresh tree and its before snapshot.
class CliRefusalTest : public CliNameOpsTest, public ::testing::WithParamInterface<Refusal> {};

// The refused options come first and --prefix never --apply after them; exit 1 rather than 2, one
// exact error line and an untouched tree show that the operation's own check stops the run before
// later arguments.
TEST_P(CliRefusalTest, StopsWithTheMessageBeforeLaterArguments) {
    QStringList tail;
    for (const char* argument : GetParam().arguments)
        tail << S(argument);
    tail << S("--prefix") << S("never") << S("--apply");
    const CliRun run = RunOnEntries(tail);
    EXPECT_EQ(run.exitCode, 1);
    EXPECT_EQ(run.err, S(GetParam().message) + u'\n');
    EXPECT_TRUE(run.out.isEmpty()) << run.out.toStdString();
    EXPECT_EQ(m_tree.Snapshot(), m_before);
}

// The label also names each instantiated test; NumberWidthZero is refused even though a valid
// --digits-only comes before it.
INSTANTIATE_TEST_SUITE_P(
    Cli, CliRefusalTest,
    ::testing::Values(
        Refusal{"StartAfterEnd",
                {"--delete-position", "5", "3", "front"},
                "시작점이 끝점보다 뒤에 있습니다."},
        Refusal{"StartFromTheEnd",
                {"--delete-position", "1", "2", "end"},
                "맨 뒤에서부터 삭제할때는 '~까지'만 필요합니다."},
        Refusal{"MissingEndCharacter",
                {"--delete-enclosed", "(", ""},
                "시작/끝 문자가 정확하게 지정되지 않았습니다."},
        Refusal{"PadWidthZero", {"--pad", "0", "last"}, "자리수 입력이 잘못되었습니다."},
        Refusal{"PadWidthTooLarge", {"--pad", "256", "first"}, "자리수 입력이 잘못되었습니다."},
        Refusal{"NumberWidthZero",
                {"--digits-only", "--number", "0", "1", "back"},
                "자리수 입력이 잘못되었습니다."}),
    [](const auto& info) { return std::string(info.param.label); });

// A choice word outside the listed ones, or an option cut short by the end of the arguments, is a
// usage error with exit 2 and a message that starts with the accepted words; the last case puts
// --apply first, so it is present yet the tree stays unchanged.
TEST_F(CliNameOpsTest, UnknownChoiceWordOrMissingValueIsAUsageError) {
    const std::pair<QStringList, const char*> cases[] = {
        {{S("--pad"), S("3"), S("middle"), S("--apply")}, "--pad 의 마지막 값은 last|first"},
        {{S("--delete-position"), S("1"), S("2"), S("back"), S("--apply")},
         "--delete-position 의 마지막 값은 front|end"},
        {{S("--number"), S("2"), S("1"), S("folder"), S("--apply")},
         "--number 의 마지막 값은 back|front|folder-back|folder-front"},
        {{S("--apply"), S("--number"), S("2"), S("1")},
         "값이 모자랍니다 (missing value): --number"},
    };
    for (const auto& [tail, reason] : cases) {
        const CliRun run = RunOnEntries(tail);
        EXPECT_EQ(run.exitCode, 2) << reason;
        EXPECT_TRUE(run.err.startsWith(S(reason))) << run.err.toStdString();
        EXPECT_TRUE(run.out.isEmpty());
    }
    EXPECT_EQ(m_tree.Snapshot(), m_before);
}

} // namespace
