// SPDX-License-Identifier: GPL-3.0-or-later
#include "gather/TextLists.h"
#include "list/Columns.h"
#include "list/EntryRows.h"
#include "list/FileList.h"
#include "platform/PathCodec.h"
#include "support/ListFixture.h"
#include "support/TempTree.h"

#include <QDir>
#include <QFile>
#include <gtest/gtest.h>

namespace {

// Builds bytes from ints, each cut to a char, so byte values above 0x7F can be written as numbers.
QByteArray Bytes(std::initializer_list<int> values) {
    QByteArray bytes;
    for (int value : values)
        bytes.append(static_cast<char>(value));
    return bytes;
}

// Turns a char16_t literal into a QString, which keeps Korean and other non-ASCII test texts
// readable.
QString U(const char16_t* text) {
    return QString::fromUtf16(text);
}

// Works on the fixture's m_list. The Add and NewNames used below come from ListFixture, and files
// go into the test's own TempTree.
class TextListsTest : public ListFixture {
protected:
    TempTree m_tree;

    void AddRows(std::initializer_list<const char*> paths) {
        for (const char* path : paths)
            Add(QString::fromUtf8(path));
    }

    // Reads a file the test wrote; the text starts as a marker so "unchanged" shows.
    QString Read(const QByteArray& content, bool* ok = nullptr) {
        const QString path = m_tree.WriteFile(QStringLiteral("in.txt"), content);
        QString text = QStringLiteral("<unchanged>");
        const bool read = ReadTextFile(path, text);
        if (ok)
            *ok = read;
        return text;
    }
};

TEST_F(TextListsTest, WritesTheMarkThenUtf16LittleEndianWithCrLfAfterEveryRow) {
    AddRows({"/d/a.txt", "/d/b.txt", "/e/c"});
    m_list.SetText(1, COL_NEW, U(u"한글 𝄞.txt")); // a surrogate pair is two code units
    const QString names = m_tree.Path(QStringLiteral("names.txt"));
    // An empty returned string means the save worked; any other string is the message to show.
    ASSERT_EQ(SaveListFile(m_list, false, names), QString());
    // The expected bytes are built by hand: FF FE, then each UTF-16 unit low byte first. For
    // example 한 (U+D55C) gives 5C D5, and 𝄞 gives two units, D834 then DD1E.
    QByteArray expected = Bytes({0xFF, 0xFE});
    for (const QString& line : {QStringLiteral("a.txt"), U(u"한글 𝄞.txt"), QStringLiteral("c")}) {
        const QString withEnd = line + QStringLiteral("\r\n");
        for (QChar unit : withEnd)
            expected += Bytes({unit.unicode() & 0xFF, unit.unicode() >> 8});
    }
    EXPECT_EQ(m_tree.ReadFile(QStringLiteral("names.txt")), expected);

    // Paths come from the entries, though the path column is hidden and empty.
    EXPECT_EQ(ListText(m_list, true), QStringLiteral("/d/a.txt\r\n/d/b.txt\r\n/e/c\r\n"));
    ASSERT_EQ(SaveListFile(m_list, true, m_tree.Path(QStringLiteral("paths.txt"))), QString());
    QString back;
    // Reading the saved file back goes through the byte order mark and gives the same text.
    ASSERT_TRUE(ReadTextFile(m_tree.Path(QStringLiteral("paths.txt")), back));
    EXPECT_EQ(back, QStringLiteral("/d/a.txt\r\n/d/b.txt\r\n/e/c\r\n"));

    // No rows: the mark alone, and an existing file is truncated to it.
    m_list.RemoveAllRows();
    ASSERT_EQ(SaveListFile(m_list, false, names), QString());
    EXPECT_EQ(m_tree.ReadFile(QStringLiteral("names.txt")), Bytes({0xFF, 0xFE}));
}

TEST_F(TextListsTest, WriteFailuresAreReportedWithTheFileName) {
    AddRows({"/d/a.txt"});
    m_tree.MakeFolder(QStringLiteral("folder"));
    const QString cases[] = {
        m_tree.Path(QStringLiteral("missing/names.txt")), // no such folder
        m_tree.Path(QStringLiteral("folder")),            // a folder, not a file
        QStringLiteral("/dev/full"),                      // every write fails: disk full
    };
    for (const QString& path : cases) {
        // /dev/full exists only on some systems; where it is missing, that case is skipped.
        if (path == QStringLiteral("/dev/full") && !QFile::exists(path))
            continue;
        EXPECT_FALSE(WriteTextFile(path, QStringLiteral("x"))) << path.toStdString();
        // The failure message is a fixed Korean text followed by the path, for each of the three
        // ways to fail.
        EXPECT_EQ(SaveListFile(m_list, false, path), U(u"파일을 저장하지 못했습니다: ") + path);
    }
    // A failed write into a missing folder does not create that folder.
    EXPECT_FALSE(m_tree.Exists(QStringLiteral("missing")));
}

TEST_F(TextListsTest, ReadsUtf16AfterTheMarkAndUtf8Otherwise) {
    struct Case {
        const char* what;
        QByteArray bytes;
        QString text;
    };
    // The bytes FF FE at the start choose UTF-16LE: U+0000 ends the text, and an odd last byte
    // becomes a unit of its own ('b' gives U+0062). Without that mark the text is UTF-8: a UTF-8
    // mark is dropped, bytes that are not UTF-8 decode as DecodeFileName decodes them, and a zero
    // byte ends the text. So 'a',0,'b',0 gives "a", and FE FF 0 'a' gives only the decoded FE FF.
    const Case cases[] = {
        {"UTF-16LE after the mark", Bytes({0xFF, 0xFE, 'a', 0, 0x5C, 0xD5, '\n', 0}), U(u"a한\n")},
        {"UTF-16LE ends at U+0000", Bytes({0xFF, 0xFE, 'a', 0, 0, 0, 'b', 0}), U(u"a")},
        {"an odd last byte is a unit of its own", Bytes({0xFF, 0xFE, 'a', 0, 'b'}), U(u"ab")},
        {"the mark and one byte", Bytes({0xFF, 0xFE, 'z'}), U(u"z")},
        {"UTF-8 without a mark", QByteArray("\xED\x95\x9C\xEA\xB8\x80\n/x"), U(u"한글\n/x")},
        {"a UTF-8 byte order mark is not text", QByteArray("\xEF\xBB\xBFname"), U(u"name")},
        {"bytes that are not UTF-8 keep their escapes",
         QByteArray("a\xFF"
                    "b"),
         DecodeFileName("a\xFF"
                        "b")},
        {"a real U+FFFD stays one", QByteArray("a\xEF\xBF\xBD"), U(u"a\uFFFD")},
        {"8-bit text ends at a zero byte", Bytes({'a', 'b', 0, 'c'}), U(u"ab")},
        {"UTF-16 without a mark is 8-bit text", Bytes({'a', 0, 'b', 0}), U(u"a")},
        {"big-endian mark is 8-bit text", Bytes({0xFE, 0xFF, 0, 'a'}), DecodeFileName("\xFE\xFF")},
    };
    for (const Case& c : cases) {
        bool ok = false;
        EXPECT_EQ(Read(c.bytes, &ok), c.text) << c.what;
        EXPECT_TRUE(ok) << c.what;
    }
    // A file of at most two bytes reads as empty: the text is left as it was.
    for (const QByteArray& small : {QByteArray(), QByteArray("ab"), Bytes({0xFF, 0xFE})}) {
        bool ok = false;
        EXPECT_EQ(Read(small, &ok), QStringLiteral("<unchanged>"));
        EXPECT_TRUE(ok);
    }
}

// A missing file and a folder both make the read fail. ReadTextFile leaves the text as it was,
// while ReadListFile returns a message naming the file and empties lines that held a stale entry.
TEST_F(TextListsTest, ReadFailuresLeaveTheTextAndNameTheFile) {
    m_tree.MakeFolder(QStringLiteral("folder"));
    struct Case {
        QString path;
        QString message;
    };
    const QString missing = m_tree.Path(QStringLiteral("missing.txt"));
    const QString folder = m_tree.Path(QStringLiteral("folder"));
    const Case cases[] = {
        {missing, U(u"파일을 읽지 못했습니다: ") + missing},
        {folder, U(u"일반 파일이 아니어서 읽지 않았습니다 (not a regular file): ") + folder},
    };
    for (const Case& c : cases) {
        QString text = QStringLiteral("<unchanged>");
        EXPECT_FALSE(ReadTextFile(c.path, text)) << c.path.toStdString();
        EXPECT_EQ(text, QStringLiteral("<unchanged>"));
        QStringList lines{QStringLiteral("stale")};
        EXPECT_EQ(ReadListFile(c.path, lines), c.message);
        EXPECT_TRUE(lines.isEmpty());
    }
}

// SplitNext puts the text from start up to the separator into line and returns where the next line
// starts, or -1 when no separator follows. For example, "a\nbc\n" read from 0 gives "a" and 2;
// read from 2 gives "bc" and 5; read from 5 gives an empty line and -1. An empty separator gives
// the rest of the text and -1.
TEST(SplitNext, ReturnsTheLineAndTheNextStart) {
    struct Case {
        QString text;
        qsizetype start;
        QString separator;
        QString line;
        qsizetype next;
    };
    const QString lf = QStringLiteral("\n");
    const Case cases[] = {
        {QString(), 0, lf, QString(), -1},
        {QStringLiteral("a\nbc\n"), 0, lf, QStringLiteral("a"), 2},
        {QStringLiteral("a\nbc\n"), 2, lf, QStringLiteral("bc"), 5},
        {QStringLiteral("a\nbc\n"), 5, lf, QString(), -1},
        {QStringLiteral("a\nbc"), 2, lf, QStringLiteral("bc"), -1},
        {QStringLiteral("a--b--c"), 1, QStringLiteral("--"), QString(), 3},
        {QStringLiteral("a--b--c"), 3, QStringLiteral("--"), QStringLiteral("b"), 6},
        {QStringLiteral("abc"), 0, QString(), QStringLiteral("abc"), -1},
    };
    for (const Case& c : cases) {
        QString line = QStringLiteral("<stale>");
        EXPECT_EQ(SplitNext(c.text, c.start, line, c.separator), c.next)
            << c.text.toStdString() << " from " << c.start;
        EXPECT_EQ(line, c.line) << c.text.toStdString() << " from " << c.start;
    }
}

// Lines end only at LF. White space is trimmed from both ends, CR and wide spaces like U+3000
// included, but no-break spaces U+00A0 and U+202F are kept. A line left empty after trimming is
// dropped.
TEST(SplitListLines, StripsWhiteSpaceAndSkipsEmptyLines) {
    struct Case {
        const char* what;
        QString text;
        QStringList lines;
    };
    const Case cases[] = {
        {"CR LF endings",
         QStringLiteral("a.txt\r\nb.txt\r\n"),
         {QStringLiteral("a.txt"), QStringLiteral("b.txt")}},
        {"the text after the last LF is a line",
         QStringLiteral("a\nb"),
         {QStringLiteral("a"), QStringLiteral("b")}},
        {"blank lines and spaces only are skipped",
         QStringLiteral("a\n\n   \n\t\r\nb\n"),
         {QStringLiteral("a"), QStringLiteral("b")}},
        {"spaces around a name go, inner ones stay",
         QStringLiteral("  my file.txt \t\r\n"),
         {QStringLiteral("my file.txt")}},
        {"CR alone does not end a line", QStringLiteral("a\rb\rc"), {QStringLiteral("a\rb\rc")}},
        {"ideographic and other wide spaces are stripped",
         U(u"\u3000이름\u2003\u205F\n"),
         {U(u"이름")}},
        {"no-break spaces are kept", U(u"\u00A0a\u202F"), {U(u"\u00A0a\u202F")}},
        {"nothing", QString(), {}},
    };
    for (const Case& c : cases)
        EXPECT_EQ(SplitListLines(c.text), c.lines) << c.what;
}

// Rows 2 and 3 are beyond the two given names: "c" is still the default proposal, and "kept" was
// set before.
TEST_F(TextListsTest, NamesGoToTheFirstRowsInOrder) {
    AddRows({"/d/a", "/d/b", "/d/c", "/d/d"});
    m_list.SetText(3, COL_NEW, QStringLiteral("kept"));
    EXPECT_EQ(SetNewNames(m_list, {QStringLiteral("x"), QStringLiteral("y")}), 2);
    EXPECT_EQ(NewNames(), (QStringList{QStringLiteral("x"), QStringLiteral("y"),
                                       QStringLiteral("c"), QStringLiteral("kept")}));
    EXPECT_EQ(m_list.Text(0, COL_CURRENT), QStringLiteral("a")) << "only proposals change";

    // With five names and four rows, only four names are set; the count returned is the number of
    // rows changed, not the number of names given.
    EXPECT_EQ(SetNewNames(m_list, {QStringLiteral("1"), QStringLiteral("2"), QStringLiteral("3"),
                                   QStringLiteral("4"), QStringLiteral("5")}),
              4)
        << "lines beyond the last row are left over";
    EXPECT_EQ(NewNames().last(), QStringLiteral("4"));
}

// A saved list of names reads back onto the same rows, or the save is refused naming the row
// and the old file stays: in the text form a name that reading would skip, split or trim; in
// the NUL-separated form a name without file-system bytes.
TEST_F(TextListsTest, SavedNamesReadBackOntoTheSameRowsOrTheSaveIsRefused) {
    // fitsLines is false where reading the saved lines would drop the name (empty), split it (LF)
    // or trim it (a space in front, or TAB, CR or U+3000 at the end). fitsNul is false only where
    // a name has no file-system bytes: U+0000 and a lone surrogate.
    struct Case {
        const char* what;
        QString name; // the second row's proposed name
        bool fitsLines;
        bool fitsNul;
    };
    const Case cases[] = {
        {"plain Korean with a space inside", U(u"첫째 파일.txt"), true, true},
        {"a line break inside", QStringLiteral("x\nvictim.txt"), false, true},
        {"an empty name", QString(), false, true},
        {"a space in front", QStringLiteral(" a.txt"), false, true},
        {"a TAB at the end", QStringLiteral("a.txt\t"), false, true},
        {"a CR at the end", QStringLiteral("a.txt\r"), false, true},
        {"a CR inside", QStringLiteral("a\rb.txt"), true, true},
        {"an ideographic space at the end", U(u"a\u3000"), false, true},
        {"a no-break space is no white space", U(u"a\u00A0"), true, true},
        {"a byte that is not UTF-8", DecodeFileName("x\xff.txt"), true, true},
        {"a U+0000 inside", QStringLiteral("a") + QChar(0) + QStringLiteral("b"), false, false},
        {"a lone surrogate that is no byte", U(u"a\xD800"), true, false},
    };
    for (const bool nul : {false, true}) {
        for (const Case& c : cases) {
            const std::string what = std::string(c.what) + (nul ? " (NUL form)" : " (lines)");
            m_list.RemoveAllRows();
            // Each case starts from three fresh rows, so only the second row's name differs
            // between cases.
            AddRows({"/d/a", "/d/b", "/d/c"});
            m_list.SetText(1, COL_NEW, c.name);
            const QStringList saved = NewNames();
            // The file holds "old" before each save, so a refused save can be seen to leave it
            // untouched.
            const QString path = m_tree.WriteFile(QStringLiteral("names.txt"), "old");
            ListFile file;
            file.path = path;
            file.nulSeparated = nul;
            const QString message = SaveListFile(m_list, false, file);
            if (!(nul ? c.fitsNul : c.fitsLines)) {
                // The refusal begins with the row number counted from 1, so row index 1 is "2행".
                EXPECT_TRUE(message.startsWith(U(u"2행"))) << what << message.toStdString();
                EXPECT_EQ(m_tree.ReadFile(QStringLiteral("names.txt")), "old") << what;
                continue;
            }
            ASSERT_EQ(message, QString()) << what;
            // The proposals are reset before reading back, so only the file can bring the saved
            // names back, and all three rows must get them.
            ResetNewNames(m_list);
            QStringList lines;
            ASSERT_EQ(ReadListFile(file, lines), QString()) << what;
            EXPECT_EQ(SetNewNames(m_list, lines), 3) << what;
            EXPECT_EQ(NewNames(), saved) << what;
        }
    }
}

// A NUL in a list read line by line means the list is no list of lines: reading on would drop
// everything after it. The refusal names the line and the way to read such a list.
TEST_F(TextListsTest, ANulInAListOfLinesIsRefusedWithItsLine) {
    struct Case {
        const char* what;
        QByteArray bytes;
        int line; // 0: read
    };
    const Case cases[] = {
        {"find -print0 output", QByteArray("./a.jpg\0./b.jpg\0", 16), 1},
        {"a NUL on the third line", QByteArray("a\nb\nc\0d\n", 8), 3},
        {"a NUL right after a line feed", QByteArray("a\n\0", 3), 2},
        {"UTF-16 with U+0000 on the second line",
         Bytes({0xFF, 0xFE, 'a', 0, '\n', 0, 0, 0, 'b', 0}), 2},
        {"UTF-16 with a zero byte inside a unit reads",
         Bytes({0xFF, 0xFE, 'a', 0, 0, 0xAC, '\n', 0}), 0},
        {"a list without a NUL reads", QByteArray("a\nb\n"), 0},
    };
    for (const Case& c : cases) {
        const QString path = m_tree.WriteFile(QStringLiteral("list.txt"), c.bytes);
        QStringList lines{QStringLiteral("stale")};
        const QString message = ReadListFile(path, lines);
        if (c.line == 0) {
            EXPECT_EQ(message, QString()) << c.what;
            EXPECT_FALSE(lines.isEmpty()) << c.what;
            continue;
        }
        EXPECT_EQ(message, NulInTextListMessage(path, c.line)) << c.what;
        // The message names the line and mentions "-0", the way to read such a list.
        EXPECT_TRUE(message.contains(QStringLiteral("%1번째 줄").arg(c.line))) << c.what;
        EXPECT_TRUE(message.contains(QStringLiteral("-0"))) << c.what;
        EXPECT_TRUE(lines.isEmpty()) << c.what;
        QStringList paths{QStringLiteral("stale")};
        // A path list read meets the same refusal with the same message, and it also empties the
        // stale output.
        EXPECT_EQ(ReadPathListFile(path, paths), message) << c.what;
        EXPECT_TRUE(paths.isEmpty()) << c.what;
    }
}

} // namespace

