// SPDX-License-Identifier: GPL-3.0-or-later
#include "rename/Journal.h"
#include "support/Text.h"

#include "platform/PathCodec.h"

#include "rename/JournalFolder.h"
#include "rename/JournalReader.h"
#include "rename/JournalRecords.h"
#include "rename/JournalText.h"
#include "support/TempTree.h"

#include <QDir>
#include <QFile>
#include <climits>
#include <cstdint>
#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/file.h>
#include <unistd.h>

namespace {

// Each path goes through the escaper, both unescapers and the file-name encoder, so one table
// checks both directions. A space, a backslash, control bytes, DEL and bytes that are not whole
// UTF-8 become \xHH with upper-case hex. Other printable ASCII and whole UTF-8 characters, even
// beyond U+FFFF, stay as they are. For example "/a b/c" gives "/a\x20b/c".
TEST(JournalTextTest, PathFieldsKeepEveryCharacterAndHoldNoSeparator) {
    struct Case {
        const char* path;
        const char* field;
    } const cases[] = {
        {"/home/user/a.txt", "/home/user/a.txt"},
        {"/!~/{}|", "/!~/{}|"}, // the first and last printable ASCII stay
        {"/a b/c", "/a\\x20b/c"},
        {"/back\\slash", "/back\\x5Cslash"},
        {"/line\nbreak\r\t", "/line\\x0Abreak\\x0D\\x09"},
        {"/사진/여름 1.jpg", "/사진/여름\\x201.jpg"},
        {"/smile-\xf0\x9f\x98\x80", "/smile-\xf0\x9f\x98\x80"}, // beyond U+FFFF
        {"/100%/%s%d", "/100%/%s%d"},
        {"/del\x7f", "/del\\x7F"},
        {"/c1\xc2\x85", "/c1\\xC2\\x85"},             // U+0085, a line break to some readers
        {"/latin1-\xe9t\xe9", "/latin1-\\xE9t\\xE9"}, // not UTF-8
        {"/cut-\xed\x95", "/cut-\\xED\\x95"},         // a character cut short
        {"/\xff\xfe bytes", "/\\xFF\\xFE\\x20bytes"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.path);
        // As the program holds names read from the disk: bytes that are not UTF-8 escaped.
        const QString path = DecodeFileName(QByteArray(c.path));
        const QByteArray field = EscapePathField(path);
        EXPECT_EQ(field, QByteArray(c.field));
        QString back;
        ASSERT_TRUE(UnescapePathField(field, back));
        EXPECT_EQ(back, path);
        // This is the check that catches a lost byte: equal QStrings could still encode
        // differently if the decoder had merged or dropped an invalid byte.
        EXPECT_EQ(EncodeFileName(back), QByteArray(c.path)) << "every byte kept";
        // The strict reader takes the same field, also after a folder.
        ASSERT_TRUE(ReadWrittenPathField(field, {}, back));
        EXPECT_EQ(back, path);
        // The folder is put before the field as it stands, with no separator handling.
        // "/home/user/a.txt" therefore reads back as "/f//home/user/a.txt", which is what S("/f/")
        // + path builds.
        ASSERT_TRUE(ReadWrittenPathField(field, u"/f/", back));
        EXPECT_EQ(back, S("/f/") + path);
    }
    QString ignored;
    // The unescaper refuses a raw space, a backslash at the end, an escape with one hex digit, an
    // escape other than \x, and non-hex digits.
    for (const char* bad : {"a b", "a\\", "a\\x4", "a\\y41", "a\\xZZ"})
        EXPECT_FALSE(UnescapePathField(QByteArray(bad), ignored)) << bad;
    // Fields the writer never writes, though they decode: the strict reader refuses them all.
    for (const char* unwritten :
         {"", "a b", "a\tb", "del\x7f", "\xe9t\xe9", "\xff", "c1\xc2\x85", "cut\xed\x95", "a\\x41",
          "a\\x5c", "\\xC3\\xA9", "\\x2Fa", "a\\x20b\\"})
        EXPECT_FALSE(ReadWrittenPathField(QByteArrayView(unwritten), {}, ignored)) << unwritten;
}

// A move path is written relative to the pass's folder only when the folder and one '/' are
// followed by a name that does not start with '/'. Otherwise the whole escaped path is written, so
// a field that starts with '/' always reads as absolute. An empty folder acts as the root: "/a"
// gives "a".
TEST(JournalTextTest, MovePathsInsideThePassFolderAreWrittenRelativeToIt) {
    struct Case {
        const char* folder;
        const char* path;
        const char* field;
    } const cases[] = {
        {"/t", "/t/a b", "a\\x20b"},
        {"/t", "/t/sub/c", "sub/c"},
        {"/t", "/tx/a", "/tx/a"}, // the folder's name begins the path but it is another folder
        {"/t", "/u/a", "/u/a"},
        {"/t", "/t", "/t"},
        {"/t", "/t//a", "/t//a"}, // what is left would begin with '/' and read as a whole path
        {"/", "/a", "a"},
        {"/", "//a", "//a"},
        {"", "/a", "a"}, // the root as a folder part names it
        {"/사진", "/사진/여름\n1", "여름\\x0A1"},
        {"/t\xff", "/t\xff/\xfe", "\\xFE"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.path);
        const QString folder = DecodeFileName(QByteArray(c.folder));
        const QString path = DecodeFileName(QByteArray(c.path));
        QByteArray field;
        AppendMovePathField(field, path, folder);
        EXPECT_EQ(field, QByteArray(c.field));
        QString back;
        // Reading needs the same folder that writing used; a relative field means nothing without
        // it.
        ASSERT_TRUE(UnescapeMovePathField(field, folder, back));
        EXPECT_EQ(back, path);
    }
    QString ignored;
    EXPECT_FALSE(UnescapeMovePathField(QByteArray(), S("/t"), ignored)) << "an empty field";
}

// The records of moves and completed moves are a stored format: the bytes below are what every
// earlier version wrote for the same moves, and an undo reads them back by comparing.
TEST(JournalRecordsTest, MoveAndDoneRecordsKeepTheirBytes) {
    // Every move in this table is planned under "/t", so most fields below are relative to it.
    const QString folder = S("/t");
    // The path is 3 + 300 × 11 = 3303 characters long, to show that length does not change how a
    // field is written.
    QString deep = S("/t/");
    for (int i = 0; i < 300; ++i)
        deep += S("d123456789/");
    // Dropping "/t/" leaves the relative part. It is plain ASCII with no byte that needs escaping,
    // so its Latin-1 bytes are its field as written.
    const QByteArray deepField = deep.mid(3).toLatin1();
    // A move line reads: index, row, device, inode, birth, a flag, source, target. Here the flag
    // is "-" when neither temporary nor crossing, "x" when only crossing, and "tx" when both.
    struct Case {
        std::uint64_t index;
        PlannedMove move;
        bool crosses;
        QByteArray line;
    } const cases[] = {
        {0,
         {0, S("/t/plain.txt"), S("/t/x_plain.txt"), 2049, 1234567, false, 0},
         false,
         "move 0 0 2049 1234567 0 - plain.txt x_plain.txt\n"},
        {1,
         {1, S("/t/사진/여름 1.jpg"), S("/t/사진/x_여름 1.jpg"), 2049, 7, false, 0},
         false,
         "move 1 1 2049 7 0 - 사진/여름\\x201.jpg 사진/x_여름\\x201.jpg\n"},
        {2,
         {2, DecodeFileName("/t/\xff\xfe.bin"), DecodeFileName("/t/caf\xe9"), 2049, 8, false, 0},
         false,
         "move 2 2 2049 8 0 - \\xFF\\xFE.bin caf\\xE9\n"},
        {3,
         {3, S("/t/a\nb\tc"), S("/t/a b\r\\"), 2049, 9, false, 0},
         false,
         "move 3 3 2049 9 0 - a\\x0Ab\\x09c a\\x20b\\x0D\\x5C\n"},
        {4,
         {4, deep + u'f', deep + S("f2"), 2049, 10, false, 0},
         false,
         "move 4 4 2049 10 0 - " + deepField + "f " + deepField + "f2\n"},
        {5,
         {5, S("/u/other"), S("/t/in"), 2049, 11, false, 0},
         false,
         "move 5 5 2049 11 0 - /u/other in\n"},
        {99999999999,
         {INT_MAX, DecodeFileName("/t/c1\xc2\x85"), S("/t/.brevolium-rename-in-progress-1"),
          UINT64_MAX, 1, true, 1769847300123456789},
         true,
         "move 99999999999 2147483647 18446744073709551615 1 1769847300123456789 tx c1\\xC2\\x85 "
         ".brevolium-rename-in-progress-1\n"},
        {7,
         {6, DecodeFileName("/t/sm\xf0\x9f\x98\x80"), S("/t/del\x7f"), 0, 0, false, -1},
         true,
         "move 7 6 0 0 -1 x sm\xf0\x9f\x98\x80 del\\x7F\n"},
    };
    // Each record is appended after "before\n" to show it adds exactly one line ending in '\n' and
    // leaves earlier bytes alone.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.line.left(60).constData());
        QByteArray out("before\n");
        AppendMoveRecord(out, c.index, c.move, c.crosses, folder);
        EXPECT_EQ(out, "before\n" + c.line);
    }
    // A done record without identity holds only its index. With identity it adds device, inode and
    // birth in signed decimal, so INT64_MIN appears with its minus sign.
    const struct {
        std::uint64_t index;
        bool withIdentity;
        std::uint64_t device;
        std::uint64_t inode;
        std::int64_t birth;
        QByteArray line;
    } done[] = {
        {0, false, 0, 0, 0, "done 0\n"},
        {12345678901, true, 65024, 10952756, 1797290511866353263,
         "done 12345678901 65024 10952756 1797290511866353263\n"},
        {7, true, UINT64_MAX, 100000000, INT64_MIN,
         "done 7 18446744073709551615 100000000 -9223372036854775808\n"},
        {10, true, 0, 99999999, 10000000000000000, "done 10 0 99999999 10000000000000000\n"},
    };
    for (const auto& d : done) {
        QByteArray out;
        AppendDoneRecord(out, d.index, d.withIdentity, d.device, d.inode, d.birth);
        EXPECT_EQ(out, d.line);
    }
}

