// SPDX-License-Identifier: GPL-3.0-or-later
#include "rename/SourceListings.h"
#include "support/Text.h"

#include "list/EntryRows.h"
#include "list/FileList.h"
#include "platform/FolderWalk.h"
#include "platform/PathCodec.h"
#include "platform/PathInfo.h"
#include "rename/MoveLog.h"
#include "rename/ProposalCheck.h"
#include "rename/RenamePass.h"
#include "rename/RenamePlan.h"
#include "support/TempTree.h"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

struct SourceHookReset {
    ~SourceHookReset() { SetListingTestHook({}); }
};

void MustRename(const QString& from, const QString& to) {
    ASSERT_EQ(rename(EncodePath(from).constData(), EncodePath(to).constData()), 0);
}

// What happened to a row's file between gathering and the pass, and what the check says.
struct SourceCase {
    QString relative; // beneath the tree's root
    enum Change { Kept, Removed, Replaced, RenamedAway, BecameFolder, NeverThere } change;
    RowProblem problem;
    bool folderRow = false;
    bool identityKnown = true; // gathered with its device and inode
};

const SourceCase kSourceCases[] = {
    {S("d/plain"), SourceCase::Kept, RowProblem::None},
    {S("d/.hidden"), SourceCase::Kept, RowProblem::None},
    {S("d/한글 이름"), SourceCase::Kept, RowProblem::None},
    {DecodeFileName(QByteArrayView("d/caf\xe9")), SourceCase::Kept, RowProblem::None},
    {S("d/hard"), SourceCase::Kept, RowProblem::None}, // a second link to d/plain
    {S("d/dangling"), SourceCase::Kept, RowProblem::None},
    {S("d/inner"), SourceCase::Kept, RowProblem::None, true},
    {S("d/no identity"), SourceCase::Kept, RowProblem::None, false, false},
    {S("d/removed"), SourceCase::Removed, RowProblem::SourceGone},
    {S("d/replaced"), SourceCase::Replaced, RowProblem::SourceChanged},
    {S("d/renamed away"), SourceCase::RenamedAway, RowProblem::SourceGone},
    {S("d/now a folder"), SourceCase::BecameFolder, RowProblem::SourceChanged},
    {S("d/") + QString(300, u'n'), SourceCase::NeverThere, RowProblem::PathTooLong},
    {S("few/one"), SourceCase::Kept, RowProblem::None},
    {S("few/removed"), SourceCase::Removed, RowProblem::SourceGone},
};

// A tree of every kind of source a window's rows may hold, gathered with its identities, then
// changed as other programs change files while the rows wait; the sources of folder d are many
// enough to be listed, those of folder few are read one by one.
class SourceListingsTest : public ::testing::TestWithParam<const char*> {
protected:
    void SetUp() override {
        ASSERT_TRUE(m_tree.IsValid());
        for (const SourceCase& c : kSourceCases) {
            if (c.change == SourceCase::NeverThere)
                continue;
            if (c.folderRow)
                m_tree.MakeFolder(c.relative);
            else if (c.relative == S("d/hard"))
                ASSERT_EQ(link(EncodePath(Path(S("d/plain"))).constData(),
                               EncodePath(Path(c.relative)).constData()),
                          0);
            else if (c.relative == S("d/dangling"))
                ASSERT_EQ(symlink("nowhere", EncodePath(Path(c.relative)).constData()), 0);
            else
                m_tree.WriteFile(c.relative, c.relative.toUtf8());
        }
        for (const SourceCase& c : kSourceCases) {
            PlanRow row;
            row.source = Path(c.relative);
            row.name = S("x_") + QString::number(m_rows.size());
            row.folder = row.source.left(row.source.lastIndexOf(u'/'));
            row.isDirectory = c.folderRow;
            PathInfo info;
            if (c.identityKnown && ReadPathInfo(row.source, info)) {
                row.device = info.device;
                row.inode = info.inode;
            }
            m_rows.push_back(row);
        }
        for (const SourceCase& c : kSourceCases) {
            const QByteArray bytes = EncodePath(Path(c.relative));
            switch (c.change) {
            case SourceCase::Removed:
                ASSERT_EQ(unlink(bytes.constData()), 0);
                break;
            case SourceCase::Replaced: // as an editor saves: a new file renamed over the old
                MustRename(m_tree.WriteFile(S("d/save.tmp"), "newer"), Path(c.relative));
                break;
            case SourceCase::RenamedAway:
                MustRename(Path(c.relative), Path(S("elsewhere")));
                break;
            case SourceCase::BecameFolder:
                ASSERT_EQ(unlink(bytes.constData()), 0);
                m_tree.MakeFolder(c.relative);
                break;
            default:
                break;
            }
        }
    }

