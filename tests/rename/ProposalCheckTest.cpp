// SPDX-License-Identifier: GPL-3.0-or-later
#include "rename/ProposalCheck.h"
#include "support/Text.h"

#include "list/FileList.h"
#include "platform/PathCodec.h"
#include "platform/TextCompare.h"

#include <gtest/gtest.h>
#include <random>

namespace {

// Wraps a single UTF-16 code unit in a QString, so a case can carry a lone surrogate such as
// 0xD800 or 0xDCC3. A C++ string literal cannot spell such a unit on its own.
QString Lone(char16_t unit) {
    return QString(QChar(unit));
}

// One row as the check sees it: the text of the target-folder column and of the new-name column.
// The row has no file behind it.
struct Proposal {
    QString folder;
    QString name;
};

// The fixture keeps one FileList, and each case refills it.
class ProposalCheckTest : public ::testing::Test {
protected:
    FileList m_list;

    // Replaces every row with bare rows in which only COL_FOLDER and COL_NEW are set. No path or
    // entry data is needed, since the check reads only these two texts.
    void Fill(const std::vector<Proposal>& proposals) {
        // Clears first, because the case loops call Fill again and again. Without this, the rows
        // of an earlier case would also be checked.
        m_list.RemoveAllRows();
        std::vector<FileList::Row> rows(proposals.size());
        for (size_t i = 0; i < proposals.size(); ++i) {
            rows[i].texts[COL_FOLDER] = proposals[i].folder;
            rows[i].texts[COL_NEW] = proposals[i].name;
        }
        m_list.AppendRows(std::move(rows));
    }
};

// The scan as users have always seen it: each row against every earlier target.
ProposalCheck CheckPairwise(const std::vector<Proposal>& proposals) {
    // A default ProposalCheck is the answer when nothing offends. The cases expect it to be Ok,
    // with row and earlierRow both -1 and an empty message.
    ProposalCheck check;
    // Holds the joined target of every row already accepted, in row order. Each row that passes
    // adds exactly one entry, so targets[earlier] is always the target of row earlier.
    QStringList targets;
    for (int row = 0; row < static_cast<int>(proposals.size()); ++row) {
        const Proposal& p = proposals[static_cast<size_t>(row)];
        // Within a row the tests run in this order: empty name, then a '..' part, then an
        // unencodable target, then a repeat. Across rows, the first row with any problem ends the
        // scan, and later rows are never looked at.
        if (p.name.isEmpty()) {
            check.kind = ProposalCheck::EmptyName;
            check.row = row;
            check.message = S("이름이 지정되지 않은 경우가 있습니다.");
            return check;
        }
        // The folder and name are joined with one '/' whatever either of them holds. A root folder
        // (null or empty) gives "/a". Folder "/a/" with name "b" and folder "/a" with name "/b"
        // both give "/a//b", so those two count as the same target.
        const QString target = p.folder + u'/' + p.name;
        // Only a whole '/'-separated part equal to ".." counts. "a..b", "...", ".a" and "b.." all
        // pass, while "sub/../../etc/a" fails on its second part.
        if (p.name.split(u'/').contains(S(".."))) {
            check.kind = ProposalCheck::ParentFolderName;
            check.row = row;
            check.message = S("상위 폴더(..)를 가리키는 이름이 있습니다.\n") + target;
            return check;
        }
        bool encodable = false;
        // Only the out-flag is used and the encoded bytes are thrown away. The cases show the flag
        // turning false for a lone surrogate, for a NUL, and for surrogate units that would read
        // back as other text.
        EncodeFileName(target, &encodable);
        if (!encodable) {
            check.kind = ProposalCheck::UnencodableName;
            check.row = row;
            check.message =
                S("파일 이름으로 쓸 수 없는 문자가 있습니다.\n%1번째 항목: ").arg(row + 1) +
                DisplayFileName(target);
            return check;
        }
        // Earlier rows are scanned from row 0 up, so the lowest matching row is the one named. For
        // three rows of "x", row 1 already matches row 0 and the scan stops there. The cases
        // expect PathsEqual to keep case variants and full-width letters apart.
        for (int earlier = 0; earlier < row; ++earlier)
            if (PathsEqual(targets[earlier], target)) {
                check.kind = ProposalCheck::DuplicateTarget;
                check.row = row;
                check.earlierRow = earlier;
                check.message = S("중복되는 이름이 있습니다.\n") + target;
                return check;
            }
        // This line is reached only after every test on the row has passed, which keeps targets
        // aligned with row numbers.
        targets.append(target);
    }
    return check;
}

// Compares all four fields, so CheckProposal must produce the very same message text as the
// pairwise reference, not just the same kind.
void ExpectSameCheck(const ProposalCheck& actual, const ProposalCheck& expected) {
    EXPECT_EQ(actual.kind, expected.kind);
    EXPECT_EQ(actual.row, expected.row);
    EXPECT_EQ(actual.earlierRow, expected.earlierRow);
    EXPECT_EQ(actual.message, expected.message);
}

// Each case lists rows, the expected kind and the two expected row numbers. Its message is checked
// against CheckPairwise, not written out in the table.
TEST_F(ProposalCheckTest, FirstOffendingRowDecides) {
    struct Case {
        const char* what;
        std::vector<Proposal> rows;
        ProposalCheck::Kind kind;
        int row;
        int earlierRow;
    };
    const QString d = S("/d");
    const Case cases[] = {
        {"distinct targets",
         {{d, S("a")}, {d, S("b")}, {S("/e"), S("a")}},
         ProposalCheck::Ok,
         -1,
         -1},
        {"empty name after fine rows",
         {{d, S("a")}, {d, S("b")}, {d, S("")}},
         ProposalCheck::EmptyName,
         2,
         -1},
        {"blank name is a name", {{d, S(" ")}, {d, S("  ")}}, ProposalCheck::Ok, -1, -1},
        {"names differing in case are two names",
         {{d, S("Report.TXT")}, {d, S("x")}, {d, S("report.txt")}},
         ProposalCheck::Ok,
         -1,
         -1},
        {"folders differing in case are two folders",
         {{S("/D"), S("a")}, {d, S("a")}},
         ProposalCheck::Ok,
         -1,
         -1},
        {"exact repeat after a case variant",
         {{d, S("Report.TXT")}, {d, S("report.txt")}, {d, S("Report.TXT")}},
         ProposalCheck::DuplicateTarget,
         2,
         0},
        {"non-ASCII case does not fold",
         {{d, S("Ärger")}, {d, S("ärger")}, {d, S("É")}, {d, S("é")}},
         ProposalCheck::Ok,
         -1,
         -1},
        {"full-width letters are other letters",
         {{d, S("Ａ")}, {d, S("A")}, {d, S("ａ")}},
         ProposalCheck::Ok,
         -1,
         -1},
        {"zero-width characters count",
         {{d, S("ab")}, {d, S("a\u200bb")}},
         ProposalCheck::Ok,
         -1,
         -1},
        {"three equal: the second row decides",
         {{d, S("x")}, {d, S("x")}, {d, S("x")}},
         ProposalCheck::DuplicateTarget,
         1,
         0},
        {"the earliest earlier row is named",
         {{d, S("q")}, {d, S("x")}, {d, S("y")}, {d, S("y")}},
         ProposalCheck::DuplicateTarget,
         3,
         2},
        {"duplicate before a later empty name",
         {{d, S("x")}, {d, S("x")}, {d, S("")}},
         ProposalCheck::DuplicateTarget,
         1,
         0},
        {"empty name before a later duplicate",
         {{d, S("x")}, {d, S("")}, {d, S("x")}},
         ProposalCheck::EmptyName,
         1,
         -1},
        {"name with a slash meets a subfolder",
         {{d, S("sub/a")}, {S("/d/sub"), S("a")}},
         ProposalCheck::DuplicateTarget,
         1,
         0},
        {"one target cut three ways",
         {{S("/a/b"), S("c")}, {S("/a"), S("b/c")}, {QString(), S("a/b/c")}},
         ProposalCheck::DuplicateTarget,
         1,
         0},
        {"the cut alone differs, at equal lengths",
         {{S("/a/b"), S("cd")}, {S("/a/bc"), S("d")}, {S("/a"), S("bcd")}},
         ProposalCheck::Ok,
         -1,
         -1},
        {"a folder ending in '/' is another folder, as a name starting with one is",
         {{S("/a"), S("b")}, {S("/a/"), S("b")}, {S("/a"), S("/b")}},
         ProposalCheck::DuplicateTarget,
         2,
         1},
        {"a repeat found after rows of another folder",
         {{S("/p"), S("x")}, {S("/q"), S("x")}, {S("/p"), S("y")}, {S("/p"), S("x")}},
         ProposalCheck::DuplicateTarget,
         3,
         0},
        {"a '..' part would leave the target folder",
         {{d, S("a")}, {d, S("sub/../../etc/a")}, {d, S("a")}},
         ProposalCheck::ParentFolderName,
         1,
         -1},
        {"'..' alone, and dots inside names are fine",
         {{d, S("a..b")}, {d, S("...")}, {d, S(".a/b..")}, {d, S("..")}},
         ProposalCheck::ParentFolderName,
         3,
         -1},
        {"root folder is the empty text",
         {{QString(), S("a")}, {S("/a"), S("b")}, {S(""), S("a")}},
         ProposalCheck::DuplicateTarget,
         2,
         0},
        {"a lone surrogate has no bytes",
         {{d, S("a")}, {d, S("b") + Lone(0xD800)}, {d, S("a")}},
         ProposalCheck::UnencodableName,
         1,
         -1},
        {"escapes that would read back as other text have no bytes of their own",
         {{d, Lone(0xDCC3) + Lone(0xDCA9)}, {d, S("é")}},
         ProposalCheck::UnencodableName,
         0,
         -1},
        {"a NUL would end the path early",
         {{d, S("a") + QChar(0) + S("b")}},
         ProposalCheck::UnencodableName,
         0,
         -1},
        {"an escaped byte and a real U+FFFD are two names",
         {{d, DecodeFileName("x\xff")}, {d, S("x\uFFFD")}, {DecodeFileName("/\xfe"), S("x")}},
         ProposalCheck::Ok,
         -1,
         -1},
        {"escaped bytes repeat like any name",
         {{d, DecodeFileName("x\xff")}, {d, DecodeFileName("x\xff")}},
         ProposalCheck::DuplicateTarget,
         1,
         0},
    };
    // SCOPED_TRACE prints the case's label on any failure inside this iteration.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Fill(c.rows);
        const ProposalCheck check = CheckProposal(m_list);
        EXPECT_EQ(check.kind, c.kind);
        EXPECT_EQ(check.row, c.row);
        EXPECT_EQ(check.earlierRow, c.earlierRow);
        // This checks the reference scan against the table's numbers as well, so the table and
        // CheckPairwise cannot drift apart unnoticed.
        ExpectSameCheck(check, CheckPairwise(c.rows));
    }
}