// Each test gets its own temporary state tree. Folder() only names a path in it, so tests that
// write there themselves create it first with mkpath.
class JournalTest : public ::testing::Test {
protected:
    // This path is not created here; Journal and the tests that write files create it when needed.
    QString Folder() const { return m_state.Path(S("journal")); }

    TempTree m_state;
};

TEST_F(JournalTest, WholePlanIsOnDiskBeforeTheFirstMoveThenEachCompletedMove) {
    // Rows 0 and 2 swap through a temporary name, so row 0 appears twice with the same inode. The
    // fourth move leaves the folder and carries a birth time.
    const std::vector<PlannedMove> moves = {
        {0, S("/t/a b.txt"), S("/t/.swap-1"), 11, 101, true},
        {1, S("/t/사진\n2"), S("/t/a b.txt"), 11, 102, false},
        {0, S("/t/.swap-1"), S("/t/back\\slash %d"), 11, 101, false},
        {2, S("/t/c"), S("/elsewhere/c"), 11, 103, false, 1769847300123456789},
    };
    Journal journal(Folder());
    QString error;
    ASSERT_TRUE(journal.BeginPass(moves, error)) << error.toStdString();
    ASSERT_FALSE(journal.Path().isEmpty());
    EXPECT_TRUE(journal.Path().startsWith(Folder() + u'/'));
    // The pass holds a lock on its journal from BeginPass until EndPass; IsJournalInUse reports
    // that lock.
    EXPECT_TRUE(IsJournalInUse(journal.Path())) << "locked while the pass runs";

    // Read by another reader while the pass has not moved anything yet.
    JournalContents read;
    // The plan is complete on disk, closing line included, before any move is reported.
    ASSERT_TRUE(ReadJournal(journal.Path(), read, error)) << error.toStdString();
    EXPECT_TRUE(read.planComplete);
    EXPECT_FALSE(read.finished);
    EXPECT_EQ(read.plannedCount, 4);
    EXPECT_EQ(read.folder, S("/t"));
    ASSERT_EQ(read.moves.size(), moves.size());
    for (std::size_t i = 0; i < moves.size(); ++i) {
        SCOPED_TRACE(i);
        const PlannedMove& got = read.moves[i].move;
        EXPECT_EQ(got.row, moves[i].row);
        EXPECT_EQ(got.from, moves[i].from);
        EXPECT_EQ(got.to, moves[i].to);
        EXPECT_EQ(got.device, moves[i].device);
        EXPECT_EQ(got.inode, moves[i].inode);
        EXPECT_EQ(got.toTemporary, moves[i].toTemporary);
        EXPECT_EQ(got.birth, moves[i].birth);
        EXPECT_FALSE(read.moves[i].recordedDone);
    }

    // Only moves 0 and 2 complete, so move 1 must read back without a done record.
    journal.MoveDone(0, moves[0], 0);
    journal.MoveDone(2, moves[2], 0);
    // EndPass writes the end record with the count of completed moves, here 2, and releases the
    // lock.
    journal.EndPass();
    EXPECT_FALSE(IsJournalInUse(journal.Path()));
    ASSERT_TRUE(ReadJournal(journal.Path(), read, error));
    EXPECT_TRUE(read.finished);
    EXPECT_EQ(read.doneCount, 2);
    EXPECT_TRUE(read.moves[0].recordedDone);
    EXPECT_FALSE(read.moves[1].recordedDone);
    EXPECT_TRUE(read.moves[2].recordedDone);

    // One record per line, readable: the file is plain text a person can follow.
    QFile file(journal.Path());
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    // The file holds: head, pass, four moves at lines[2] to lines[5], planned, done 0, done 2,
    // then end 2 at lines[9].
    const QList<QByteArray> lines = file.readAll().split('\n');
    EXPECT_EQ(lines[0], "brevolium-journal 3");
    EXPECT_TRUE(lines[1].startsWith("pass ")) << lines[1].constData();
    EXPECT_TRUE(lines[1].endsWith(" 4 /t")) << lines[1].constData();
    // Index 1, row 1: both paths are inside "/t", so they are written relative to it, with the
    // newline escaped.
    EXPECT_EQ(lines[3], QByteArray("move 1 1 11 102 0 - 사진\\x0A2 a\\x20b.txt"));
    // Index 3 carries row 2. Its target is outside "/t", so it is written as a whole path, and its
    // birth time stands in the birth field.
    EXPECT_EQ(lines[5], QByteArray("move 3 2 11 103 1769847300123456789 - c /elsewhere/c"));
    EXPECT_TRUE(lines[6].startsWith("planned ")) << "with the plan's checksum";
    // Given a zero birth by MoveDone, the done record holds only its index.
    EXPECT_EQ(lines[7], "done 0");
    EXPECT_EQ(lines[9], "end 2");
}