    QString Path(const QString& relative) const { return m_tree.Path(relative); }

    // Checks a plan of the rows on disk as the window does before its pass.
    RenamePlan CheckedPlan() const {
        RenamePlan plan = BuildRenamePlan(m_rows);
        EXPECT_EQ(plan.problemCount, 0);
        EXPECT_TRUE(CheckPlanOnDisk(plan, {}, SourceCheck::BeforePass));
        return plan;
    }

    TempTree m_tree{S(GetParam())};
    std::vector<PlanRow> m_rows;
};

INSTANTIATE_TEST_SUITE_P(FileSystems, SourceListingsTest, ::testing::Values("", "/dev/shm"),
                         [](const ::testing::TestParamInfo<const char*>& info) {
                             return *info.param ? "Tmpfs" : "TemporaryFolder";
                         });

// Listed or read one by one, every source gets the answer statx gives now: the same problem,
// the same identity. Only the births differ: a listing has none, a reading alone has statx's.
TEST_P(SourceListingsTest, ListedAndReadAloneSourcesGetTheAnswersOfStatx) {
    const SourceHookReset reset;
    for (const bool listed : {true, false}) {
        SCOPED_TRACE(listed ? "listed" : "read alone");
        SetListingTestHook({0, !listed});
        const RenamePlan plan = CheckedPlan();
        int listedRows = 0;
        for (size_t r = 0; r < std::size(kSourceCases); ++r) {
            const SourceCase& c = kSourceCases[r];
            const PlanRow& row = plan.rows[r];
            SCOPED_TRACE(c.relative.toStdString());
            EXPECT_EQ(row.problem, c.problem);
            EXPECT_EQ(row.state,
                      c.problem == RowProblem::None ? RowState::Moves : RowState::Problem);
            if (c.problem != RowProblem::None)
                continue;
            struct statx now {};
            ASSERT_EQ(statx(AT_FDCWD, EncodePath(row.source).constData(), AT_SYMLINK_NOFOLLOW,
                            STATX_INO | STATX_BTIME, &now),
                      0);
            EXPECT_EQ(row.device, DeviceNumber(now.stx_dev_major, now.stx_dev_minor));
            EXPECT_EQ(row.inode, now.stx_ino);
            if (plan.BirthOf(r) == 0) {
                ++listedRows;
            } else {
                EXPECT_EQ(plan.BirthOf(r), BirthNanoseconds(now));
            }
        }
        // Where the file system keeps births, those of every row read alone are known.
        struct statx folder {};
        ASSERT_EQ(
            statx(AT_FDCWD, EncodePath(Path(S("d/inner"))).constData(), 0, STATX_BTIME, &folder),
            0);
        if (BirthNanoseconds(folder) != 0) {
            EXPECT_EQ(listedRows, listed ? 7 : 0) << "the files and links of folder d";
        }
    }
}

// A listing whose inodes are not the files' own (as overlay's may give) stops every row it
// answers, never passes one: taken at its word each listed file seems another. Recognised as
// such, the folder is read one by one and the answers are statx's again.
TEST_P(SourceListingsTest, ListingsWithOtherInodesStopTheirRowsUnlessRecognised) {
    const SourceHookReset reset;
    for (const bool recognised : {false, true}) {
        SCOPED_TRACE(recognised ? "recognised" : "taken at its word");
        SetListingTestHook({std::uint64_t{1} << 40, recognised});
        const RenamePlan plan = CheckedPlan();
        for (size_t r = 0; r < std::size(kSourceCases); ++r) {
            const SourceCase& c = kSourceCases[r];
            SCOPED_TRACE(c.relative.toStdString());
            // The files and links of folder d that stayed are those its listing answers for.
            const bool answeredByListing = c.relative.startsWith(u"d/") && !c.folderRow &&
                                           c.change == SourceCase::Kept && c.identityKnown;
            EXPECT_EQ(plan.rows[r].problem,
                      !recognised && answeredByListing ? RowProblem::SourceChanged : c.problem);
        }
    }
}

