// SPDX-License-Identifier: GPL-3.0-or-later
// End-to-end runs of brevolium-cli on temporary trees, checked against the core run in-process.
#include "CliFixture.h"
#include "list/EntryRows.h"
#include "ops/StringEdits.h"

namespace {

// Fixture that adds a two-file run and that run's expected tree; the refused-pass and usage-error
// suites derive from it so their cases can assume rows a.txt and b.txt.
class CliTest : public CliFixture {
protected:
    // The program run on a.txt and b.txt, fresh in the tree, with `tail` after them.
    CliRun RunOnTwoFiles(const std::vector<const char*>& tail) {
        // Different contents let a snapshot tell the two files apart, so a rename or swap between
        // them shows up as a changed tree.
        m_tree.WriteFile(S("a.txt"), "a");
        m_tree.WriteFile(S("b.txt"), "b");
        // The two paths come first, so in the tail row 1 is a.txt and row 2 is b.txt, and every
        // option acts on both.
        QStringList arguments{S("a.txt"), S("b.txt")};
        for (const char* argument : tail)
            arguments << S(argument);
        return RunCli(arguments);
    }
    // The tree exactly as RunOnTwoFiles leaves it before the program runs; comparing against it
    // shows that nothing was renamed.
    static Snapshot TwoFiles() { return {{S("a.txt"), "a"}, {S("b.txt"), "b"}}; }
};

TEST_F(CliTest, PreviewPrintsTargetsAndChangesNothingOnDisk) {
    m_tree.WriteFile(S("photo.jpg"), "p");
    m_tree.WriteFile(S("album/a.txt"), "a");
    m_tree.WriteFile(S("album/deep/b.txt"), "b");
    // Taken before the run, so the final comparison shows that a preview without --apply leaves
    // every file and folder as it was.
    const Snapshot before = m_tree.Snapshot();

    // "--folders files" expands album at every depth, while photo.jpg is listed as given. Prefix
    // and suffix wrap the stem and keep the extension: photo.jpg becomes xphoto_1.jpg.
    const CliRun run = RunCli({S("--folders"), S("files"), S("album"), S("photo.jpg"),
                               S("--prefix"), S("x"), S("--suffix"), S("_1")});

    EXPECT_EQ(run.exitCode, 0) << run.err.toStdString();
    EXPECT_TRUE(run.err.isEmpty()) << run.err.toStdString();
    EXPECT_EQ(run.OutLines(), QStringList({Line("album/a.txt", "album/xa_1.txt"),
                                           Line("album/deep/b.txt", "album/deep/xb_1.txt"),
                                           Line("photo.jpg", "xphoto_1.jpg")}));
    EXPECT_EQ(m_tree.Snapshot(), before);
}

TEST_F(CliTest, PreviewReportsEveryRowThatCouldNotMoveAndExitsOne) {
    m_tree.WriteFile(S("c.txt"), "c");
    m_tree.WriteFile(S("taken.txt"), "outside the list");
    m_tree.WriteFile(S("d.txt"), "d");
    // Rows are a, b, c, d. Rows 1 and 2 both target x.txt. Row 3 targets taken.txt, which exists
    // outside the list. Row 4 targets a.txt, whose file cannot leave because row 1 is itself in
    // conflict.
    const CliRun run = RunOnTwoFiles({"c.txt", "d.txt", "--set", "1", "x.txt", "--set", "2",
                                      "x.txt", "--set", "3", "taken.txt", "--set", "4", "a.txt"});

    // Problems in a preview give exit code 1, but the list is still printed on standard output.
    EXPECT_EQ(run.exitCode, 1);
    EXPECT_EQ(run.OutLines().size(), 4) << "the list is shown as ever";
    EXPECT_EQ(run.ErrLines(),
              QStringList({Line("a.txt", "x.txt") + S("\t다른 행과 대상 경로가 같습니다."),
                           Line("b.txt", "x.txt") + S("\t다른 행과 대상 경로가 같습니다."),
                           Line("c.txt", "taken.txt") + S("\t대상 경로에 이미 파일이 있습니다."),
                           Line("d.txt", "a.txt") + S("\t대상 경로의 파일이 옮겨지지 않습니다.")}));
    // A preview never writes, so the occupied target keeps its content.
    EXPECT_EQ(m_tree.ReadFile(S("taken.txt")), QByteArray("outside the list"));

    // a and b trade names. Each target is the path of another row that moves away, so the cycle is
    // not reported as a conflict.
    const CliRun swap = RunCli(
        {S("a.txt"), S("b.txt"), S("--set"), S("1"), S("b.txt"), S("--set"), S("2"), S("a.txt")});
    EXPECT_EQ(swap.exitCode, 0) << swap.err.toStdString();
    EXPECT_TRUE(swap.err.isEmpty());
}

TEST_F(CliTest, ReplaceFirstAndLastTakeOneOccurrence) {
    m_tree.WriteFile(S("a.b.c.txt"));
    m_tree.WriteFile(S(".x.y"));
    // The edits apply to the whole name, extension and leading dot included, in the order given.
    // a.b.c.txt becomes a.b.c_txt after the last dot is replaced, then a-b.c_txt. .x.y becomes
    // .x_y, then -x_y.
    const CliRun run = RunCli({S("a.b.c.txt"), S(".x.y"), S("--replace-last"), S("."), S("_"),
                               S("--replace-first"), S("."), S("-")});
    EXPECT_EQ(run.exitCode, 0) << run.err.toStdString();
    EXPECT_TRUE(run.OutLines().contains(Line("a.b.c.txt", "a-b.c_txt"))) << run.out.toStdString();
    EXPECT_TRUE(run.OutLines().contains(Line(".x.y", "-x_y"))) << run.out.toStdString();
}

// b.txt and c.txt both aim at a.txt, which is taken by a file outside the list.
TEST_F(CliTest, FixConflictsNumbersTakenTargetsThenApplies) {
    m_tree.WriteFile(S("a.txt"), "kept");
    m_tree.WriteFile(S("b.txt"), "b");
    m_tree.WriteFile(S("c.txt"), "c");
    const CliRun run = RunCli({S("b.txt"), S("c.txt"), S("--set"), S("1"), S("a.txt"), S("--set"),
                               S("2"), S("a.txt"), S("--fix-conflicts"), S("--apply")});
    // --fix-conflicts leaves the existing a.txt alone and numbers the two rows from 2, in row
    // order, so the pass succeeds.
    EXPECT_EQ(run.exitCode, 0) << run.err.toStdString();
    EXPECT_EQ(m_tree.Snapshot(),
              (Snapshot{{S("a.txt"), "kept"}, {S("a (2).txt"), "b"}, {S("a (3).txt"), "c"}}));
}

TEST_F(CliTest, SkipHiddenHoldsForTheFoldersAfterIt) {
    for (const char* file :
         {"one/a.txt", "one/.b", "one/.git/c", "two/d.txt", "two/.e", "two/x/.f/g"})
        m_tree.WriteFile(S(file));
    // --skip-hidden affects only "two". Under "one", .b and .git/c are kept. Under "two", .e and
    // the hidden folder x/.f are skipped. two/.e is still listed because it is named directly.
    const CliRun run =
        RunCli({S("--folders"), S("files"), S("one"), S("--skip-hidden"), S("two"), S("two/.e")});
    EXPECT_EQ(run.exitCode, 0) << run.err.toStdString();
    EXPECT_EQ(run.OutLines(),
              QStringList({Line("one/.b", "one/.b"), Line("one/.git/c", "one/.git/c"),
                           Line("one/a.txt", "one/a.txt"), Line("two/.e", "two/.e"),
                           Line("two/d.txt", "two/d.txt")}));
}

TEST_F(CliTest, ChainGivesTheNamesTheCoreGives) {
    m_tree.WriteFile(S("사진.jpg"));
    m_tree.WriteFile(S("archive.tar.gz"));
    m_tree.WriteFile(S(".profile"));
    m_tree.WriteFile(S("README"));
    m_tree.MakeFolder(S("My.Folder"));
    m_tree.WriteFile(S("later/aa.txt"));
    m_tree.WriteFile(S("later/sub/a.b.txt"));

    // Paths relative to the working folder, with a trailing '/' and a detour through "..".
    const CliRun run = RunCli({S("사진.jpg"),
                               S("My.Folder/"),
                               S("archive.tar.gz"),
                               S("later/../.profile"),
                               S("README"),
                               S("--replace"),
                               S("a"),
                               S("aa"),
                               S("--prefix"),
                               S("새_"),
                               S("--suffix"),
                               S("_1"),
                               S("--set"),
                               S("2"),
                               S("직접.txt"),
                               S("--folders"),
                               S("files"),
                               S("later"),
                               S("--suffix"),
                               S("-z"),
                               S("--replace"),
                               S("."),
                               S("_")});

    // The same steps are replayed on the in-process list m_list, so the CLI output is checked
    // against what the core produces rather than against hand-written names. The paths arrive
    // already resolved: "My.Folder/" and "later/../.profile" become P("My.Folder") and
    // P(".profile").
    GatherBatch({P("사진.jpg"), P("My.Folder"), P("archive.tar.gz"), P(".profile"), P("README")});
    ReplaceTextInNames(m_list, S("a"), S("aa"));
    AddPrefixToNames(m_list, S("새_"));
    AddSuffixToNames(m_list, S("_1"));
    // CLI row numbers count from 1 and the core's index counts from 0, so "--set 2" is index 1,
    // the row for My.Folder.
    SetProposedName(m_list, 1, S("직접.txt"));
    // FOLDER_FILES is the core's counterpart of "--folders files"; it expands later/ into its two
    // files.
    GatherBatch({P("later")}, FOLDER_FILES);
    AddSuffixToNames(m_list, S("-z"));
    ReplaceTextInNames(m_list, S("."), S("_"));

    EXPECT_EQ(run.exitCode, 0) << run.err.toStdString();
    // Five rows come from the first batch and two from the expanded folder.
    ASSERT_EQ(m_list.RowCount(), 7);
    EXPECT_EQ(run.OutLines(), ListLines());
    // The second batch comes after the edits of the first, so it got none of them.
    EXPECT_TRUE(run.OutLines().contains(Line("later/aa.txt", "later/aa-z_txt")))
        << run.out.toStdString();
}

TEST_F(CliTest, ResetAndListedPathsFollowTheCoreAcrossBatches) {
    m_tree.WriteFile(S("b.txt"));
    m_tree.WriteFile(S("a.txt"));
    m_tree.WriteFile(S("c.txt"));

    // a.txt comes again in the second batch and is dropped, being listed already.
    const CliRun run = RunCli({S("b.txt"), S("a.txt"), S("--prefix"), S("x"), S("--reset"),
                               S("--suffix"), S("_2"), S("c.txt"), S("./a.txt")});

    // The second batch names a.txt again, as ./a.txt on the command line. Both sides must drop it
    // for the counts to agree.
    GatherBatch({P("b.txt"), P("a.txt")});
    AddPrefixToNames(m_list, S("x"));
    // The reset discards the x prefix, so b and a end up with only the _2 suffix, and c.txt,
    // gathered afterwards, gets neither.
    ResetNewNames(m_list);
    AddSuffixToNames(m_list, S("_2"));
    GatherBatch({P("c.txt"), P("a.txt")});

    EXPECT_EQ(run.exitCode, 0) << run.err.toStdString();
    // Three rows, because the repeated a.txt adds none.
    ASSERT_EQ(m_list.RowCount(), 3);
    EXPECT_EQ(run.OutLines(), ListLines());
}

TEST_F(CliTest, FoldersAreEntriesUntilFilesIsAnswered) {
    m_tree.WriteFile(S("d/x.txt"));
    m_tree.WriteFile(S("d/sub/y.txt"));
    m_tree.MakeFolder(S("d/empty"));
    m_tree.WriteFile(S("e/z.txt"));

    // With no --folders answer, a folder is a single entry whose target is its own path.
    const CliRun itself = RunCli({S("d")});
    EXPECT_EQ(itself.exitCode, 0) << itself.err.toStdString();
    EXPECT_EQ(itself.OutLines(), QStringList({Line("d", "d")}));

    // Expanded at every depth with no folder as an entry; the answer holds from there on,
    // until it is given again.
    const CliRun mixed =
        RunCli({S("--folders"), S("files"), S("d"), S("--folders"), S("itself"), S("e")});
    // d is walked at every depth, and its empty subfolder adds no row. "itself" then applies to e,
    // which stays one entry.
    EXPECT_EQ(mixed.exitCode, 0) << mixed.err.toStdString();
    EXPECT_EQ(mixed.OutLines(), QStringList({Line("d/sub/y.txt", "d/sub/y.txt"),
                                             Line("d/x.txt", "d/x.txt"), Line("e", "e")}));
}

TEST_F(CliTest, ApplyRenamesAndLaterStepsSeeTheNewNames) {
    m_tree.WriteFile(S("a.txt"), "A");
    m_tree.WriteFile(S("b.txt"), "B");
    m_tree.WriteFile(S("Zeta/c.txt"), "C");

    // Two passes run in one command. The suffix step after the first --apply works on the x- names
    // that the first pass put on disk.
    const CliRun run = RunCli({S("a.txt"), S("b.txt"), S("Zeta"), S("--prefix"), S("x-"),
                               S("--apply"), S("--suffix"), S("_1"), S("--apply")});

    EXPECT_EQ(run.exitCode, 0) << run.err.toStdString();
    // Each pass writes the completion message once on standard error.
    EXPECT_EQ(run.err, kDone + u'\n' + kDone + u'\n');
    // Each row: its path before the last pass, its target, what the pass did.
    EXPECT_EQ(run.OutLines(), QStringList({Applied("x-a.txt", "x-a_1.txt", "moved"),
                                           Applied("x-b.txt", "x-b_1.txt", "moved"),
                                           Applied("x-Zeta", "x-Zeta_1", "moved")}));
    // The folder moved with its contents: c.txt now sits under x-Zeta_1.
    EXPECT_EQ(m_tree.Snapshot(), Snapshot({{S("x-Zeta_1"), "<dir>"},
                                           {S("x-Zeta_1/c.txt"), "C"},
                                           {S("x-a_1.txt"), "A"},
                                           {S("x-b_1.txt"), "B"}}));
}

struct RefusedCase {
    // Names the test instance, through the instantiation's name generator, and is what PrintTo
    // shows.
    const char* label;
    std::vector<const char*> arguments; // after the paths a.txt and b.txt
    const char* message;                // with %1 for the tree's root
    std::vector<const char*> problems;  // each row's path, target and reason, TAB-separated
    std::vector<const char*> rows;      // the list printed, as a preview prints it
};

// GoogleTest calls this to print a parameter in failure output; printing only the label keeps the
// output to one word.
void PrintTo(const RefusedCase& c, std::ostream* os) {
    *os << c.label;
}

class RefusedProposalTest : public CliTest, public ::testing::WithParamInterface<RefusedCase> {};

// A refused pass lists every row as a preview does, and says on standard error why, naming
// the path of every row that cannot move.
TEST_P(RefusedProposalTest, RefusesWithTheMessageListsTheRowsAndRenamesNothing) {
    const RefusedCase& c = GetParam();
    const CliRun run = RunOnTwoFiles(c.arguments);

    EXPECT_EQ(run.exitCode, 1);
    QString problems;
    // Every %1 becomes the tree's root and each problem line ends in a newline. Standard error
    // must equal the message followed by these lines, with nothing else.
    for (const char* line : c.problems)
        problems += S(line).replace(QStringLiteral("%1"), m_tree.Root()) + u'\n';
    EXPECT_EQ(run.err, S(c.message).replace(QStringLiteral("%1"), m_tree.Root()) + problems);
    QStringList rows;
    for (const char* row : c.rows)
        rows << S(row).replace(QStringLiteral("%1"), m_tree.Root());
    EXPECT_EQ(run.OutLines(), rows);
    // A refused pass moves no row, not even rows that had no problem. In EmptyName, a.txt to
    // na.txt is valid yet stays undone.
    EXPECT_EQ(m_tree.Snapshot(), TwoFiles());
}

// In DuplicateTarget, the "--prefix never" after --apply would show in the printed rows if the run
// went on past the refusal. In TargetOfAnUnchangedRow, b.txt keeps its own name, so row 1 collides
// with it. In EmptyName, the empty name leaves the target as the root followed by "/". The last
// argument gives each instance its label as its test name.
INSTANTIATE_TEST_SUITE_P(
    Cli, RefusedProposalTest,
    ::testing::Values(RefusedCase{"DuplicateTarget",
                                  {"--prefix", "n", "--set", "2", "na.txt", "--apply", "--prefix",
                                   "never"},
                                  "중복되는 이름이 있습니다.\n%1/na.txt\n",
                                  {"%1/a.txt\t%1/na.txt\t다른 행과 대상 경로가 같습니다.",
                                   "%1/b.txt\t%1/na.txt\t다른 행과 대상 경로가 같습니다."},
                                  {"%1/a.txt\t%1/na.txt", "%1/b.txt\t%1/na.txt"}},
                      RefusedCase{"TargetOfAnUnchangedRow",
                                  {"--set", "1", "b.txt", "--apply"},
                                  "중복되는 이름이 있습니다.\n%1/b.txt\n",
                                  {"%1/a.txt\t%1/b.txt\t다른 행과 대상 경로가 같습니다.",
                                   "%1/b.txt\t%1/b.txt\t다른 행과 대상 경로가 같습니다."},
                                  {"%1/a.txt\t%1/b.txt", "%1/b.txt\t%1/b.txt"}},
                      RefusedCase{"NameLeavingTheFolder",
                                  {"--set", "1", "../a.txt", "--apply"},
                                  "상위 폴더(..)를 가리키는 이름이 있습니다.\n%1/../a.txt\n",
                                  {"%1/a.txt\t%1/../a.txt\t이름에 상위 폴더(..)가 있습니다."},
                                  {"%1/a.txt\t%1/../a.txt", "%1/b.txt\t%1/b.txt"}},
                      RefusedCase{"EmptyName",
                                  {"--prefix", "n", "--set", "2", "", "--apply"},
                                  "이름이 지정되지 않은 경우가 있습니다.\n",
                                  {"%1/b.txt\t%1/\t이름이 비어 있습니다."},
                                  {"%1/a.txt\t%1/na.txt", "%1/b.txt\t%1/"}}),
    [](const auto& info) { return std::string(info.param.label); });

TEST_F(CliTest, FailedMoveIsReportedAndTheOtherRowsMove) {
    m_tree.WriteFile(S("taken.txt"), "kept");

    // The first row aims at a file that already exists. This case is not refused ahead of time;
    // the move is tried and fails. The "--prefix never" after --apply checks that the run stops
    // there.
    const CliRun run = RunOnTwoFiles(
        {"--set", "1", "taken.txt", "--set", "2", "free.txt", "--apply", "--prefix", "never"});

    EXPECT_EQ(run.exitCode, 1);
    // The failure is reported as "path -> target" followed by the failure words. Only the start is
    // checked.
    EXPECT_TRUE(run.err.startsWith(P("a.txt") + S(" -> ") + P("taken.txt") + S(" 변경 실패.\n")));
    // The run stops, and the list still tells which rows moved.
    EXPECT_EQ(run.OutLines(), QStringList({Applied("a.txt", "taken.txt", "failed"),
                                           Applied("b.txt", "free.txt", "moved")}));
    // a.txt stayed put, taken.txt kept its content, and b.txt still moved.
    EXPECT_EQ(m_tree.Snapshot(),
              Snapshot({{S("a.txt"), "a"}, {S("free.txt"), "b"}, {S("taken.txt"), "kept"}}));
}

struct UsageCase {
    const char* label;
    // After "a.txt b.txt --prefix n". An error found while reading the line stops even an
    // earlier --apply; a row number is checked where it stands, so --apply follows it.
    std::vector<const char*> arguments;
    const char* reason; // the start of the first line of standard error
};

void PrintTo(const UsageCase& c, std::ostream* os) {
    *os << c.label;
}

class UsageErrorTest : public CliTest, public ::testing::WithParamInterface<UsageCase> {};

TEST_P(UsageErrorTest, ExitsWithTheReasonAndAPointerToTheHelpAndRenamesNothing) {
    // "--prefix n" always comes before the case's arguments, so parsing has already accepted one
    // valid option before reaching the error.
    std::vector<const char*> tail{"--prefix", "n"};
    tail.insert(tail.end(), GetParam().arguments.begin(), GetParam().arguments.end());
    const CliRun run = RunOnTwoFiles(tail);

    EXPECT_EQ(run.exitCode, 2);
    const QStringList lines = run.ErrLines();
    // Exactly two lines are expected: the reason, and the pointer to the help.
    ASSERT_EQ(lines.size(), 2) << run.err.toStdString();
    EXPECT_TRUE(lines[0].startsWith(S(GetParam().reason))) << lines[0].toStdString();
    EXPECT_EQ(lines[1], kHelpHint);
    // Unlike a refused pass, a usage error prints no list at all.
    EXPECT_TRUE(run.out.isEmpty()) << run.out.toStdString();
    // Nothing is renamed, even where --apply comes before the bad argument in the case.
    EXPECT_EQ(m_tree.Snapshot(), TwoFiles());
}

// RowZero and RowAfterTheLast put --set before --apply because a row number is checked where it
// stands. The rest show that an out-of-range, signed, blank-led, lettered or fractional number is
// rejected as a whole rather than read in part.
INSTANTIATE_TEST_SUITE_P(
    Cli, UsageErrorTest,
    ::testing::Values(
        UsageCase{
            "UnknownOption", {"--apply", "--shuffle", "name"}, "알 수 없는 옵션입니다: --shuffle"},
        UsageCase{"SingleDash", {"--apply", "-"}, "알 수 없는 옵션입니다: -"},
        UsageCase{"MissingValue",
                  {"--apply", "--replace", "a"},
                  "값이 모자랍니다 (missing value): --replace"},
        UsageCase{"MissingValues", {"--apply", "--set"}, "값이 모자랍니다 (missing value): --set"},
        UsageCase{"UnknownFolderAnswer", {"--apply", "--folders", "yes"}, "--folders"},
        UsageCase{"EmptyPath", {"--apply", ""}, "빈 경로입니다 (empty path)."},
        UsageCase{"RowZero", {"--set", "0", "x", "--apply"}, "목록에 없는 행 번호입니다"},
        UsageCase{"RowAfterTheLast", {"--set", "3", "x", "--apply"}, "목록에 없는 행 번호입니다"},
        // A number must be a whole number in range: nothing is read into it.
        UsageCase{"RowWithoutDigits", {"--apply", "--set", "x", "x"}, "--set ROW 는"},
        UsageCase{"RowHugeNegative", {"--apply", "--set", "-99999999999", "x"}, "--set ROW 는"},
        UsageCase{"RowHugePositive", {"--apply", "--set", "99999999999", "x"}, "--set ROW 는"},
        UsageCase{"NumberStartWithLetters",
                  {"--apply", "--number", "1", "abc", "back"},
                  "--number START 는"},
        UsageCase{
            "NumberWidthNegative", {"--apply", "--number", "-5", "1", "back"}, "--number WIDTH 는"},
        UsageCase{"PadWidthBeyondAnInt",
                  {"--apply", "--pad", "99999999999999999999", "last"},
                  "--pad WIDTH 는"},
        UsageCase{"PadWidthWithAPlusSign", {"--apply", "--pad", "+3", "last"}, "--pad WIDTH 는"},
        UsageCase{"PositionWithADecimalPoint",
                  {"--apply", "--delete-position", "1.5", "2", "front"},
                  "--delete-position FROM 는"},
        UsageCase{"PositionEndEmpty",
                  {"--apply", "--delete-position", "1", "", "front"},
                  "--delete-position TO 는"},
        UsageCase{"NumberStartWithABlank",
                  {"--apply", "--number", "3", " 1", "back"},
                  "--number START 는"}),
    [](const auto& info) { return std::string(info.param.label); });

TEST_F(CliTest, RowNumberCountsTheRowsAtItsPlaceInTheLine) {
    m_tree.WriteFile(S("a.txt"));
    m_tree.WriteFile(S("b.txt"));

    // Row 2 exists only once the second batch is in.
    EXPECT_EQ(RunCli({S("a.txt"), S("--set"), S("2"), S("x"), S("b.txt")}).exitCode, 2);
    const CliRun run = RunCli({S("a.txt"), S("b.txt"), S("--set"), S("2"), S("x")});
    EXPECT_EQ(run.exitCode, 0) << run.err.toStdString();
    // value(1) is the second printed line, that is row 2, b.txt.
    EXPECT_EQ(run.OutLines().value(1), Line("b.txt", "x"));
}

TEST_F(CliTest, ValuesAreTakenAsTypedEvenWhenTheyLookLikeOptions) {
    m_tree.WriteFile(S("a.txt"));

    // Each value is taken as typed: "--help" becomes the prefix, "a" is replaced by "-", and "%1"
    // is a literal suffix. So a.txt becomes --helpa.txt, then --help-.txt, then --help-%1.txt.
    const CliRun run = RunCli({S("a.txt"), S("--prefix"), S("--help"), S("--replace"), S("a"),
                               S("-"), S("--suffix"), S("%1")});

    EXPECT_EQ(run.exitCode, 0) << run.err.toStdString();
    EXPECT_EQ(run.OutLines(), QStringList({Line("a.txt", "--help-%1.txt")}));
}

TEST_F(CliTest, HelpPrintsTheUsageAndRunsNothing) {
    m_tree.WriteFile(S("a.txt"));
    const Snapshot before = m_tree.Snapshot();

    // --help comes before --apply, so the apply must not run.
    const CliRun run = RunCli({S("a.txt"), S("--prefix"), S("n"), S("--help"), S("--apply")});

    // Help succeeds with exit 0 and writes to standard output, not standard error.
    EXPECT_EQ(run.exitCode, 0);
    EXPECT_TRUE(run.err.isEmpty()) << run.err.toStdString();
    EXPECT_TRUE(run.out.startsWith(kUsageLine + u'\n')) << run.out.toStdString();
    for (const char* option :
         {"--folders",     "--replace",         "--prefix",          "--suffix",
          "--set",         "--reset",           "--apply",           "--help",
          "--delete-name", "--delete-position", "--delete-enclosed", "--digits-only",
          "--pad",         "--number",          "--delete-ext",      "--add-ext",
          "--change-ext",  "--folder-front",    "--folder-behind",   "--unify",
          "--sort",        "--paths-from",      "--names-from",      "--save-names",
          "--save-paths",  "--decode-names"})
        EXPECT_TRUE(run.out.contains(S(option))) << option;
    // The --prefix and --apply around --help changed nothing on disk.
    EXPECT_EQ(m_tree.Snapshot(), before);
}

} // namespace
