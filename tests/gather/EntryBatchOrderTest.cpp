// SPDX-License-Identifier: GPL-3.0-or-later
#include "gather/EntryBatch.h"

#include "platform/TextSortKeys.h"

#include <QLocale>
#include <gtest/gtest.h>
#include <random>
#include <vector>

namespace {

// A batch's entries come out in the order one set of keys over their paths gives, equal paths
// the later-added first, whether the batch is small or large enough to be ordered on two
// threads. Each entry's inode is its insertion position, so an entry is known by it even
// among equal paths. Names held a byte per letter (ASCII, Latin-1) and as UTF-16 (Korean),
// folders given once per run of names and whole paths given one by one, all mixed.
TEST(EntryBatchOrder, TakesEntriesInTheOrderOfOneSetOfKeys) {
    const QString folders[] = {QStringLiteral("/tmp/b/d000/d00/"), QStringLiteral("/tmp/b/D000/"),
                               QStringLiteral("/tmp/b/d000/d00 b/"), QStringLiteral("/tmp/b/")};
    const char16_t* const names[] = {u"a",
                                     u"A",
                                     u"img_1.jpg",
                                     u"IMG_1.JPG",
                                     u"img_10",
                                     u"\u00E9t\u00E9",
                                     u"\u00C9T\u00C9",
                                     u"\uC0AC\uC9C4",
                                     u"\uC0AC\uC9C4 1",
                                     u"\uAC00",
                                     u"stra\u00DFe",
                                     u"STRASSE",
                                     u".hidden",
                                     u"x-y"};
    for (const size_t count : {size_t{300}, kTextOrderSplitFrom - 1, kTextOrderSplitFrom + 5}) {
        SCOPED_TRACE(testing::Message()
                     << count << " entries, locale " << QLocale::system().name().toStdString());
        std::mt19937 random(static_cast<unsigned>(count));
        const auto pick = [&random](size_t size) {
            return std::uniform_int_distribution<size_t>(0, size - 1)(random);
        };
        EntryBatch batch;
        for (size_t at = 0; at < count;) {
            const QString& folder = folders[pick(std::size(folders))];
            // A run of names in one folder, as a walk gives them; now and then a whole path.
            for (size_t run = 1 + pick(20); run-- > 0 && at < count; ++at) {
                QString name = QString::fromUtf16(names[pick(std::size(names))]);
                if (pick(2) == 0)
                    name += QString::number(pick(50));
                PathInfo info;
                info.inode = at;
                info.sizeAndTimesRead = false;
                if (pick(8) == 0)
                    batch.Insert(folder + name, info, 0);
                else
                    batch.InsertInFolder(folder, QAnyStringView(name), info);
            }
        }
        TextSortKeys keys;
        std::vector<QString> paths;
        for (size_t at = 0; at < count; ++at) {
            paths.push_back(batch.PathAt(at));
            keys.Add(paths.back());
        }
        const std::vector<std::uint32_t> expected = keys.OrderLaterFirst();

        const std::vector<std::unique_ptr<FileEntry>> entries = batch.TakeOrdered();
        EXPECT_TRUE(batch.IsEmpty());
        ASSERT_EQ(entries.size(), count);
        size_t wrong = 0;
        for (size_t at = 0; at < count && wrong < 5; ++at)
            if (entries[at]->inode != expected[at] || entries[at]->path != paths[expected[at]]) {
                ++wrong;
                ADD_FAILURE() << "at " << at << ": entry " << entries[at]->inode << " "
                              << entries[at]->path.toStdString() << " where entry " << expected[at]
                              << " " << paths[expected[at]].toStdString() << " belongs";
            }
    }
}

} // namespace