// A version-1 journal writes whole paths and a "planned" line with no checksum, and it must still
// read.
TEST_F(JournalTest, ReadsJournalsOfTheFirstVersionWithWholePaths) {
    QDir().mkpath(Folder());
    const QString path = QDir(Folder()).filePath(S("20260131-081500-123456.journal"));
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write("brevolium-journal 1\n"
               "pass 2026-01-31T08:15:00.123456Z 1 /t\n"
               "move 0 0 11 101 0 - /t/a /t/b\\x20c\n"
               "planned\n"
               "done 0\n"
               "end 1\n");
    file.close();
    JournalContents read;
    QString error;
    ASSERT_TRUE(ReadJournal(path, read, error)) << error.toStdString();
    ASSERT_EQ(read.moves.size(), 1u);
    EXPECT_EQ(read.moves[0].move.from, S("/t/a"));
    EXPECT_EQ(read.moves[0].move.to, S("/t/b c"));
    EXPECT_TRUE(read.moves[0].recordedDone);
    EXPECT_TRUE(read.finished);
}

// A regular file stands where the journal folder's parent should be, so the folder cannot be made
// and BeginPass fails.
TEST_F(JournalTest, JournalThatCannotBeWrittenRefusesWithTheReasonAndLeavesNothing) {
    TempTree tree;
    const QString file = tree.WriteFile(S("not-a-folder"), "x");
    Journal journal(file + S("/journal"));
    QString error;
    EXPECT_FALSE(journal.BeginPass({{0, S("/t/a"), S("/t/b"), 1, 2, false}}, error));
    // The error starts with the refusal text for the folder that could not be made, and more may
    // follow it.
    EXPECT_TRUE(error.startsWith(JournalRefusalText(file + S("/journal")))) << error.toStdString();
    // An empty path shows that no journal was started, so a later MoveDone or EndPass has no file
    // to write to.
    EXPECT_TRUE(journal.Path().isEmpty());

    // A pass with no moves needs no journal and writes none.
    Journal empty(Folder());
    // A pass with no moves still succeeds, and ListJournals finds nothing.
    EXPECT_TRUE(empty.BeginPass({}, error));
    EXPECT_TRUE(ListJournals(Folder()).isEmpty());
}

