// SPDX-License-Identifier: GPL-3.0-or-later
// Journals that are not what the program wrote: cut short, with damaged bytes, of an unknown
// version, of another user, or no file at all. Each is refused with the file and the line;
// none is read as "nothing to undo", and none holds the program up.
#include "rename/Journal.h"
#include "support/Text.h"

#include "platform/PathCodec.h"
#include "rename/JournalFolder.h"
#include "rename/JournalReader.h"
#include "rename/Undo.h"
#include "support/TempTree.h"

#include <QDir>
#include <QFile>
#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

class JournalDamageTest : public ::testing::Test {
protected:
    void SetUp() override {
        m_tree.WriteFile(S("a b.txt"), "a");
        m_tree.WriteFile(S("c.txt"), "c");
        m_tree.WriteFile(S("d.txt"), "d");
    }

    QString Folder() const { return m_state.Path(S("journal")); }

    // A finished pass as the program writes it: a swap through a temporary name, a move
    // recorded with the identity at its target, marks appended later.
    QByteArray WrittenJournal() {
        std::vector<PlannedMove> moves = {
            {0, m_tree.Path(S("a b.txt")), m_tree.Path(S(".swap")), 0, 0, true},
            {1, m_tree.Path(S("c.txt")), m_tree.Path(S("a b.txt")), 0, 0, false},
            {0, m_tree.Path(S(".swap")), m_tree.Path(S("c.txt")), 0, 0, false},
            {2, m_tree.Path(S("d.txt")), m_tree.Path(S("사진/d 2.txt")), 0, 0, false},
        };
        for (PlannedMove& move : moves) {
            move.device = 2049;
            move.inode = 1311 + static_cast<std::uint64_t>(move.row);
            move.birth = 1769847300123456789;
        }
        Journal journal(Folder());
        QString error;
        EXPECT_TRUE(journal.BeginPass(moves, error)) << error.toStdString();
        for (std::size_t i = 0; i < moves.size(); ++i)
            journal.MoveDone(i, moves[i], 0);
        journal.EndPass();
        EXPECT_TRUE(AppendJournalRecord(journal.Path(), "seen", error));
        m_path = journal.Path();
        QFile file(m_path);
        EXPECT_TRUE(file.open(QIODevice::ReadOnly));
        return file.readAll();
    }

    // The journal's file rewritten with these bytes, kept to its owner as the program keeps it.
    void Rewrite(const QByteArray& bytes) const {
        QFile file(m_path);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
        file.write(bytes);
        file.close();
        chmod(QFile::encodeName(m_path).constData(), 0600);
    }

    TempTree m_tree;
    TempTree m_state;
    QString m_path;
};

// The line a cut or a damaged byte at `offset` lies on.
qint64 LineAt(const QByteArray& bytes, qsizetype offset) {
    return bytes.first(offset).count('\n') + 1;
}

TEST_F(JournalDamageTest, JournalCutAnywhereInThePlanIsRefusedAtTheLineItEnds) {
    const QByteArray whole = WrittenJournal();
    const qsizetype planEnd = whole.indexOf("\nplanned ") + 1;
    const qsizetype planned = whole.indexOf('\n', planEnd) + 1;
    ASSERT_GT(planEnd, 0);
    for (qsizetype cut = 0; cut <= whole.size(); ++cut) {
        SCOPED_TRACE(::testing::Message() << "cut at byte " << cut);
        const QByteArray bytes = whole.first(cut);
        JournalContents contents;
        QString error;
        const bool read = ParseJournal(bytes, m_path, contents, error);
        if (cut < planned) {
            ASSERT_FALSE(read);
            EXPECT_TRUE(
                error.startsWith(m_path + QStringLiteral(", line %1: ").arg(LineAt(bytes, cut))))
                << error.toStdString();
            continue;
        }
        // After the plan, a journal cut short is what a kill leaves: the undo reads the disk.
        ASSERT_TRUE(read) << error.toStdString();
        EXPECT_TRUE(contents.planComplete);
        EXPECT_EQ(contents.moves.size(), 4u);
    }
    // Through the file too, and through the undo, which then moves nothing.
    Rewrite(whole.first(planEnd - 5));
    Journal undoJournal(Folder());
    const UndoReport undo = UndoJournal(m_path, &undoJournal);
    EXPECT_TRUE(undo.refused);
    EXPECT_TRUE(undo.message.contains(S("(journal cut short)"))) << undo.message.toStdString();
    EXPECT_EQ(undo.movedCount, 0);
}