TEST_F(ProposalCheckTest, MessagesNameTheLaterTarget) {
    // Only rows 0 and 3 are equal. Rows 1 and 2 are case variants and count as distinct targets,
    // and the "%1" in row 1 is plain text in a name.
    Fill({{S("/d"), S("Report.TXT")},
          {S("/d"), S("%1 report.txt")},
          {S("/d"), S("REPORT.txt")},
          {S("/d"), S("Report.TXT")}});
    const ProposalCheck dup = CheckProposal(m_list);
    // The message shows the later row's target, row 3, spelled as that row spells it.
    EXPECT_EQ(dup.message, S("중복되는 이름이 있습니다.\n/d/Report.TXT"));

    Fill({{S("/d"), S("../x")}});
    EXPECT_EQ(CheckProposal(m_list).message,
              S("상위 폴더(..)를 가리키는 이름이 있습니다.\n/d/../x"));

    // The bad row is the second one, and its name holds both an escaped stray byte and a lone
    // surrogate.
    Fill({{S("/d"), S("a")}, {S("/d"), S("b") + DecodeFileName("\xff") + Lone(0xD800)}});
    EXPECT_EQ(CheckProposal(m_list).message,
              S("파일 이름으로 쓸 수 없는 문자가 있습니다.\n2번째 항목: /d/b\\xFF\\uD800"))
        << "the row is named and the characters are shown visibly";

    // A null QString counts as an empty name. The empty-name message names no target.
    Fill({{S("/d"), S("a")}, {S("/d"), QString()}});
    EXPECT_EQ(CheckProposal(m_list).message, S("이름이 지정되지 않은 경우가 있습니다."));

    // A name of "%1" and a root folder give no problem at all, and an Ok check carries no message.
    Fill({{S("/d"), S("%1")}, {QString(), S("b")}});
    const ProposalCheck ok = CheckProposal(m_list);
    EXPECT_TRUE(ok.IsOk());
    EXPECT_TRUE(ok.message.isEmpty());

    // An empty list has no offending row, so it is Ok.
    Fill({});
    EXPECT_TRUE(CheckProposal(m_list).IsOk());
}