namespace {

TEST_F(TextListsTest, PathListLinesBesideTheListFileAreMadeAbsolute) {
    // Relative lines are taken from the list file's folder and "../" is resolved, while absolute
    // lines stay as written.
    const QString list = m_tree.WriteFile(QStringLiteral("lists/paths.txt"),
                                          "photo.jpg\n../other/b.txt\n/abs/c.txt\n");
    QStringList paths;
    EXPECT_EQ(ReadPathListFile(list, paths), QString());
    EXPECT_EQ(paths, (QStringList{m_tree.Path(QStringLiteral("lists/photo.jpg")),
                                  m_tree.Path(QStringLiteral("other/b.txt")),
                                  QStringLiteral("/abs/c.txt")}));
    // A list file that cannot be read gives a message and empties paths filled by the earlier
    // call.
    EXPECT_FALSE(ReadPathListFile(m_tree.Path(QStringLiteral("missing.txt")), paths).isEmpty());
    EXPECT_TRUE(paths.isEmpty());
}

// A line or a list file name beginning with ':' is a path like any other, beside the list.
TEST_F(TextListsTest, ALineBeginningWithAColonIsBesideTheListFile) {
    // The current folder is changed so that ":list.txt" is a relative name, and it is restored
    // before any expectation runs. ":d/../:a.jpg" resolves to ":a.jpg" beside the list.
    m_tree.WriteFile(QStringLiteral("lists/:list.txt"), ":notes.txt\n:d/../:a.jpg\n");
    const QString previous = QDir::currentPath();
    ASSERT_TRUE(QDir::setCurrent(m_tree.Path(QStringLiteral("lists"))));
    QStringList paths;
    const QString message = ReadPathListFile(QStringLiteral(":list.txt"), paths);
    QDir::setCurrent(previous);
    EXPECT_EQ(message, QString());
    EXPECT_EQ(paths, (QStringList{m_tree.Path(QStringLiteral("lists/:notes.txt")),
                                  m_tree.Path(QStringLiteral("lists/:a.jpg"))}));
}

} // namespace

