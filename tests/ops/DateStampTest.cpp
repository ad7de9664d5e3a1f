// SPDX-License-Identifier: GPL-3.0-or-later
// Dates in proposed names: the modification time, or when a photo was taken.
#include "ops/DateStamp.h"
#include "list/Columns.h"
#include "platform/PhotoTime.h"
#include "support/Text.h"

#include "support/ListFixture.h"
#include "support/PhotoFixture.h"
#include "support/TempTree.h"
#include <QFile>
#include <QSignalSpy>
#include <sys/stat.h>

#include <gtest/gtest.h>

namespace {

// 2020-01-02 03:04:05 UTC, which is 12:04:05 in Seoul.
constexpr qint64 kModified = 1577934245;

// One text for ParseExifDateTime and how the parsed time should read.
struct ExifTextCase {
    const char* text;
    const char* expected; // "yyyy-MM-dd hh:mm:ss", or empty for no time
};

class ParseExifDateTimeTest : public ::testing::TestWithParam<ExifTextCase> {};

TEST_P(ParseExifDateTimeTest, ReadsTheCamerasClock) {
    // A zone where 2021-03-28 02:30 does not exist: the clocks went from 02:00 to 03:00.
    ScopedTimeZone zone("Europe/Berlin");
    // An invalid result is shown as an empty string, so every "no time" case compares against "".
    const QDateTime time = ParseExifDateTime(QString::fromLatin1(GetParam().text));
    const QString shown =
        time.isValid() ? time.toString(QStringLiteral("yyyy-MM-dd hh:mm:ss")) : QString();
    EXPECT_EQ(shown, QString::fromLatin1(GetParam().expected));
}

// A trailing space is accepted, and a time in Berlin's skipped hour keeps the wall clock as
// written. All-zero and blank fields, an impossible day, a date without a time, a dash-and-T form
// and empty text give no time.
INSTANTIATE_TEST_SUITE_P(
    Cases, ParseExifDateTimeTest,
    ::testing::Values(ExifTextCase{"2021:07:04 09:15:30", "2021-07-04 09:15:30"},
                      ExifTextCase{"2021:07:04 09:15:30 ", "2021-07-04 09:15:30"},
                      ExifTextCase{"2021:03:28 02:30:00", "2021-03-28 02:30:00"}, // skipped hour
                      ExifTextCase{"0000:00:00 00:00:00", ""},
                      ExifTextCase{"    :  :     :  :  ", ""},
                      ExifTextCase{"2021:02:30 09:15:30", ""}, ExifTextCase{"2021:07:04", ""},
                      ExifTextCase{"2021-07-04T09:15:30", ""}, ExifTextCase{"", ""}));

class PhotoTimeTest : public ::testing::Test {
protected:
    TempTree m_tree;
};

TEST_F(PhotoTimeTest, OnlyRegularFilesWithTheTagGiveATime) {
    // The expected 091530 is the EXIF text read as local wall-clock time in this zone.
    ScopedTimeZone zone("Asia/Seoul");
    ASSERT_TRUE(WriteTestPhoto(m_tree.Path(QStringLiteral("taken.jpg")), "2021:07:04 09:15:30"));
    ASSERT_TRUE(WriteTestPhoto(m_tree.Path(QStringLiteral("plain.jpg"))));
    m_tree.WriteFile(QStringLiteral("fake.jpg"), "not a picture");
    m_tree.WriteFile(QStringLiteral("empty.jpg"));
    m_tree.MakeFolder(QStringLiteral("folder.jpg"));
    // The link's relative target resolves inside the tree. Its time must equal the target's, so
    // the link is followed.
    ASSERT_EQ(symlink("taken.jpg", QFile::encodeName(m_tree.Path(QStringLiteral("link.jpg")))), 0);
    // Reading a pipe would wait for a writer forever.
    ASSERT_EQ(mkfifo(QFile::encodeName(m_tree.Path(QStringLiteral("pipe.jpg"))), 0600), 0);

    // Only taken.jpg carries the tag. A tagless photo, non-JPEG bytes, an empty file, a folder, a
    // pipe and a missing path must all give an invalid time.
    const QDateTime taken = ReadPhotoTakenTime(m_tree.Path(QStringLiteral("taken.jpg")));
    ASSERT_TRUE(taken.isValid());
    EXPECT_EQ(taken.toString(QStringLiteral("yyyyMMdd hhmmss")), QStringLiteral("20210704 091530"));
    EXPECT_EQ(ReadPhotoTakenTime(m_tree.Path(QStringLiteral("link.jpg"))), taken);
    for (const char* name :
         {"plain.jpg", "fake.jpg", "empty.jpg", "folder.jpg", "pipe.jpg", "missing.jpg"})
        EXPECT_FALSE(ReadPhotoTakenTime(m_tree.Path(QString::fromLatin1(name))).isValid()) << name;
}

// m_zone is declared before m_tree, so the zone is in place for the whole test and is restored
// after the tree is gone.
class DateListTest : public ListFixture {
protected:
    // A photo with its EXIF time, a photo without one, a text file and a folder, all last
    // modified at kModified.
    void AddEntries() {
        ASSERT_TRUE(
            WriteTestPhoto(m_tree.Path(QStringLiteral("IMG_1.jpg")), "2021:07:04 09:15:30"));
        ASSERT_TRUE(WriteTestPhoto(m_tree.Path(QStringLiteral("IMG_2.jpg"))));
        m_tree.WriteFile(QStringLiteral("notes.txt"), "text");
        m_tree.MakeFolder(QStringLiteral("album.2021"));
        for (const char* name : {"IMG_1.jpg", "IMG_2.jpg", "notes.txt", "album.2021"}) {
            const QString path = m_tree.Path(QString::fromLatin1(name));
            // The time is set both on disk and in the row's lastWriteTime, so the modified-time
            // choices agree with what the disk holds.
            ASSERT_TRUE(SetModificationTime(path, kModified));
            // Only "album.2021" starts with 'a', which marks it as the folder.
            Add(path, name[0] == 'a' ? 1 : 0);
            m_list.ItemData(m_list.RowCount() - 1)->lastWriteTime = TicksFromUnixTime(kModified, 0);
        }
    }

