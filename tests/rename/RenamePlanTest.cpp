// SPDX-License-Identifier: GPL-3.0-or-later
#include "rename/RenamePlan.h"
#include "support/Text.h"

#include <QStringList>
#include <gtest/gtest.h>

namespace {

// One input row for MakeRows; a null `folder` keeps the source's own folder, while an empty
// `folder` (as in the cut cases below) means /r itself.
struct RowIn {
    const char* source; // relative to /r
    const char* name;   // proposed name; its folder is the source's unless `folder` is given
    bool isDirectory = false;
    const char* folder = nullptr;
};

// Turns short test rows into PlanRows under the root /r, deriving each row's target folder so that
// cases only spell out what differs from a plain in-place rename.
std::vector<PlanRow> MakeRows(const std::vector<RowIn>& in) {
    std::vector<PlanRow> rows;
    for (const RowIn& r : in) {
        PlanRow row;
        row.source = S("/r/") + S(r.source);
        row.name = S(r.name);
        // With no folder given, the folder is the source cut at its last slash: "d/x" becomes
        // "/r/d/x", then "/r/d".
        const QString folder =
            r.folder ? S("/r/") + S(r.folder) : row.source.left(row.source.lastIndexOf(u'/'));
        // An empty folder would otherwise yield "/r/" with a trailing slash, so it is mapped to
        // "/r" to compare equal with the folder derived for top-level sources.
        row.folder = r.folder && !*r.folder ? S("/r") : folder;
        row.isDirectory = r.isDirectory;
        rows.push_back(row);
    }
    return rows;
}

// The moves as "from>to" relative to /r, temporary names shown as "~".
QStringList MovesText(const RenamePlan& plan) {
    QStringList text;
    for (const PlannedMove& move : MoveList(plan)) {
        // Strips the three characters of "/r/" and collapses a temporary name to "~", since its
        // generated suffix varies: a path starting at the prefix, such as "/r/" plus the prefix
        // plus the rest, shows as "~".
        const auto shown = [](QString path) {
            path.remove(0, 3);
            const qsizetype temp = path.indexOf(TemporaryNamePrefix());
            return temp < 0 ? path : path.left(temp) + u'~';
        };
        text.append(shown(move.from) + u'>' + shown(move.to));
    }
    return text;
}

struct OrderCase {
    const char* label;
    std::vector<RowIn> rows;
    std::vector<const char*> moves;
};

class OrderPlanTest : public ::testing::TestWithParam<OrderCase> {};

TEST_P(OrderPlanTest, MovesRunInAnOrderThatFreesEachTargetFirst) {
    const OrderCase& c = GetParam();
    // Order is only meaningful after BuildRenamePlan has marked problems, so OrderPlan always runs
    // on its output, and these cases expect no problems.
    RenamePlan plan = BuildRenamePlan(MakeRows(c.rows));
    OrderPlan(plan);
    EXPECT_EQ(plan.problemCount, 0);
    QStringList expected;
    for (const char* move : c.moves)
        expected.append(S(move));
    EXPECT_EQ(MovesText(plan), expected);
    // The toTemporary flag must agree with the target path itself, so a move into a temporary name
    // is never misreported as a final one.
    for (const PlannedMove& move : MoveList(plan))
        EXPECT_EQ(move.toTemporary, move.to.contains(TemporaryNamePrefix()));
}

// Worked case: in "RotationOfThree" a>b, b>c and c>a form a cycle with no free target, so a steps
// aside to "~", c takes a, b takes c, and "~" finishes at b. The lambda turns each label into the
// test's name, so labels must stay valid gtest names.
INSTANTIATE_TEST_SUITE_P(
    Cases, OrderPlanTest,
    ::testing::Values(
        OrderCase{"RowOrderWhereNothingForcesAnother",
                  {{"c", "c2"}, {"a", "a2"}, {"b", "b2"}},
                  {"c>c2", "a>a2", "b>b2"}},
        OrderCase{"ChainFreesEachTargetFirst", {{"a", "b"}, {"b", "c"}}, {"b>c", "a>b"}},
        OrderCase{"ShiftByOne", {{"1", "2"}, {"2", "3"}, {"3", "4"}}, {"3>4", "2>3", "1>2"}},
        OrderCase{"SwapThroughATemporaryName", {{"a", "b"}, {"b", "a"}}, {"a>~", "b>a", "~>b"}},
        OrderCase{
            "RotationOfThree", {{"a", "b"}, {"b", "c"}, {"c", "a"}}, {"a>~", "c>a", "b>c", "~>b"}},
        OrderCase{"LongChainListedBackwards",
                  {{"x", "a"}, {"a", "b"}, {"b", "a2"}, {"a2", "x2"}},
                  {"a2>x2", "b>a2", "a>b", "x>a"}},
        OrderCase{"FilesInsideAFolderMoveBeforeIt",
                  {{"d", "e", true}, {"d/x", "y"}, {"d/sub", "sub2", true}, {"d/sub/z", "z2"}},
                  {"d/x>d/y", "d/sub/z>d/sub/z2", "d/sub>d/sub2", "d>e"}},
        OrderCase{"FileMovedIntoAFolderThatIsRenamedGoesFirst",
                  {{"d", "e", true}, {"x", "x", false, "d"}},
                  {"x>d/x", "d>e"}},
        OrderCase{"FolderTakesTheNameOfAFileInsideAnother",
                  {{"d", "e", true}, {"f", "d", true}, {"d/x", "renamed"}},
                  {"d/x>d/renamed", "d>e", "f>d"}},
        OrderCase{"SwappedFoldersWithTheirFiles",
                  {{"d1", "d2", true}, {"d2", "d1", true}, {"d1/a", "b"}, {"d2/a", "c"}},
                  {"d1/a>d1/b", "d2/a>d2/c", "d1>~", "d2>d1", "~>d2"}}),
    [](const auto& info) { return std::string(info.param.label); });

struct ProblemCase {
    const char* label;
    std::vector<RowIn> rows;
    std::vector<RowProblem> problems; // per row; None for a row that moves or stays
};

class BuildPlanTest : public ::testing::TestWithParam<ProblemCase> {};

// Each row's problem must come from the rows alone; a row with a problem must also be in the
// Problem state, have a non-empty reason, and appear in no move.
TEST_P(BuildPlanTest, EachRowGetsItsProblemFromTheListAlone) {
    const ProblemCase& c = GetParam();
    RenamePlan plan = BuildRenamePlan(MakeRows(c.rows));
    OrderPlan(plan);
    int problems = 0;
    for (size_t r = 0; r < c.rows.size(); ++r) {
        SCOPED_TRACE(r);
        const PlanRow& row = plan.rows[r];
        EXPECT_EQ(row.problem, c.problems[r]);
        EXPECT_EQ(row.state == RowState::Problem, c.problems[r] != RowProblem::None);
        if (c.problems[r] != RowProblem::None) {
            ++problems;
            EXPECT_FALSE(ProblemReason(row.problem).isEmpty());
            for (const PlanMove& move : plan.moves)
                EXPECT_NE(move.row, static_cast<int>(r)) << "a row with a problem never moves";
        }
    }
    // The plan's count must equal the number of problem rows, so no problem is counted twice or
    // missed.
    EXPECT_EQ(plan.problemCount, problems);
}

// One byte past the 255-byte limit on a name part; the next string sits exactly at it.
const std::string kLongName(256, 'n');
const std::string kLongestName(255, 'n');
// Three bytes a letter: 85 letters fill 255 bytes, 86 pass them.
std::string Hangul(int letters) {
    std::string text;
    for (int i = 0; i < letters; ++i)
        text += "\xED\x95\x9C";
    return text;
}
const std::string kLongHangul = Hangul(86);
const std::string kLongestHangul = Hangul(85);
// Two parts each at the limit, joined by a slash: the limit applies per part, so the whole
// 511-byte name passes.
const std::string kTwoLongestHangulParts = kLongestHangul + "/" + kLongestHangul;
// A too-long part followed by "..", used to check that ParentPart is reported rather than
// NameTooLong.
const std::string kLongPartThenParent = kLongName + "/..";

// In "ChainEndingAtARowThatCannotMove", c has an empty name and stays, so b cannot take c and a
// cannot take b; both get TargetHeld while the unrelated x>y is untouched. In
// "SameFileListedTwice" only the second listing is marked.
INSTANTIATE_TEST_SUITE_P(
    Cases, BuildPlanTest,
    ::testing::Values(
        ProblemCase{
            "EmptyName", {{"a", ""}, {"b", "c"}}, {RowProblem::EmptyName, RowProblem::None}},
        ProblemCase{"EveryRowSharingATargetByteForByteIsMarked",
                    {{"a", "x"}, {"b", "y"}, {"c", "X"}, {"d", "x"}},
                    {RowProblem::DuplicateTarget, RowProblem::None, RowProblem::None,
                     RowProblem::DuplicateTarget}},
        ProblemCase{"TargetOfAnUnchangedRow",
                    {{"a", "a"}, {"b", "a"}},
                    {RowProblem::DuplicateTarget, RowProblem::DuplicateTarget}},
        ProblemCase{"ParentPartAndEmptyParts",
                    {{"a", "../a"}, {"b", "s/"}, {"c", "s//c"}, {"d", "./d"}},
                    {RowProblem::ParentPart, RowProblem::EmptyPart, RowProblem::EmptyPart,
                     RowProblem::EmptyPart}},
        ProblemCase{
            "ANameOfOnePartThatIsADotOrTwo",
            {{"a", ".."}, {"b", "."}, {"c", "..."}, {"d", ".x"}},
            {RowProblem::ParentPart, RowProblem::EmptyPart, RowProblem::None, RowProblem::None}},
        ProblemCase{
            "NamePartLongerThan255Bytes",
            {{"a", kLongName.c_str()},
             {"b", kLongestName.c_str()},
             {"c", kLongHangul.c_str()},
             {"d", kTwoLongestHangulParts.c_str()}},
            {RowProblem::NameTooLong, RowProblem::None, RowProblem::NameTooLong, RowProblem::None}},
        ProblemCase{"AParentPartOutranksTheOtherPartProblems",
                    {{"a", "s//../a"}, {"b", kLongPartThenParent.c_str()}},
                    {RowProblem::ParentPart, RowProblem::ParentPart}},
        ProblemCase{"FolderIntoItself", {{"d", "d/sub", true}}, {RowProblem::IntoItself}},
        ProblemCase{"ChainEndingAtARowThatCannotMove",
                    {{"a", "b"}, {"b", "c"}, {"c", ""}, {"x", "y"}},
                    {RowProblem::TargetHeld, RowProblem::TargetHeld, RowProblem::EmptyName,
                     RowProblem::None}},
        ProblemCase{"FoldersIntoEachOther",
                    {{"d1", "d1", true, "d2"}, {"d2", "d2", true, "d1"}, {"f", "g"}},
                    {RowProblem::Unordered, RowProblem::Unordered, RowProblem::None}},
        ProblemCase{"SameFileListedTwice",
                    {{"a", "b"}, {"a", "c"}},
                    {RowProblem::None, RowProblem::ListedTwice}},
        // A target is its folder and name: equal paths meet however the two are cut.
        ProblemCase{"OneTargetCutTwoWays",
                    {{"s/a", "t/x", false, ""}, {"b", "x", false, "t"}, {"c", "y", false, "t"}},
                    {RowProblem::DuplicateTarget, RowProblem::DuplicateTarget, RowProblem::None}},
        ProblemCase{"TheCutAloneDiffers",
                    {{"a", "cd", false, "s/b"}, {"b", "d", false, "s/bc"}},
                    {RowProblem::None, RowProblem::None}},
        ProblemCase{
            "ATargetThroughASubfolderIsHeldByTheRowThere",
            {{"s/a", ""}, {"c", "s/a", false, ""}, {"s/b", "e"}, {"d", "s/b", false, ""}},
            {RowProblem::EmptyName, RowProblem::TargetHeld, RowProblem::None, RowProblem::None}},
        ProblemCase{"FolderIntoItselfThroughItsOwnFolder",
                    {{"d", "sub", true, "d"}, {"f", "d2", true, "f/d"}},
                    {RowProblem::IntoItself, RowProblem::IntoItself}}),
    [](const auto& info) { return std::string(info.param.label); });

// CheckPlanOnDisk must poll its stop callback while it walks the rows and give up when the
// callback returns true.
TEST(CheckPlanOnDisk, EndsWhenAskedToStop) {
    // A thousand rows that would move, from sources that are not there.
    std::vector<std::string> sources, targets;
    // All strings are built before any c_str pointer is taken below, so no later push_back can
    // move them under the RowIn pointers.
    for (int i = 0; i < 1000; ++i) {
        sources.push_back(std::to_string(i));
        targets.push_back(std::to_string(i) + "x");
    }
    std::vector<RowIn> in;
    for (size_t i = 0; i < sources.size(); ++i)
        in.push_back({sources[i].c_str(), targets[i].c_str()});
    RenamePlan plan = BuildRenamePlan(MakeRows(in));
    int asked = 0;
    // The callback returns false on its first call and true on its second; a false result means
    // the check ended early.
    EXPECT_FALSE(CheckPlanOnDisk(plan, [&asked] { return ++asked > 1; }));
    // Exactly two calls over a thousand rows shows the callback is polled periodically rather than
    // per row, and that nothing polls it after it says stop.
    EXPECT_EQ(asked, 2) << "asked every few hundred rows, and the check ended when told";
    // A fresh plan is built from the same rows, so the second run does not depend on what the
    // stopped run did to the first.
    plan = BuildRenamePlan(MakeRows(in));
    // With a callback that never asks to stop, the check runs to the end and returns true, even
    // though none of the sources exist.
    EXPECT_TRUE(CheckPlanOnDisk(plan, [] { return false; }));
}

} // namespace