TEST_F(ProposalCheckTest, AgreesWithThePairwiseScanOnRandomSmallLists) {
    // "/a/b" with "x" is "/a" with "b/x": the same target cut in two places.
    const QString folders[] = {QString(), S("/a"), S("/A"), S("/é"), S("/É"), S("/a/b")};
    const QString names[] = {S("x"), S("X"), S("x.txt"), S("X.TXT"), S("é"),
                             S("É"), S("y"), S("b/x"),   S("B/X")};
    // The fixed seed makes every failing round repeatable.
    std::mt19937 random(20240611);
    for (int round = 0; round < 2000; ++round) {
        // Each list holds 1 to 12 rows.
        std::vector<Proposal> rows(1 + random() % 12);
        for (Proposal& p : rows) {
            p.folder = folders[random() % std::size(folders)];
            // Empty names only now and then, so duplicates get their chance to come first.
            const size_t pick = random() % (std::size(names) * 3);
            if (pick < std::size(names))
                p.name = names[pick];
            else if (pick + 1 < std::size(names) * 3)
                p.name = S("n%1").arg(random() % 10);
        }
        Fill(rows);
        SCOPED_TRACE(round);
        // The trace prints the round, so a mismatch can be replayed from the seed.
        ExpectSameCheck(CheckProposal(m_list), CheckPairwise(rows));
    }
}

