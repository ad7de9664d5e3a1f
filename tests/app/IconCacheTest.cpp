// SPDX-License-Identifier: GPL-3.0-or-later
#include "MainWindowFixture.h"

#include "app/IconCache.h"
#include "list/IconKeys.h"

#include <QPixmap>

namespace {

// A resolver that records what it is asked and answers with a new picture every time.
IconCache::Resolver RecordingResolver(QStringList& asked) {
    // The lambda captures the list by reference, so the list must outlive the cache holding the
    // resolver; every folder request is logged as "<dir>" whatever key it carries.
    return [&asked](const QString& key, bool isDirectory) {
        asked.append(isDirectory ? QStringLiteral("<dir>") : key);
        // A fresh pixmap per call means two equal cacheKey values can only come from the cache
        // handing back one stored icon.
        QPixmap pixmap(4, 4);
        pixmap.fill(Qt::red);
        return QIcon(pixmap);
    };
}

// Five lookups over two key lists resolve to only three pictures, because the cache keys icons by
// extension text and folder flag rather than by each list's own index numbers.
TEST(IconCacheTest, AsksOncePerExtensionTextAndOnceForFoldersAcrossLists) {
    QStringList asked;
    IconCache cache(RecordingResolver(asked));
    // Two lists number their keys in different orders; the program-wide cache serves both.
    IconKeys first;
    IconKeys second;
    const int jpg = first.LookupIconIndex(QStringLiteral(".jpg"), 0);
    const int upperJpg = first.LookupIconIndex(QStringLiteral(".JPG"), 0);
    const int folder = first.LookupIconIndex(QStringLiteral(".d"), 1);
    const int secondFolder = second.LookupIconIndex(QString(), 1);
    const int secondJpg = second.LookupIconIndex(QStringLiteral(".jpg"), 0);

    const QIcon jpgIcon = cache.IconAt(first, jpg);
    EXPECT_EQ(cache.IconAt(first, jpg).cacheKey(), jpgIcon.cacheKey());
    EXPECT_EQ(cache.IconAt(second, secondJpg).cacheKey(), jpgIcon.cacheKey());
    // Extension text keeps its case: ".JPG" gets its own resolver call and a different icon from
    // ".jpg".
    EXPECT_NE(cache.IconAt(first, upperJpg).cacheKey(), jpgIcon.cacheKey());
    EXPECT_EQ(cache.IconAt(first, folder).cacheKey(),
              cache.IconAt(second, secondFolder).cacheKey());
    // Indexes the list never handed out, large or negative, give a null icon and do not reach the
    // resolver, as the recorded requests show.
    EXPECT_TRUE(cache.IconAt(first, 99).isNull());
    EXPECT_TRUE(cache.IconAt(first, -1).isNull());
    // Only three requests: the second list's ".jpg" and its folder, keyed ".d" in one list and
    // empty in the other, are served from the cache.
    EXPECT_EQ(asked, (QStringList{QStringLiteral(".jpg"), QStringLiteral(".JPG"),
                                  QStringLiteral("<dir>")}));
    EXPECT_EQ(cache.LookupCount(), 3);
}

TEST_F(MainWindowTest, ListShowsTheCachedPictureBesideTheCurrentName) {
    QStringList asked;
    IconCache cache(RecordingResolver(asked));
    CRenameDlg dlg(cache, std::make_unique<ScriptedPrompt>());
    m_tree.WriteFile(QStringLiteral("a.txt"), "a");
    m_tree.WriteFile(QStringLiteral("b.txt"), "b");
    // Both dropped files share ".txt", so the whole list should cost one resolver call.
    dlg.OnDropFiles({P("a.txt"), P("b.txt")});

    FileList& list = dlg.List();
    ASSERT_EQ(list.RowCount(), 2);
    const auto picture = [&list](int row, int column) {
        return list.data(list.index(row, column), Qt::DecorationRole).value<QIcon>();
    };
    EXPECT_FALSE(picture(0, COL_CURRENT).isNull());
    EXPECT_EQ(picture(0, COL_CURRENT).cacheKey(), picture(1, COL_CURRENT).cacheKey());
    // Only the current-name column carries a picture; the new-name column's decoration is null.
    EXPECT_TRUE(picture(0, COL_NEW).isNull());
    EXPECT_EQ(asked, QStringList{QStringLiteral(".txt")});
}

TEST_F(MainWindowTest, WindowIconHasEverySizeTheDesktopMayAskFor) {
    const QList<QSize> sizes = m_dlg->windowIcon().availableSizes();
    // Each size is checked on its own and streamed into the failure message, so a failure names
    // the missing size.
    for (const int size : {16, 24, 32, 48, 64, 128, 256})
        EXPECT_TRUE(sizes.contains(QSize(size, size))) << size;
}

} // namespace