// A kill cuts a write short at a page boundary, so the records after the plan can end anywhere,
// in any kind of record. Read, such a journal tells exactly what its whole lines tell.
TEST_F(JournalDamageTest, RecordsCutAnywhereReadAsTheirWholeLines) {
    struct stat folder {};
    ASSERT_EQ(stat(QFile::encodeName(m_tree.Root()).constData(), &folder), 0);
    // Sources of another device than the targets' folder: moves across file systems, whose
    // records carry hidden names, a copy's identity and the identity at the target.
    std::vector<PlannedMove> moves;
    for (int i = 0; i < 3; ++i) {
        const QString name = QStringLiteral("사진 %1.jpg").arg(i);
        moves.push_back({i, S("/elsewhere/") + name, m_tree.WriteFile(name, "x"), folder.st_dev + 1,
                         4000u + static_cast<unsigned>(i), false, -17});
    }
    Journal journal(Folder());
    QString error;
    ASSERT_TRUE(journal.BeginPass(moves, error)) << error.toStdString();
    for (std::size_t i = 0; i < moves.size(); ++i) {
        journal.CopyStarts(i, m_tree.Path(S(".brevolium-partial-copy-0a1b-77")));
        journal.CopyMade(i, folder.st_dev, 900 + i, 1769847300123456789);
        journal.SourceHides(i, S("/elsewhere/.brevolium-moved-source-0a1b-77"));
        journal.MoveDone(i, moves[i], 0);
    }
    journal.EndPass();
    m_path = journal.Path();
    const QByteArray whole = TempTree::ReadPath(m_path);
    const qsizetype planned = whole.indexOf('\n', whole.indexOf("\nplanned ") + 1) + 1;
    ASSERT_GT(planned, 0);
    JournalContents full;
    ASSERT_TRUE(ParseJournal(whole, m_path, full, error)) << error.toStdString();
    ASSERT_TRUE(full.finished);
    ASSERT_EQ(full.doneCount, 3);
    ASSERT_TRUE(full.moves[2].copyRecorded);
    for (qsizetype cut = planned; cut <= whole.size(); ++cut) {
        SCOPED_TRACE(::testing::Message() << "cut at byte " << cut);
        const QByteArray bytes = whole.first(cut);
        const QByteArray lines = bytes.first(bytes.lastIndexOf('\n') + 1);
        JournalContents got;
        JournalContents expected;
        ASSERT_TRUE(ParseJournal(bytes, m_path, got, error)) << error.toStdString();
        ASSERT_TRUE(ParseJournal(lines, m_path, expected, error)) << error.toStdString();
        EXPECT_EQ(got.doneCount, expected.doneCount);
        EXPECT_EQ(got.finished, expected.finished);
        ASSERT_EQ(got.moves.size(), expected.moves.size());
        for (std::size_t i = 0; i < got.moves.size(); ++i) {
            const JournalMove& a = got.moves[i];
            const JournalMove& b = expected.moves[i];
            EXPECT_EQ(a.recordedDone, b.recordedDone) << i;
            EXPECT_EQ(a.copyRecorded, b.copyRecorded) << i;
            EXPECT_EQ(a.doneInode, b.doneInode) << i;
            EXPECT_EQ(a.PartialCopies(), b.PartialCopies()) << i;
            EXPECT_EQ(a.HiddenSource(), b.HiddenSource()) << i;
        }
        // A mark the window or an undo appends later starts on a line of its own.
        Rewrite(bytes);
        ASSERT_TRUE(AppendJournalRecord(m_path, "seen", error)) << error.toStdString();
        ASSERT_TRUE(ReadJournal(m_path, got, error)) << error.toStdString();
        EXPECT_TRUE(got.seen);
        EXPECT_EQ(got.doneCount, expected.doneCount);
    }
}

