// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/TextCompare.h"
#include "platform/PathCodec.h"
#include "platform/TextSortKeys.h"

#include <algorithm>
#include <climits>
#include <gtest/gtest.h>
#include <vector>

namespace {

TEST(CompareText, OrdersWithoutCaseAndDigitsAsCharacters) {
    EXPECT_EQ(CompareText(QStringLiteral("a.txt"), QStringLiteral("B.txt")), -1);
    EXPECT_EQ(CompareText(QStringLiteral("B.txt"), QStringLiteral("a.txt")), 1);
    EXPECT_EQ(CompareText(QStringLiteral("file10"), QStringLiteral("file2")), -1);
    EXPECT_EQ(CompareText(QStringLiteral("Photo.JPG"), QStringLiteral("photo.jpg")), 0);
    EXPECT_EQ(CompareText(QStringLiteral("same"), QStringLiteral("same")), 0);
}

// Sorts compare keys made once per text; every pair must order exactly as CompareText does,
// for texts whose case folding is unusual too (sharp s, dotted and dotless i, final sigma,
// ligatures, full-width letters, letters beyond the 16-bit range, private use).
TEST(TextSortKeys, OrderEveryPairAsCompareText) {
    const char16_t* texts[] = {
        u"", u"a", u"A", u"b", u"B.txt", u"a.txt", u"file10", u"file2", u"Photo.JPG", u"photo.jpg",
        u"/a/b", u"/a-b", u"/a/B/c", u"/A/b", u"stra\u00DFe", u"STRASSE", u"strasse", u"\u0130x",
        u"ix", u"\u0131x", u"\u03A3\u03C3\u03C2", u"\u03C3\u03C3\u03C3", u"\uFB01le", u"file",
        u"\uFF21", u"\uFF41", u"A", u"\uE000", u"\uFFFD", u"\U00010400", u"\U00010428",
        u"\U0001F600", u"\u212A", u"k", u"\u00C9t\u00E9", u"\u00E9t\u00E9", u"b\u200Bc", u"bc",
        u"\uAC00\uB098", u"\uAC00",
        // Long enough to be folded several letters at a time, with the
        // neighbours of the letters and a letter beyond ASCII anywhere.
        u"/Photos/IMG_0001.JPG", u"/photos/img_0001.jpg", u"/Photos/IMG_0001.JPG\u00E9",
        u"\u00E9/Photos/IMG_0001", u"/PHOTOS/\u00C9T\u00C9/IMG", u"/photos/\u00E9t\u00E9/img",
        u"ABCDEFGHIJKLMNOPQRSTUVWXYZ@[`{", u"abcdefghijklmnopqrstuvwxyz@[`{",
        u"abcdefghijklmnopqrstuvwxyz`[@{"};
    TextSortKeys keys;
    keys.Reserve(std::size(texts), 0);
    for (const char16_t* text : texts)
        keys.Add(QStringView(text));
    ASSERT_EQ(keys.Size(), std::size(texts));
    for (size_t a = 0; a < std::size(texts); ++a)
        for (size_t b = 0; b < std::size(texts); ++b)
            EXPECT_EQ(keys.Compare(a, b),
                      CompareText(QString::fromUtf16(texts[a]), QString::fromUtf16(texts[b])))
                << QString::fromUtf16(texts[a]).toStdString() << " / "
                << QString::fromUtf16(texts[b]).toStdString();
}

// Ordering many keys at once must give what sorting by Compare gives, equal texts the later key
// first: texts sharing long starts, texts that begin other texts, lengths on both sides of
// multiples of eight, equal texts in different case, punctuation below and above '/', and, in a
// second round, one text beyond ASCII among them.
TEST(TextSortKeys, OrderLaterFirstSortsAsCompare) {
    std::vector<QString> texts;
    const QString folders[] = {QStringLiteral("/tmp/tree/Set1/part0/"),
                               QStringLiteral("/tmp/tree/Set1/part0 b/"),
                               QStringLiteral("/tmp/tree/Set1/part0-b/"),
                               QStringLiteral("/tmp/tree/SET10/"),
                               QStringLiteral("/tmp/tree/"),
                               QStringLiteral("/tmp/tree/Set1/part0/sub/")};
    const QString names[] = {QString(),
                             QStringLiteral("a"),
                             QStringLiteral("A"),
                             QStringLiteral("img_1.jpg"),
                             QStringLiteral("IMG_1.JPG"),
                             QStringLiteral("img_10.jpg"),
                             QStringLiteral("img_1.jpg.bak"),
                             QStringLiteral("sub"),
                             QStringLiteral("sub.txt"),
                             QStringLiteral("abcdefg"),
                             QStringLiteral("abcdefgh"),
                             QStringLiteral("abcdefghi"),
                             QStringLiteral("abcdefgh/abcdefg"),
                             QStringLiteral("~!#"),
                             QStringLiteral("\\x")};
    for (const QString& folder : folders)
        for (const QString& name : names)
            texts.push_back(folder + name);
    // Texts that part at every place of the eight-byte pieces they are compared in, above and
    // below the letter they replace, after a start they share.
    const QString base = QStringLiteral("/tmp/tree/abcdefghijklmnopqrstu");
    for (qsizetype at = 10; at < base.size(); ++at)
        for (const QChar other : {u'!', u'Z', u'z'}) {
            QString text = base;
            text[at] = other;
            texts.push_back(text);
        }
    // The same texts again in another order, so equal texts meet at both ends of the batch.
    for (size_t at = texts.size(); at-- > 0;)
        if (at % 3 == 0)
            texts.push_back(texts[at]);
    for (const bool wide : {false, true}) {
        if (wide)
            texts.push_back(QStringLiteral("/tmp/tree/Set1/été"));
        TextSortKeys keys;
        keys.Reserve(texts.size(), 0);
        for (const QString& text : texts)
            keys.Add(text);
        std::vector<std::uint32_t> expected(texts.size());
        for (std::uint32_t i = 0; i < expected.size(); ++i)
            expected[i] = i;
        std::sort(expected.begin(), expected.end(), [&keys](std::uint32_t a, std::uint32_t b) {
            const int cmp = keys.Compare(a, b);
            return cmp != 0 ? cmp < 0 : a > b;
        });
        const std::vector<std::uint32_t> order = keys.OrderLaterFirst();
        ASSERT_EQ(order.size(), expected.size());
        for (size_t i = 0; i < order.size(); ++i)
            EXPECT_EQ(order[i], expected[i]) << "at " << i << ": " << texts[order[i]].toStdString()
                                             << " / " << texts[expected[i]].toStdString();
    }
}

TEST(PathsEqual, ComparesEveryCodeUnitExactly) {
    struct Case {
        const char16_t* a;
        const char16_t* b;
        bool equal;
    };
    const Case cases[] = {
        {u"/Docs/Report.TXT", u"/docs/report.txt", false}, // Linux keeps both apart
        {u"/docs/notes.txt", u"/docs/Notes.txt", false},
        {u"/docs/notes.txt", u"/docs/notes.txt", true},
        {u"/a/b", u"/a/b/", false},
        {u"/a/\u00C9t\u00E9", u"/a/\u00E9t\u00E9", false}, // accented letters match only themselves
        {u"/a/\uFF21", u"/a/A", false},                    // full-width A is another character
        {u"/a/\uFF21", u"/a/\uFF41", false},
        {u"/a/b\u200Bc", u"/a/bc", false}, // zero-width space counts
        {u"", u"", true},
    };
    for (const Case& c : cases) {
        const QString a = QString::fromUtf16(c.a);
        const QString b = QString::fromUtf16(c.b);
        EXPECT_EQ(PathsEqual(a, b), c.equal) << a.toStdString() << " / " << b.toStdString();
    }
    // The byte 0xFF and a real U+FFFD are two names side by side.
    EXPECT_FALSE(PathsEqual(DecodeFileName("/a/x\xff"), DecodeFileName("/a/x\xef\xbf\xbd")));
    EXPECT_TRUE(PathsEqual(DecodeFileName("/a/x\xff"), DecodeFileName("/a/x\xff")));
}

TEST(ReadNumber, ReadsLikeTypedNumbers) {
    struct Case {
        const char* text;
        int value;
    };
    const Case cases[] = {
        {"2x", 2},
        {"abc", 0},
        {"", 0},
        {" -5", -5},
        {"\t+7", 7},
        {"-", 0},
        {"12 34", 12},
        {"007", 7},
        {"99999999999", INT_MAX},
        {"-99999999999", INT_MIN},
        {"2147483647", INT_MAX},
        {"-2147483648", INT_MIN},
        {"2147483648", INT_MAX},
        {"x5", 0},
    };
    for (const Case& c : cases)
        EXPECT_EQ(ReadNumber(QString::fromUtf8(c.text)), c.value) << c.text;
}

} // namespace