TEST_F(JournalTest, ClearsJournalsOlderThanThirtyDaysAndBeyondTheLastHundredButNotARunningOne) {
    QDir().mkpath(Folder());
    const QDateTime now = QDateTime::currentDateTimeUtc();
    QStringList recent;
    // 105 recent journals, an hour apart; three from 40 days ago, one of them still running.
    for (int hours = 105; hours >= 1; --hours)
        recent << QDir(Folder()).filePath(JournalFileName(now.addSecs(-3600 * hours), 0));
    QStringList old;
    for (int i = 0; i < 3; ++i)
        old << QDir(Folder()).filePath(JournalFileName(now.addDays(-40).addSecs(i), 0));
    for (const QString& path : recent + old) {
        QFile file(path);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write("brevolium-journal 1\n");
    }
    const QString stranger = QDir(Folder()).filePath(S("notes.txt"));
    QFile(stranger).open(QIODevice::WriteOnly);
    // An exclusive flock on an old journal stands for a pass still running in another process.
    const int running = open(QFile::encodeName(old[1]).constData(), O_RDONLY);
    ASSERT_GE(running, 0);
    ASSERT_EQ(flock(running, LOCK_EX), 0);

    Journal journal(Folder());
    QString error;
    // Clearing old journals happens during this pass, while the lock above is still held.
    ASSERT_TRUE(journal.BeginPass({{0, S("/t/a"), S("/t/b"), 1, 2, false}}, error));
    journal.EndPass();
    // The lock is released only after the pass, so the locked journal was in use through its
    // clearing.
    close(running);

    const QStringList left = ListJournals(Folder());
    QStringList expected = {old[1]};
    // Of the 105 recent journals, only the newest kJournalsKept - 1 are kept. The pass's own
    // journal fills the last place, and the locked old one is kept beyond the count.
    expected += recent.mid(recent.size() - (kJournalsKept - 1));
    expected << journal.Path();
    EXPECT_EQ(left, expected);
    EXPECT_TRUE(QFile::exists(stranger)) << "only journals are cleared away";
}

