// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/TextSortKeys.h"

#include <QLocale>
#include <QString>
#include <algorithm>
#include <gtest/gtest.h>
#include <mutex>
#include <random>
#include <vector>

namespace {

// Which texts a batch holds.
enum class HalvesMix {
    Ascii,       // plain ASCII, case differing, many equal texts
    Wide,        // accented, Korean and case-folding letters among the ASCII ones
    OneWideLate, // plain ASCII but for one accented text near the end: one half orders as bytes
    AllEqual,    // one text in several cases: every key ties with every other
};

// Paths much like a gathered tree's, drawn from a fixed seed: folders shared by many texts,
// names differing in case only, names that begin other names, and about a quarter of the texts
// repeating an earlier one exactly or in other case.
std::vector<QString> HalvesTexts(HalvesMix mix, size_t count, unsigned seed) {
    static const char16_t* const asciiPieces[] = {
        u"a",     u"A",      u"b",       u"img_1.jpg", u"IMG_1.JPG", u"img_10.jpg",
        u"file2", u"file10", u"Photo",   u"photo",     u"x/y",       u"x-y",
        u"~",     u"_",      u".hidden", u"0"};
    static const char16_t* const widePieces[] = {
        u"\u00E9t\u00E9", u"\u00C9T\u00C9", u"\uC0AC\uC9C4", u"\uC0AC\uC9C4 1",
        u"\uAC00\uB098",  u"stra\u00DFe",   u"STRASSE",      u"\u03A3\u03C3\u03C2",
        u"\uFF21",        u"\U0001F600",    u"\u0130x"};
    static const char16_t* const folders[] = {u"/tmp/t/d000/d00/", u"/tmp/t/d000/d01/",
                                              u"/tmp/t/D000/", u"/tmp/t/", u"/tmp/t/d000/d00 b/"};
    std::mt19937 random(seed);
    const auto pick = [&random](size_t size) {
        return std::uniform_int_distribution<size_t>(0, size - 1)(random);
    };
    std::vector<QString> texts;
    texts.reserve(count);
    for (size_t at = 0; at < count; ++at) {
        if (mix == HalvesMix::AllEqual) {
            texts.push_back(at % 3 == 0 ? QStringLiteral("/tmp/t/Same.TXT")
                                        : QStringLiteral("/tmp/t/same.txt"));
            continue;
        }
        if (!texts.empty() && pick(4) == 0) {
            const QString& earlier = texts[pick(texts.size())];
            texts.push_back(pick(2) == 0 ? earlier : earlier.toUpper());
            continue;
        }
        QString text = QString::fromUtf16(folders[pick(std::size(folders))]);
        for (size_t pieces = 1 + pick(3); pieces-- > 0;) {
            if (mix == HalvesMix::Wide && pick(3) == 0)
                text += QString::fromUtf16(widePieces[pick(std::size(widePieces))]);
            else
                text += QString::fromUtf16(asciiPieces[pick(std::size(asciiPieces))]);
        }
        texts.push_back(text);
    }
    if (mix == HalvesMix::OneWideLate && count > 3)
        texts[count - 3] = QStringLiteral("/tmp/t/d000/d00/\u00E9t\u00E9");
    return texts;
}

// Whatever the size of the batch, the order is the one a single set of keys gives: ascending,
// equal texts the later one first. Batches from the split on are ordered in two halves and
// merged, an odd one with halves of different sizes; equal texts fall on both sides of the
// split. The C locale orders folded bytes, any other its collator's keys: the suite runs under
// both.
TEST(TextOrderInHalves, GivesTheOrderOfOneSetOfKeys) {
    struct Case {
        const char* name;
        HalvesMix mix;
        size_t count;
    };
    const Case cases[] = {
        {"none", HalvesMix::Ascii, 0},
        {"a few, wide", HalvesMix::Wide, 40},
        {"just below the split", HalvesMix::Wide, kTextOrderSplitFrom - 1},
        {"at the split", HalvesMix::Ascii, kTextOrderSplitFrom},
        {"above the split, odd", HalvesMix::Wide, 2 * kTextOrderSplitFrom + 1},
        {"above the split, ASCII", HalvesMix::Ascii, 2 * kTextOrderSplitFrom + 7},
        {"one wide text in the back half", HalvesMix::OneWideLate, kTextOrderSplitFrom + 3},
        {"every text equal", HalvesMix::AllEqual, kTextOrderSplitFrom + 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.name << " (" << c.count << " texts, locale "
                                        << QLocale::system().name().toStdString() << ")");
        const std::vector<QString> texts =
            HalvesTexts(c.mix, c.count, static_cast<unsigned>(c.count));
        TextSortKeys single;
        for (const QString& text : texts)
            single.Add(text);
        const std::vector<std::uint32_t> expected = single.OrderLaterFirst();

        std::mutex rangesHeld;
        std::vector<std::pair<size_t, size_t>> ranges;
        const std::vector<std::uint32_t> order = OrderTextsLaterFirst(
            texts.size(),
            [&texts, &ranges, &rangesHeld](TextSortKeys& keys, size_t first, size_t last) {
                for (size_t at = first; at < last; ++at)
                    keys.Add(texts[at]);
                const std::lock_guard hold(rangesHeld);
                ranges.emplace_back(first, last);
            });
        // Split where it pays, and then into two halves that together cover every text once.
        std::sort(ranges.begin(), ranges.end());
        const size_t half = c.count / 2;
        using Ranges = std::vector<std::pair<size_t, size_t>>;
        const Ranges expectedRanges = c.count < kTextOrderSplitFrom
                                          ? Ranges{{0, c.count}}
                                          : Ranges{{0, half}, {half, c.count}};
        EXPECT_EQ(ranges, expectedRanges);
        ASSERT_EQ(order.size(), expected.size());
        size_t wrong = 0;
        for (size_t at = 0; at < order.size() && wrong < 5; ++at)
            if (order[at] != expected[at]) {
                ++wrong;
                ADD_FAILURE() << "at " << at << ": " << texts[order[at]].toStdString() << " ("
                              << order[at] << ") where " << texts[expected[at]].toStdString()
                              << " (" << expected[at] << ") belongs";
            }
    }
}

// Two sets of keys compare as one set holding both: the merge of two halves relies on it.
TEST(TextOrderInHalves, KeysOfTwoSetsCompareAsOneSet) {
    const std::vector<QString> texts = HalvesTexts(HalvesMix::Wide, 400, 7);
    TextSortKeys all;
    TextSortKeys front;
    TextSortKeys back;
    const size_t split = texts.size() / 2;
    for (size_t at = 0; at < texts.size(); ++at) {
        all.Add(texts[at]);
        (at < split ? front : back).Add(texts[at]);
    }
    for (size_t a = 0; a < split; ++a)
        for (size_t b = split; b < texts.size(); ++b) {
            ASSERT_EQ(front.Compare(a, back, b - split), all.Compare(a, b))
                << texts[a].toStdString() << " / " << texts[b].toStdString();
            ASSERT_EQ(back.Compare(b - split, front, a), all.Compare(b, a))
                << texts[b].toStdString() << " / " << texts[a].toStdString();
        }
}

} // namespace