namespace {

TEST_F(TextListsTest, PathsThatWouldReadBackAsOthersAreRefusedAndNothingIsWritten) {
    struct Case {
        const char* what;
        QString path;
        bool fit;
    };
    // A case fits when reading the saved line back through SplitListLines gives the path
    // unchanged; anything trimmed, split or dropped is refused.
    const Case cases[] = {
        {"a space at the end", QStringLiteral("/d/a.txt "), false},
        {"a line break inside", QStringLiteral("/d/x\nvictim.txt"), false},
        {"an ideographic space at the end", U(u"/d/a\u3000"), false},
        {"a CR at the end", QStringLiteral("/d/a\r"), false},
        {"inner spaces and a CR inside read back", QStringLiteral("/d/my file\r.txt"), true},
        {"a no-break space is no white space", U(u"/d/a\u00A0"), true},
    };
    // One list file is reused for every case. After a successful save, "old" is written again, so
    // the next refusal can be checked against it.
    const QString file = m_tree.WriteFile(QStringLiteral("list.txt"), "old");
    for (const Case& c : cases) {
        m_list.RemoveAllRows();
        AddRows({"/d/fine.txt"});
        Add(c.path);
        // What reading the saved list would give back for the row.
        const QStringList readBack = SplitListLines(c.path + QStringLiteral("\r\n"));
        EXPECT_EQ(readBack == QStringList{c.path}, c.fit) << c.what;
        // FirstPathUnfitForLines gives the index of the first row whose path would not read back,
        // or -1 when every row would.
        EXPECT_EQ(FirstPathUnfitForLines(m_list), c.fit ? -1 : 1) << c.what;
        const QString message = SaveListFile(m_list, true, file);
        if (c.fit) {
            EXPECT_EQ(message, QString()) << c.what;
            m_tree.WriteFile(QStringLiteral("list.txt"), "old");
            continue;
        }
        EXPECT_TRUE(message.startsWith(U(u"2행의 경로는"))) << c.what;
        EXPECT_EQ(m_tree.ReadFile(QStringLiteral("list.txt")), "old") << c.what;
        // The row's name ends the same way, and would read back just as wrongly.
        EXPECT_TRUE(SaveListFile(m_list, false, m_tree.Path(QStringLiteral("names.txt")))
                        .startsWith(U(u"2행의 이름은")))
            << c.what;
    }
}

// SplitNulValues trims nothing. The final NUL adds no empty value, but empty values between NULs
// stay, and text after the last NUL is a value of its own.
TEST(SplitNulValues, EachValueUpToItsNulAndNothingTrimmed) {
    struct Case {
        const char* what;
        QByteArray bytes;
        QStringList values;
    };
    const Case cases[] = {
        {"every value ends with a NUL", QByteArray(" a \0b\n\0", 7), {U(u" a "), U(u"b\n")}},
        {"the text after the last NUL is a value", QByteArray("a\0b", 3), {U(u"a"), U(u"b")}},
        {"empty values between NULs stay",
         QByteArray("a\0\0b\0", 5),
         {U(u"a"), QString(), U(u"b")}},
        {"nothing", QByteArray(), {}},
    };
    for (const Case& c : cases)
        EXPECT_EQ(SplitNulValues(c.bytes), c.values) << c.what;
}

} // namespace