    ScopedTimeZone m_zone{"Asia/Seoul"};
    TempTree m_tree;
};

TEST_F(DateListTest, EveryChoicePlacesItsTime) {
    AddEntries();
    struct Case {
        int choice;
        const char16_t* format;
        QStringList expected;
    };
    // Front text goes before the stem, and behind text goes before the extension. A folder has no
    // extension, so behind text ends its whole name ("album.2021_120405"). 12:04:05 is kModified
    // in Seoul.
    const Case cases[] = {
        {DATE_MODIFIED_FRONT,
         u"yyyyMMdd_",
         {S(u"20200102_IMG_1.jpg"), S(u"20200102_IMG_2.jpg"), S(u"20200102_notes.txt"),
          S(u"20200102_album.2021")}},
        {DATE_MODIFIED_BEHIND,
         u"_hhmmss",
         {S(u"IMG_1_120405.jpg"), S(u"IMG_2_120405.jpg"), S(u"notes_120405.txt"),
          S(u"album.2021_120405")}},
        // Photos give their EXIF time; a photo without one, any other file and a folder fall
        // back to the modification time.
        {DATE_PHOTO_FRONT,
         u"yyyy-MM-dd hh.mm ",
         {S(u"2021-07-04 09.15 IMG_1.jpg"), S(u"2020-01-02 12.04 IMG_2.jpg"),
          S(u"2020-01-02 12.04 notes.txt"), S(u"2020-01-02 12.04 album.2021")}},
        {DATE_PHOTO_BEHIND,
         u"'(찍은 날 'd MMM')'",
         {S(u"IMG_1(찍은 날 4 Jul).jpg"), S(u"IMG_2(찍은 날 2 Jan).jpg"),
          S(u"notes(찍은 날 2 Jan).txt"), S(u"album.2021(찍은 날 2 Jan)")}},
        // A choice typed into the box (none selected) is the first.
        {-1,
         u"yyMMdd",
         {S(u"200102IMG_1.jpg"), S(u"200102IMG_2.jpg"), S(u"200102notes.txt"),
          S(u"200102album.2021")}},
    };
    for (const Case& c : cases) {
        // Reset before each case so one choice's text does not pile onto the last.
        ResetNewNames(m_list);
        QSignalSpy changes(&m_list, &QAbstractItemModel::dataChanged);
        const NameOpResult result = InsertDatesInNames(m_list, S(c.format), c.choice);
        EXPECT_FALSE(result.IsRefused());
        EXPECT_EQ(result.changed, 4) << c.choice;
        // All four rows are written in a single dataChanged.
        EXPECT_EQ(changes.size(), 1) << "one batch";
        EXPECT_EQ(NewNames(), c.expected) << c.choice;
    }
    ResetNewNames(m_list);
    // An empty format changes no row and leaves the new names equal to the current ones.
    EXPECT_EQ(InsertDatesInNames(m_list, QString(), DATE_PHOTO_FRONT).changed, 0);
    EXPECT_EQ(NewNames(), Column(COL_CURRENT));
}

TEST_F(DateListTest, PhotoReadingReportsProgressAndStopsWhenAsked) {
    AddEntries();
    // 70 more rows point at IMG_1.jpg, giving 74 rows, of which 71 have an EXIF time (IMG_1 and
    // its 70 copies).
    for (int i = 0; i < 70; ++i)
        Add(m_tree.Path(QStringLiteral("IMG_1.jpg")));
    const int rows = m_list.RowCount();
    std::vector<std::pair<qint64, qint64>> reports;
    // Records every report and returns true, so reading runs to the end.
    const WorkProgress record{[&](qint64 done, qint64 total) {
        reports.emplace_back(done, total);
        return true;
    }};
    const RowTimes times = ReadRowTimes(m_list, true, record);
    EXPECT_FALSE(times.stopped);
    EXPECT_EQ(times.times.size(), size_t(rows));
    EXPECT_EQ(times.fromPhotos, 71);
    // Expects a first report of 0 of rows, a last of rows of rows, at least one in between, and
    // done strictly rising.
    ASSERT_GE(reports.size(), 3u);
    EXPECT_EQ(reports.front(), std::make_pair(qint64(0), qint64(rows)));
    EXPECT_EQ(reports.back(), std::make_pair(qint64(rows), qint64(rows)));
    for (size_t i = 1; i < reports.size(); ++i)
        EXPECT_LT(reports[i - 1].first, reports[i].first);

    // Asked to stop after the first report: no row changes.
    int calls = 0;
    // Returns true on the first call and false on the second, which asks the work to stop. No row
    // may be written and no dataChanged sent.
    const WorkProgress stopSoon{[&](qint64, qint64) { return ++calls < 2; }};
    QSignalSpy changes(&m_list, &QAbstractItemModel::dataChanged);
    EXPECT_EQ(InsertDatesInNames(m_list, S(u"yyyy"), DATE_PHOTO_FRONT, stopSoon).changed, 0);
    EXPECT_EQ(calls, 2);
    EXPECT_EQ(changes.size(), 0);
    EXPECT_EQ(NewNames(), Column(COL_CURRENT));

    // The modification time reads nothing from the disk and reports nothing.
    int modifiedCalls = 0;
    // Always returns true; a count still at 0 proves the modified-time choice made no progress
    // calls.
    const WorkProgress count{[&](qint64, qint64) { return ++modifiedCalls > 0; }};
    EXPECT_EQ(InsertDatesInNames(m_list, S(u"yyyy"), DATE_MODIFIED_BEHIND, count).changed, rows);
    EXPECT_EQ(modifiedCalls, 0);
}

TEST(DateTextTest, PlacesAndLocalTime) {
    // true places the text behind the stem before the last extension, and false in front of the
    // stem after any subfolder. With the folder flag the behind text goes at the very end.
    EXPECT_EQ(PlaceDateText(S(u"a.tar.gz"), 0, S(u"_1"), true), S(u"a.tar_1.gz"));
    EXPECT_EQ(PlaceDateText(S(u"sub/a.txt"), 0, S(u"1_"), false), S(u"sub/1_a.txt"));
    EXPECT_EQ(PlaceDateText(S(u"my.dir"), 1, S(u"_1"), true), S(u"my.dir_1"));
    // New York is five hours behind UTC here, so 03:04:05 UTC on 2020-01-02 shows as 22:04:05 the
    // evening before. A second argument of 250000000 shows as .250.
    ScopedTimeZone zone("America/New_York");
    // Milliseconds are kept, and times before 1970 count back correctly.
    EXPECT_EQ(LocalTimeFromTicks(TicksFromUnixTime(kModified, 250000000))
                  .toString(QStringLiteral("yyyy-MM-dd hh:mm:ss.zzz")),
              S(u"2020-01-01 22:04:05.250"));
    // One second before the epoch plus 999999900 is a fraction of a microsecond before 1970. It
    // must show as 18:59:59.999 local and not round up to the next second.
    EXPECT_EQ(LocalTimeFromTicks(TicksFromUnixTime(-1, 999999900))
                  .toString(QStringLiteral("yyyy-MM-dd hh:mm:ss.zzz")),
              S(u"1969-12-31 18:59:59.999"));
}

} // namespace
