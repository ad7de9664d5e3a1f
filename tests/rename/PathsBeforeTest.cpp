// SPDX-License-Identifier: GPL-3.0-or-later
#include "rename/PathsBefore.h"
#include "support/Text.h"

#include "platform/PathCodec.h"

#include <gtest/gtest.h>

// Every path comes back exactly as it was added, whatever its folder: a folder met again after
// others, the root, a path without '/', an empty name, bytes that are not UTF-8 and characters
// beyond the first plane.
TEST(PathsBefore, GivesBackEachPathExactly) {
    const QStringList paths = {
        S("/home/u/a.txt"),
        S("/home/u/b.txt"),
        S("/home/v/a.txt"),
        S("/home/u/c.txt"), // back in a folder met before
        S("/top"),          // in the root folder
        S("relative"),      // no folder at all
        S("/home/u/"),      // an empty name
        S("/home/u"),       // the folder itself
        S("/home/U/a.txt"), // a folder that differs in case alone
        S("/home/w/") + DecodeFileName("\xff\xfe name"),
        S("/home/w/\U0001F600 사진 .jpg"),
        S("/home/w/.hidden"),
    };
    PathsBefore before;
    size_t nameUnits = 0;
    for (const QString& path : paths)
        nameUnits += static_cast<size_t>(PathsBefore::NameUnits(path));
    before.Reserve(static_cast<size_t>(paths.size()), nameUnits);
    // Sized before the first name: adding the others moves none of the names already kept.
    before.Add(paths[0]);
    const QChar* firstName = before.Pieces(0).tail.data();
    for (qsizetype i = 1; i < paths.size(); ++i)
        before.Add(paths[i]);
    EXPECT_EQ(before.Pieces(0).tail.data(), firstName);

    ASSERT_EQ(before.size(), static_cast<size_t>(paths.size()));
    for (qsizetype i = 0; i < paths.size(); ++i) {
        SCOPED_TRACE(paths[i].toStdString());
        const size_t row = static_cast<size_t>(i);
        EXPECT_EQ(before.Path(row), paths[i]);
        EXPECT_TRUE(SamePath(before.Pieces(row), SplitPath::Whole(paths[i])));
        EXPECT_EQ(before.Pieces(row).LastPart(), paths[i].sliced(paths[i].lastIndexOf(u'/') + 1));
    }
    // Rows of one folder share its text; rows of two folders differing in case alone do not.
    EXPECT_EQ(before.Pieces(0).head.data(), before.Pieces(3).head.data());
    EXPECT_EQ(before.Pieces(0).head.data(), before.Pieces(6).head.data());
    EXPECT_NE(before.Pieces(0).head.data(), before.Pieces(8).head.data());
}