TEST(SourceListings, StopEndsTheReadingAtOnce) {
    TempTree tree;
    std::vector<PlanRow> rows;
    for (int i = 0; i < 600; ++i) {
        PlanRow row;
        row.source = tree.WriteFile(QString::number(i % 3) + u'/' + QString::number(i));
        // The target is the source's name with an x added.
        row.folder = row.source.left(row.source.lastIndexOf(u'/'));
        row.name = row.source.mid(row.source.lastIndexOf(u'/') + 1) + u'x';
        row.state = RowState::Moves;
        rows.push_back(row);
    }
    RenamePlan plan;
    plan.rows = rows;
    int asked = 0;
    EXPECT_FALSE(ReadPlanSources(plan, [&asked] { return ++asked > 1; }));
    EXPECT_EQ(asked, 2);
    plan.rows = rows;
    EXPECT_TRUE(ReadPlanSources(plan, [] { return false; }));
    for (const PlanRow& row : plan.rows)
        EXPECT_NE(row.inode, 0u);
}

// Records the births a pass gives its log: planned (what the plan read) and at each move.
struct BirthRecordingLog : MoveLog {
    std::vector<PlannedMove> planned;
    std::vector<std::int64_t> birthsAtMove;

    bool BeginPass(const MoveList& moves, QString&) override {
        planned = moves.ToVector();
        return true;
    }
    void MoveDone(std::size_t, const PlannedMove&, std::int64_t birth) override {
        birthsAtMove.push_back(birth);
    }
    void EndPass() override {}
};

// The window's pass over a folder it lists: the rows whose files went or were replaced are
// problems before the first move, the rest move, and the birth time each moved file had is
// told to the log by the check just before its move, as the journal keeps it for undo.
TEST(SourceListings, WindowPassOverAListedFolderMovesOnlyTheGatheredFiles) {
    TempTree tree;
    FileList list;
    const char* const names[] = {"a", "b", "c", "d", "e", "f", "g", "h"};
    for (const char* name : names) {
        auto entry = std::make_unique<FileEntry>();
        entry->path = tree.WriteFile(S(name), name);
        PathInfo info;
        ASSERT_TRUE(ReadPathInfo(entry->path, info));
        entry->device = info.device;
        entry->inode = info.inode;
        const int row = AddEntryRow(list, std::move(entry), 0);
        list.SetText(row, COL_NEW, S("x_") + S(name));
    }
    ASSERT_EQ(unlink(EncodePath(tree.Path(S("b"))).constData()), 0);
    MustRename(tree.WriteFile(S("save.tmp"), "newer"), tree.Path(S("c")));
    MustRename(tree.Path(S("d")), tree.Path(S("moved-d")));
    struct statx before {};
    ASSERT_EQ(statx(AT_FDCWD, EncodePath(tree.Path(S("a"))).constData(), 0, STATX_BTIME, &before),
              0);

    const ProposalCheck check = CheckProposal(list);
    ASSERT_TRUE(check.IsOk());
    BirthRecordingLog log;
    const RenameReport report = RunRenamePass(list, 0, {&log});
    EXPECT_EQ(report.movedCount, 5);
    ASSERT_EQ(report.failures.size(), 3u);
    EXPECT_EQ(report.failures[0].reason, S("원본 파일이 없습니다."));
    EXPECT_EQ(report.failures[1].reason, S("원본이 추가할 때의 파일이 아닙니다."));
    EXPECT_EQ(report.failures[2].reason, S("원본 파일이 없습니다."));
    ASSERT_EQ(log.planned.size(), 5u) << "no move was planned for the rows found wanting";
    for (const PlannedMove& move : log.planned)
        EXPECT_EQ(move.birth, 0) << "a listing gives no birth time";
    ASSERT_EQ(log.birthsAtMove.size(), 5u);
    EXPECT_EQ(log.birthsAtMove[0], BirthNanoseconds(before));
    EXPECT_EQ(tree.Snapshot(), (std::map<QString, QByteArray>{{S("c"), "newer"},
                                                              {S("moved-d"), "d"},
                                                              {S("x_a"), "a"},
                                                              {S("x_e"), "e"},
                                                              {S("x_f"), "f"},
                                                              {S("x_g"), "g"},
                                                              {S("x_h"), "h"}}));
}

} // namespace