// The plan and the completed moves reach the file as the record writers write them, and the
// plan's closing line carries the FNV-1a hash of every byte before it.
TEST_F(JournalTest, FileHoldsTheRecordsOfEveryMoveAndTheHashOfThePlan) {
    // More than one piece of the plan (a megabyte) and more than one group of done records.
    const QString longName(200, u'n');
    std::vector<PlannedMove> moves;
    // Every seventh move is to a temporary name, and every odd move carries a birth time.
    for (int i = 0; i < 3000; ++i)
        moves.push_back({i, S("/t/사진 %1/\n%2").arg(i / 100).arg(i) + longName,
                         DecodeFileName("/t/x\xff") + QString::number(i) + longName, 2049,
                         static_cast<std::uint64_t>(100000 + i), i % 7 == 0,
                         i % 2 == 0 ? 0 : 1797290511866353263 + i});
    Journal journal(Folder());
    QString error;
    ASSERT_TRUE(journal.BeginPass(moves, error)) << error.toStdString();
    for (std::size_t i = 0; i < moves.size(); ++i)
        journal.MoveDone(i, moves[i], 1700000000000000000 + static_cast<std::int64_t>(i));
    journal.EndPass();

    QFile file(journal.Path());
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    const QByteArray bytes = file.readAll();
    // Offset of the 'p' of the closing "planned " line; 0 would mean the line was not found.
    const qsizetype planned = bytes.indexOf("\nplanned ") + 1;
    ASSERT_GT(planned, 0);
    // The plan after its two head lines, then the records of the completed moves.
    QByteArray expected;
    for (std::size_t i = 0; i < moves.size(); ++i)
        AppendMoveRecord(expected, i, moves[i], false, S("/t"));
    const qsizetype plan = bytes.indexOf("\nmove ") + 1;
    // Move records are compared as written with the crossing flag off and relative to "/t".
    EXPECT_EQ(bytes.mid(plan, planned - plan), expected);
    // FNV-1a 64: start from the offset basis, then for each byte XOR it in and multiply by the
    // prime. The hash covers every byte before "planned ", including the head and pass lines.
    std::uint64_t hash = 0xcbf29ce484222325ULL;
    for (qsizetype at = 0; at < planned; ++at)
        hash = (hash ^ static_cast<unsigned char>(bytes[at])) * 0x100000001b3ULL;
    const qsizetype afterPlan = bytes.indexOf('\n', planned) + 1;
    // The hash is written as lower-case hex padded to 16 digits.
    EXPECT_EQ(bytes.mid(planned, afterPlan - planned),
              "planned " +
                  QByteArray::number(static_cast<qulonglong>(hash), 16).rightJustified(16, '0') +
                  "\n");
    expected.clear();
    for (std::size_t i = 0; i < moves.size(); ++i) {
        // A birth time the plan did not read goes with the record of the move.
        const bool unread = moves[i].birth == 0;
        // The device written is the plan's 2049, together with the plan's inode and the birth
        // handed to MoveDone.
        AppendDoneRecord(expected, i, unread, 2049, moves[i].inode,
                         1700000000000000000 + static_cast<std::int64_t>(i));
    }
    // The end record counts all 3000 completed moves.
    expected += "end 3000\n";
    EXPECT_EQ(bytes.mid(afterPlan), expected);
}

} // namespace