TEST_F(ProposalCheckTest, LargeListFindsPlantedDuplicatesAtTheirRows) {
    constexpr int kRows = 20000;
    std::vector<Proposal> rows(kRows);
    // The folder is f0 to f96 by i % 97, and every name is unique by i, so all 20000 targets are
    // distinct.
    for (int i = 0; i < kRows; ++i)
        rows[static_cast<size_t>(i)] = {S("/data/f%1").arg(i % 97), S("File %1.txt").arg(i)};
    Fill(rows);
    const ProposalCheck clean = CheckProposal(m_list);
    // Confirms the unchanged list is clean, so the duplicate found below comes from the planted
    // rows.
    ASSERT_TRUE(clean.IsOk());

    // Row 7's target is /data/f7/File 7.txt. The uppercase spelling here must not count as a
    // repeat.
    rows[18000] = {S("/DATA/F7"), S("FILE 7.TXT")};      // row 7's target in other case: no repeat
    // 12000 % 97 is 69, so row 12000's target is /data/f69/File 12000.txt, and row 15000 now
    // repeats it.
    rows[15000] = {S("/data/f69"), S("File 12000.txt")}; // row 12000's target
    // The empty name sits after the repeat at row 15000, so the repeat is reported because it
    // comes first.
    rows[19999].name.clear();
    Fill(rows);
    const ProposalCheck dup = CheckProposal(m_list);
    EXPECT_EQ(dup.kind, ProposalCheck::DuplicateTarget);
    EXPECT_EQ(dup.row, 15000);
    EXPECT_EQ(dup.earlierRow, 12000);
    EXPECT_EQ(dup.message, S("중복되는 이름이 있습니다.\n/data/f69/File 12000.txt"));
}

} // namespace
