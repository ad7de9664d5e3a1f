// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/PathInfo.h"
#include "platform/FileTicks.h"
#include "support/TempTree.h"

#include <QFile>
#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

// Tick 0 formats as 1601-01-01, and the second case is the Unix epoch; 951782400 plus 86399
// seconds and 999999999 ns must stay on 2000-02-29, so the fraction is never rounded up into the
// next day.
TEST(FileTicks, FormatsCalendarTextInUtc) {
    struct Case {
        FileTicks ticks;
        const char* text;
    };
    const Case cases[] = {
        {0, "1601-01-01 00:00:00"},
        {TicksFromUnixTime(0, 0), "1970-01-01 00:00:00"},
        {TicksFromUnixTime(951782400 + 86399, 999999999), "2000-02-29 23:59:59"},
        {TicksFromUnixTime(1798761600, 0), "2027-01-01 00:00:00"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(FormatTimeText(c.ticks).toStdString(), c.text);
    // The ticks are 100 ns units: 116444736000000000 up to 1970, plus 1 s as 10000000, plus 500 ns
    // as 5.
    EXPECT_EQ(TicksFromUnixTime(1, 500), 116444736010000005LL);
    EXPECT_EQ(UnixSecondsFromTicks(TicksFromUnixTime(1234567890, 0)), 1234567890);
}

TEST(PathInfo, ReadsFilesFoldersAndLinksWithoutFollowing) {
    TempTree tree;
    const QString file = tree.WriteFile(QStringLiteral("a.txt"), "hello");
    const QString folder = tree.MakeFolder(QStringLiteral("sub"));
    const QString link = tree.Path(QStringLiteral("link"));
    // The link points at the folder and is made through encoded byte paths.
    ASSERT_EQ(symlink(EncodePath(folder).constData(), EncodePath(link).constData()), 0);
    // Both access and modification time are set to 1000000000 seconds, which lastWriteTime must
    // format as 2001-09-09 01:46:40.
    struct timespec times[2] = {{1000000000, 0}, {1000000000, 0}};
    ASSERT_EQ(utimensat(AT_FDCWD, EncodePath(file).constData(), times, 0), 0);

    PathInfo info;
    ASSERT_TRUE(ReadPathInfo(file, info));
    EXPECT_FALSE(info.isDirectory);
    EXPECT_EQ(info.size, 5u);
    EXPECT_EQ(FormatTimeText(info.lastWriteTime).toStdString(), "2001-09-09 01:46:40");

    ASSERT_TRUE(ReadPathInfo(folder, info));
    EXPECT_TRUE(info.isDirectory);
    ASSERT_TRUE(ReadPathInfo(link, info));
    // ReadPathInfo reports the link itself, so a link to a folder is not a directory.
    EXPECT_FALSE(info.isDirectory) << "a link to a folder is an entry of its own";
    EXPECT_FALSE(ReadPathInfo(tree.Path(QStringLiteral("missing")), info));
}

TEST(PathInfo, ReadsTheFullSizeOfALargeSparseFile) {
    TempTree tree;
    const QString path = tree.WriteFile(QStringLiteral("big.bin"));
    // truncate makes the file 5000000000 bytes long without writing data; that is more than 32
    // bits can hold, so the size must arrive whole.
    ASSERT_EQ(truncate(EncodePath(path).constData(), 5000000000LL), 0);
    PathInfo info;
    ASSERT_TRUE(ReadPathInfo(path, info));
    EXPECT_EQ(info.size, 5000000000ULL);
}

// Dot files such as .hidden are listed while "." and ".." are not; a "/" is added to directory
// names, and a missing folder makes ListFolder fail.
TEST(ListFolder, ListsDotFilesAndSkipsDotEntries) {
    TempTree tree;
    tree.WriteFile(QStringLiteral(".hidden"));
    tree.WriteFile(QStringLiteral("plain"));
    tree.MakeFolder(QStringLiteral("sub"));
    std::vector<FolderItem> items;
    ASSERT_TRUE(ListFolder(tree.Root(), items));
    QStringList names;
    for (const FolderItem& item : items)
        names << item.name + (item.info.isDirectory ? QStringLiteral("/") : QString());
    names.sort();
    EXPECT_EQ(names, (QStringList{QStringLiteral(".hidden"), QStringLiteral("plain"),
                                  QStringLiteral("sub/")}));
    EXPECT_FALSE(ListFolder(tree.Path(QStringLiteral("missing")), items));
}

} // namespace