namespace {

// The journal folder is found from $XDG_STATE_HOME as the XDG rules say: only an absolute value
// counts, and a value beginning with ':' is a relative one, not a built-in resource.
TEST(JournalFolderTest, IgnoresStateHomesThatAreNotAbsolutePaths) {
    // The value is saved here so the environment can be put back after the cases.
    const QByteArray saved = qgetenv("XDG_STATE_HOME");
    const QString fallback = QDir::homePath() + QStringLiteral("/.local/state/brevolium/journal");
    const struct {
        const char* value;
        QString folder;
    } cases[] = {
        {"/var/tmp/state/", QStringLiteral("/var/tmp/state/brevolium/journal")},
        {"/var//tmp/./state", QStringLiteral("/var/tmp/state/brevolium/journal")},
        {":x", fallback},
        {":/state", fallback},
        {"state", fallback},
        {"", fallback},
    };
    for (const auto& c : cases) {
        // An empty value is set, not removed, and it falls back like any value that is not
        // absolute.
        qputenv("XDG_STATE_HOME", c.value);
        EXPECT_EQ(JournalFolder(), c.folder) << c.value;
    }
    // The value saved at the start is put back. An unset variable comes back as an empty one,
    // which the cases show gives the same fallback folder.
    qputenv("XDG_STATE_HOME", saved);
}

} // namespace