TEST_F(JournalDamageTest, AnyDamagedByteOfThePlanIsRefusedAndDamageAfterItNeverChangesThePlan) {
    const QByteArray whole = WrittenJournal();
    JournalContents original;
    QString error;
    ASSERT_TRUE(ParseJournal(whole, m_path, original, error)) << error.toStdString();
    const qsizetype planned = whole.indexOf('\n', whole.indexOf("\nplanned ") + 1) + 1;
    for (qsizetype at = 0; at < whole.size(); ++at) {
        for (const char replacement : {'\x01', ' ', '\n', '\\', '0', '7', 'x', '\xff'}) {
            if (whole[at] == replacement)
                continue;
            SCOPED_TRACE(::testing::Message() << "byte " << at << " made "
                                              << int(static_cast<unsigned char>(replacement)));
            QByteArray bytes = whole;
            bytes[at] = replacement;
            JournalContents contents;
            const bool read = ParseJournal(bytes, m_path, contents, error);
            if (at < planned) {
                ASSERT_FALSE(read);
                EXPECT_TRUE(error.startsWith(m_path + S(", line "))) << error.toStdString();
                continue;
            }
            if (!read)
                continue;
            ASSERT_EQ(contents.moves.size(), original.moves.size());
            for (std::size_t i = 0; i < contents.moves.size(); ++i) {
                EXPECT_EQ(contents.moves[i].move.from, original.moves[i].move.from);
                EXPECT_EQ(contents.moves[i].move.to, original.moves[i].move.to);
                EXPECT_EQ(contents.moves[i].move.inode, original.moves[i].move.inode);
            }
        }
    }
}

TEST_F(JournalDamageTest, JournalsThatAreNotJournalsAreRefusedWithTheirFirstLine) {
    WrittenJournal();
    struct Case {
        const char* bytes;
        qint64 line;
        const char* reason;
    } const cases[] = {
        {"", 1, "(journal cut short)"},
        {"brevolium-journal 9\npass", 1, "(unknown journal version)"},
        {"brevolium-journal 30\n", 1, "(unknown journal version)"},
        {"brevolium-journal 3", 1, "(not a journal)"},
        {"#!/bin/sh\n", 1, "(not a journal)"},
        {"brevolium-journal 3\n", 2, "(journal cut short)"},
        {"brevolium-journal 3\npass 2026-01-31T08:15:00.123456Z 0 /t\nplanned "
         "0000000000000000\n",
         2, "(damaged journal)"},
        {"brevolium-journal 2\npass 2026-01-31T08:15:00.123456Z 1 /t\n"
         "move 0 0 1 2 0 - /t/a b\nplanned\n",
         3, "(damaged journal)"}, // a source inside the folder written whole
        {"brevolium-journal 2\npass 2026-01-31T08:15:00.123456Z 1 /t\n"
         "move 0 0 1 02 0 - a b\nplanned\n",
         3, "(damaged journal)"},
        {"brevolium-journal 2\npass 2026-01-31T08:15:00.123456Z 1 /t\n"
         "move 0 0 1 2 0 - a b\nplanned\ndone 0\ndone 0\n",
         6, "(damaged journal)"},
        {"brevolium-journal 2\npass 2026-01-31T08:15:00.123456Z 1 /t\n"
         "move 0 0 1 2 0 - a b\nplanned\nend 1\n",
         5, "(damaged journal)"},
        {"brevolium-journal 2\npass 2026-01-31T08:15:00.123456Z 1 /t\n"
         "move 0 0 1 2 0 - a b\nplanned\nundone /j\ndone 0\n",
         6, "(damaged journal)"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.bytes);
        Rewrite(c.bytes);
        JournalContents contents;
        QString error;
        ASSERT_FALSE(ReadJournal(m_path, contents, error));
        EXPECT_TRUE(error.startsWith(m_path + QStringLiteral(", line %1: ").arg(c.line)))
            << error.toStdString();
        EXPECT_TRUE(error.endsWith(S(c.reason))) << error.toStdString();
    }
    // What a kill leaves after the plan is read: a record cut short, then a mark appended.
    Rewrite("brevolium-journal 2\npass 2026-01-31T08:15:00.123456Z 1 /t\n"
            "move 0 0 1 2 0 - a b\nplanned\ndone 0\nen\nseen\nundone -\n");
    JournalContents contents;
    QString error;
    ASSERT_TRUE(ReadJournal(m_path, contents, error)) << error.toStdString();
    EXPECT_EQ(contents.doneCount, 1);
    EXPECT_FALSE(contents.finished);
    EXPECT_TRUE(contents.seen);
    EXPECT_EQ(contents.undoneBy, S("-"));
}

