// SPDX-License-Identifier: GPL-3.0-or-later
// The fields of a plan's move lines: every number and path the writer can write reads back as
// it was, at the limits of its type and of the reader's shortcuts, and a field the writer cannot
// have written is refused even under a checksum that matches it.
#include "rename/JournalReader.h"
#include "support/Text.h"

#include "platform/PathCodec.h"
#include "rename/JournalRecords.h"

#include <climits>
#include <cstdint>
#include <gtest/gtest.h>

namespace {

const QString kFieldsFolder = S("/srv/사진 보관");

// A whole plan of version 3 holding these move lines, closed with the checksum they need, so
// that only what the lines say decides whether the journal is read.
QByteArray PlanOfMoveLines(const QList<QByteArray>& lines) {
    QByteArray plan;
    AppendHeadRecord(plan, kJournalVersion);
    AppendPassRecord(plan, "2026-01-31T08:15:00.000000Z", static_cast<std::uint64_t>(lines.size()),
                     kFieldsFolder);
    for (const QByteArray& line : lines)
        plan += line + '\n';
    PlanHash hash;
    hash.Add(plan);
    AppendPlannedRecord(plan, hash.Value());
    return plan;
}

QByteArray MoveLineOf(std::size_t index, const PlannedMove& move) {
    QByteArray line;
    AppendMoveRecord(line, index, move, false, kFieldsFolder);
    line.chop(1);
    return line;
}

// Names of every length around the sixteen bytes the reader checks at once, plain or with a
// byte the writer escapes (or writes as a whole UTF-8 character) at the start, on either side
// of a sixteen-byte boundary, and at the end.
QStringList NamesAroundTheReadersSteps() {
    QStringList names;
    for (int length = 1; length <= 40; ++length) {
        const QString plain(length, u'n');
        names << plain;
        for (const int at : {0, 14, 15, 16, 17, length - 1}) {
            if (at < 0 || at >= length)
                continue;
            for (const QString& odd : {S(" "), S("\\"), S("\n"), S("한"), S("~"), S("!"),
                                       DecodeFileName(QByteArrayView("\xff"))}) {
                QString name = plain;
                name.replace(at, 1, odd);
                names << name;
            }
        }
    }
    return names;
}

TEST(JournalFieldsTest, NumbersAndPathsReadBackAsWrittenAtTheirLimits) {
    std::vector<PlannedMove> moves;
    const QStringList names = NamesAroundTheReadersSteps();
    for (qsizetype i = 0; i < names.size(); ++i) {
        PlannedMove move;
        move.row = static_cast<int>(i);
        move.from = kFieldsFolder + u'/' + names[i];
        // Every other target lies outside the pass's folder: written as a whole path.
        move.to = (i % 2 == 0 ? kFieldsFolder : S("/elsewhere")) + S("/x_") + names[i];
        move.device = static_cast<std::uint64_t>(i);
        move.inode = 1000000007ULL * static_cast<std::uint64_t>(i);
        move.birth = 1769847300123456789LL - static_cast<std::int64_t>(i);
        moves.push_back(move);
    }
    const struct {
        std::uint64_t device;
        std::uint64_t inode;
        std::int64_t birth;
        int row;
    } limits[] = {
        {0, 0, 0, 0},
        {UINT64_MAX, UINT64_MAX, INT64_MAX, INT_MAX},
        {UINT64_MAX - 1, 9999999999999999999ULL, INT64_MIN, 1},
        {10000000000000000000ULL, 1, -1, 10},
        {9, 10, -9223372036854775807LL, 99},
    };
    for (const auto& limit : limits) {
        PlannedMove move;
        move.row = limit.row;
        move.from = kFieldsFolder + S("/limit");
        move.to = kFieldsFolder + S("/limit 2");
        move.device = limit.device;
        move.inode = limit.inode;
        move.birth = limit.birth;
        moves.push_back(move);
    }
    QList<QByteArray> lines;
    for (std::size_t i = 0; i < moves.size(); ++i)
        lines << MoveLineOf(i, moves[i]);
    JournalContents contents;
    QString error;
    ASSERT_TRUE(ParseJournal(PlanOfMoveLines(lines), S("/j"), contents, error))
        << error.toStdString();
    ASSERT_EQ(contents.moves.size(), moves.size());
    for (std::size_t i = 0; i < moves.size(); ++i) {
        SCOPED_TRACE(lines[static_cast<qsizetype>(i)].toStdString());
        const PlannedMove& read = contents.moves[i].move;
        EXPECT_EQ(read.row, moves[i].row);
        EXPECT_EQ(read.from, moves[i].from);
        EXPECT_EQ(read.to, moves[i].to);
        EXPECT_EQ(read.device, moves[i].device);
        EXPECT_EQ(read.inode, moves[i].inode);
        EXPECT_EQ(read.birth, moves[i].birth);
    }
}

TEST(JournalFieldsTest, FieldsTheWriterCannotHaveWrittenAreRefused) {
    PlannedMove move;
    move.row = 3;
    move.from = kFieldsFolder + S("/plain name of more than sixteen bytes");
    move.to = kFieldsFolder + S("/x_plain");
    move.device = 2049;
    move.inode = 1311;
    move.birth = -5;
    const QByteArray written = MoveLineOf(0, move);
    ASSERT_EQ(
        written,
        "move 0 3 2049 1311 -5 - plain\\x20name\\x20of\\x20more\\x20than\\x20sixteen\\x20bytes "
        "x_plain");
    JournalContents contents;
    QString error;
    ASSERT_TRUE(ParseJournal(PlanOfMoveLines({written}), S("/j"), contents, error))
        << error.toStdString();
    const struct {
        int field; // 1 index, 2 row, 3 device, 4 inode, 5 birth, 7 source, 8 target
        const char* text;
    } refused[] = {
        {3, "18446744073709551616"},
        {3, "99999999999999999999"},
        {3, "100000000000000000000"},
        {4, "01"},
        {4, "00"},
        {4, "+1"},
        {4, "-1"},
        {4, "1a"},
        {4, ""},
        {5, "-0"},
        {5, "-01"},
        {5, "9223372036854775808"},
        {5, "-9223372036854775809"},
        {5, "--1"},
        {5, "-"},
        {5, "+5"},
        {2, "2147483648"},
        {2, "-1"},
        {1, "1"},
        {7, "a\\x41"},
        {7, "a\\xzz"},
        {7, "plain\\x20name\\x20of\\x20more\\x20than\\x20sixteen\\x20bytes\\"},
        {8, "x_pl\x7f"
            "ain"},
        {8, "x_plain\\x5c"},
        {8, "x_plain\x01"},
        {8, "0123456789abcdef\\"},
        {8, "0123456789abcde\x80"},
        {8, "\xc3\xa9\xff"},
    };
    for (const auto& one : refused) {
        QList<QByteArray> fields = written.split(' ');
        fields[one.field] = one.text;
        const QByteArray line = fields.join(' ');
        SCOPED_TRACE(line.toStdString());
        EXPECT_FALSE(ParseJournal(PlanOfMoveLines({line}), S("/j"), contents, error));
        EXPECT_TRUE(error.endsWith(S("변경 기록이 손상되었습니다 (damaged journal)")))
            << error.toStdString();
    }
}

// The steps on record of moves across file systems belong to their own move, whichever moves
// have some, and stay with it when the journal's moves are copied.
TEST(JournalFieldsTest, StepsOfMovesAcrossFileSystemsStayWithTheirMove) {
    QList<QByteArray> lines;
    for (std::size_t i = 0; i < 4; ++i) {
        PlannedMove move;
        move.row = static_cast<int>(i);
        move.from = kFieldsFolder + S("/f") + QString::number(i);
        move.to = S("/other/f") + QString::number(i);
        QByteArray line;
        AppendMoveRecord(line, i, move, true, kFieldsFolder);
        line.chop(1);
        lines << line;
    }
    QByteArray journal = PlanOfMoveLines(lines);
    AppendStepPathRecord(journal, kCopyRecord, 1, S("/other/.copy 1"));
    AppendStepPathRecord(journal, kCopyRecord, 1, S("/other/.copy 2"));
    AppendCopiedRecord(journal, 1, 7, 8, 9);
    AppendStepPathRecord(journal, kHideRecord, 1, kFieldsFolder + S("/.hidden 1"));
    AppendStepPathRecord(journal, kHideRecord, 3, kFieldsFolder + S("/.hidden 3"));
    JournalContents contents;
    QString error;
    ASSERT_TRUE(ParseJournal(journal, S("/j"), contents, error)) << error.toStdString();
    ASSERT_EQ(contents.moves.size(), 4u);
    const auto expectSteps = [](const std::vector<JournalMove>& moves) {
        EXPECT_TRUE(moves[0].PartialCopies().isEmpty());
        EXPECT_TRUE(moves[0].HiddenSource().isEmpty());
        EXPECT_EQ(moves[1].PartialCopies(),
                  (QStringList{S("/other/.copy 1"), S("/other/.copy 2")}));
        EXPECT_TRUE(moves[1].copyRecorded);
        EXPECT_EQ(moves[1].doneInode, 8u);
        EXPECT_EQ(moves[1].HiddenSource(), kFieldsFolder + S("/.hidden 1"));
        EXPECT_TRUE(moves[2].PartialCopies().isEmpty());
        EXPECT_FALSE(moves[2].copyRecorded);
        EXPECT_TRUE(moves[3].PartialCopies().isEmpty());
        EXPECT_EQ(moves[3].HiddenSource(), kFieldsFolder + S("/.hidden 3"));
    };
    expectSteps(contents.moves);
    std::vector<JournalMove> copied = contents.moves;
    copied[1].AddPartialCopy(S("/other/.copy 3"));
    copied[0] = copied[1];
    copied[1].SetHiddenSource(S("/elsewhere"));
    EXPECT_EQ(copied[0].PartialCopies().size(), 3);
    EXPECT_EQ(copied[0].HiddenSource(), kFieldsFolder + S("/.hidden 1"));
    expectSteps(contents.moves);
}

} // namespace