TEST_F(JournalDamageTest, FilesOfAnotherUserOrWritableByOthersAreRefused) {
    const QByteArray bytes = WrittenJournal();
    for (const mode_t mode : {0620, 0602, 0666}) {
        SCOPED_TRACE(mode);
        chmod(QFile::encodeName(m_path).constData(), mode);
        JournalContents contents;
        QString error;
        EXPECT_FALSE(ReadJournal(m_path, contents, error));
        EXPECT_EQ(error, m_path + S(": 다른 사용자도 쓸 수 있는 파일입니다 (writable by others)"));
    }
    chmod(QFile::encodeName(m_path).constData(), 0600);
    if (geteuid() != 0)
        GTEST_SKIP() << "giving a file to another user needs root; the owner check is untested";
    ASSERT_EQ(chown(QFile::encodeName(m_path).constData(), 65534, 65534), 0);
    JournalContents contents;
    QString error;
    EXPECT_FALSE(ReadJournal(m_path, contents, error));
    EXPECT_EQ(error, m_path + S(": 다른 사용자의 파일입니다 (owned by another user)"));
    Journal undoJournal(Folder());
    EXPECT_TRUE(UndoJournal(m_path, &undoJournal).refused);
}

// A named pipe without a writer, an endless device and links to them, named as journals in
// the journal folder: refused at once by every reader (a hang fails the test by its time-out).
TEST_F(JournalDamageTest, PipesDevicesAndLinksToThemAreRefusedWithoutWaiting) {
    WrittenJournal();
    const QString fifo = QDir(Folder()).filePath(S("20300101-000000-000001.journal"));
    const QString zeroLink = QDir(Folder()).filePath(S("20300101-000000-000002.journal"));
    const QString fifoLink = QDir(Folder()).filePath(S("20300101-000000-000003.journal"));
    ASSERT_EQ(mkfifo(QFile::encodeName(fifo).constData(), 0600), 0);
    ASSERT_EQ(symlink("/dev/zero", QFile::encodeName(zeroLink).constData()), 0);
    ASSERT_EQ(symlink(QFile::encodeName(fifo).constData(), QFile::encodeName(fifoLink).constData()),
              0);
    for (const QString& path : {fifo, zeroLink, fifoLink, S("/dev/zero")}) {
        SCOPED_TRACE(path.toStdString());
        JournalContents contents;
        QString error;
        EXPECT_FALSE(ReadJournal(path, contents, error));
        EXPECT_EQ(error, path + S(": 변경 기록 파일이 아닙니다 (not a regular file)"));
        EXPECT_FALSE(ReadJournal(path, contents, error, false));
        Journal undoJournal(Folder());
        const UndoReport undo = UndoJournal(path, &undoJournal);
        EXPECT_TRUE(undo.refused);
        EXPECT_EQ(undo.movedCount, 0);
        EXPECT_FALSE(AppendJournalRecord(path, "seen", error));
    }
    EXPECT_EQ(ListJournals(Folder()).size(), 4);
    EXPECT_TRUE(FindUnfinishedJournal(Folder()).isEmpty());
    // A new pass clears nothing it cannot read and is not held up by it.
    Journal journal(Folder());
    QString error;
    ASSERT_TRUE(journal.BeginPass({{0, S("/t/a"), S("/t/b"), 1, 2, false}}, error));
    journal.EndPass();
}

TEST_F(JournalDamageTest, JournalsAndTheirFolderAreTheUsersAlone) {
    WrittenJournal();
    struct stat st {};
    ASSERT_EQ(stat(QFile::encodeName(Folder()).constData(), &st), 0);
    EXPECT_EQ(st.st_mode & 07777, 0700u);
    ASSERT_EQ(stat(QFile::encodeName(m_path).constData(), &st), 0);
    EXPECT_EQ(st.st_mode & 07777, 0600u);
    // No plan is ever left under a journal's name half written; hidden plans of dead passes go.
    const QString stale = QDir(Folder()).filePath(S(".20260101-000000-000000.journal.part"));
    QFile(stale).open(QIODevice::WriteOnly);
    Journal journal(Folder());
    QString error;
    ASSERT_TRUE(journal.BeginPass({{0, S("/t/a"), S("/t/b"), 1, 2, false}}, error));
    EXPECT_FALSE(QFile::exists(stale));
    const QStringList hidden = QDir(Folder()).entryList(QDir::Hidden | QDir::Files);
    for (const QString& name : hidden)
        EXPECT_FALSE(name.endsWith(S(".part"))) << name.toStdString();
    journal.EndPass();
}

} // namespace
