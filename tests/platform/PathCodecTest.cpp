// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/PathCodec.h"
#include "platform/FileMove.h"
#include "platform/PathInfo.h"
#include "support/TempTree.h"

#include <cstring>
#include <fcntl.h>
#include <gtest/gtest.h>
#include <string>
#include <unistd.h>

namespace {

// Builds a QString from raw UTF-16 code units one at a time, so a case can hold lone surrogates
// and escape units that no literal or UTF-8 conversion would give.
QString Units(std::initializer_list<char16_t> units) {
    QString text;
    for (const char16_t u : units)
        text.append(QChar(u));
    return text;
}

// Valid UTF-8 decodes to its characters, and each byte outside a well-formed sequence becomes the
// unit 0xDC00 plus that byte, so 0xFF gives 0xDCFF; overlong forms, encoded surrogates and values
// above U+10FFFF are escaped byte by byte, and "\xc3\xc3\xa9" gives 0xDCC3 and then U+00E9.
TEST(PathCodec, DecodesBytesAndEncodesThemBackUnchanged) {
    struct Case {
        const char* name;
        QByteArray bytes;
        QString text;
    };
    const Case cases[] = {
        {"empty", QByteArray(), QString()},
        {"ascii", "plain.txt", QStringLiteral("plain.txt")},
        {"utf8 hangul", "\xed\x95\x9c\xea\xb8\x80.txt", QStringLiteral("한글.txt")},
        {"utf8 outside the BMP", "\xf0\x9f\x98\x80", QString::fromUtf8("\xf0\x9f\x98\x80")},
        {"real U+FFFD", "x\xef\xbf\xbd.txt", QStringLiteral("x\uFFFD.txt")},
        {"byte 0xFF", "x\xff.txt", QStringLiteral("x") + Units({0xDCFF}) + QStringLiteral(".txt")},
        // CP949 for "한글": its middle bytes happen to be valid UTF-8 (U+0471).
        {"cp949 hangul", "\xc7\xd1\xb1\xdb.txt",
         Units({0xDCC7, 0x0471, 0xDCDB}) + QStringLiteral(".txt")},
        {"euc-jp kana", "\xa4\xa2", Units({0xDCA4, 0xDCA2})},
        {"lone continuation", "\x80", Units({0xDC80})},
        {"truncated sequence at the end", "a\xe3\x81",
         QStringLiteral("a") + Units({0xDCE3, 0xDC81})},
        {"truncated sequence before ascii", "\xe3\x81z", Units({0xDCE3, 0xDC81, u'z'})},
        {"lead byte then a valid sequence", "\xc3\xc3\xa9", Units({0xDCC3, 0xE9})},
        {"overlong slash", "\xc0\xaf", Units({0xDCC0, 0xDCAF})},
        {"encoded high surrogate", "\xed\xa0\x80", Units({0xDCED, 0xDCA0, 0xDC80})},
        {"encoded escape code point", "\xed\xb3\xbf", Units({0xDCED, 0xDCB3, 0xDCBF})},
        {"above U+10FFFF", "\xf4\x90\x80\x80", Units({0xDCF4, 0xDC90, 0xDC80, 0xDC80})},
        {"overlong three bytes", "\xe0\x80\xaf", Units({0xDCE0, 0xDC80, 0xDCAF})},
    };
    // Each case must go both ways: the bytes decode to the listed text, and that text encodes back
    // to exactly the same bytes.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const QString text = DecodeFileName(c.bytes);
        EXPECT_EQ(text, c.text);
        // ok starts false, so the check below shows that EncodeFileName sets it to true on
        // success.
        bool ok = false;
        EXPECT_EQ(EncodeFileName(text, &ok), c.bytes);
        EXPECT_TRUE(ok);
    }
}

// Lengths 1, 2 and 3 give the byte b alone, then a followed by b, then a, b and 'x', so all 65536
// pairs are tried at the end of a string and again before ASCII.
TEST(PathCodec, EveryTwoByteStringRoundTrips) {
    // Short strings hold every lead, continuation and stray byte next to each other.
    for (int a = 0; a < 256; ++a) {
        for (int b = 0; b < 256; ++b) {
            const char raw[] = {static_cast<char>(a), static_cast<char>(b), 'x'};
            for (int length = 1; length <= 3; ++length) {
                const QByteArray bytes(raw + (length == 1 ? 1 : 0), length == 1 ? 1 : length);
                // A NUL cannot be part of a file name, and EncodeFileName refuses it (see the
                // "NUL" case below), so these strings have no round trip to check.
                if (bytes.contains('\0'))
                    continue;
                bool ok = false;
                const QString text = DecodeFileName(bytes);
                // ASSERT stops at the first failure rather than printing up to about 196000 of
                // them, and a, b and length name the input that failed.
                ASSERT_EQ(EncodeFileName(text, &ok), bytes) << a << ' ' << b << ' ' << length;
                ASSERT_TRUE(ok);
            }
        }
    }
}

// A text is refused with an empty result and ok false when no bytes decode to it: lone surrogates
// outside 0xDC80..0xDCFF, a high surrogate without its low one, and escapes whose bytes form valid
// UTF-8, because decoding those bytes would give the real character instead.
TEST(PathCodec, RefusesTextThatCannotNameAFile) {
    struct Case {
        const char* name;
        QString text;
    };
    const Case cases[] = {
        {"lone high surrogate", QStringLiteral("a") + Units({0xD800}) + QStringLiteral("b")},
        {"high surrogate at the end", QStringLiteral("a") + Units({0xDBFF})},
        {"low surrogate below the escapes", Units({0xDC7F})},
        {"low surrogate above the escapes", Units({0xDF00})},
        {"pair in the wrong order", Units({0xDE00, 0xD83D})},
        {"escapes forming valid utf8", Units({0xDCC3, 0xDCA9})},
        {"escapes forming hangul", Units({0xDCED, 0xDC95, 0xDC9C})},
        {"NUL", Units({u'a', 0, u'b'})},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // ok starts true, so EXPECT_FALSE shows that the refusal clears it.
        bool ok = true;
        EXPECT_TRUE(EncodeFileName(c.text, &ok).isEmpty());
        EXPECT_FALSE(ok);
    }
    // An escaped lead byte followed by '.' is accepted, because '.' cannot continue the sequence
    // and so decoding "\xc3." gives exactly these units.
    bool ok = false;
    EXPECT_EQ(EncodeFileName(Units({0xDCC3, u'.'}), &ok), QByteArray("\xc3."));
    EXPECT_TRUE(ok) << "a stray lead byte followed by ascii is what decoding gives";
}

// Paths are mostly ASCII and taken eight units at a time: one other unit anywhere in a text of
// any length takes the general way, and bytes encoded into the room of earlier ones are exactly
// the text's.
TEST(PathCodec, EncodesTheOddUnitWhereverItStandsIntoReusedRoom) {
    // For each unit, bytes is the encoding the text expects in its place.
    const struct {
        char16_t unit;
        const char* bytes; // null: the text cannot name a file
    } cases[] = {
        {u'a', "a"},        {0x7F, "\x7f"},           {0x01, "\x01"},
        {0xE9, "\xc3\xa9"}, {0xAC00, "\xea\xb0\x80"}, {0xDCFF, "\xff"},
        {0x00, nullptr},    {0xD800, nullptr},
    };
    // reused starts as 100 'z' bytes, which is longer than any text here, and it is passed to
    // every call. Bytes left over from an earlier, longer result would therefore fail the
    // comparison, and a refused text must leave it empty.
    QByteArray reused = QByteArray(100, 'z');
    for (const auto& c : cases) {
        // Lengths up to 40 put the unit at every place inside and between several eight-unit
        // blocks, and in the short tail after the last full block.
        for (int length = 1; length <= 40; ++length) {
            for (int at = 0; at < length; ++at) {
                SCOPED_TRACE(std::to_string(c.unit) + " at " + std::to_string(at) + " of " +
                             std::to_string(length));
                QString text(length, u'p');
                text[at] = QChar(c.unit);
                const QByteArray expected =
                    c.bytes ? QByteArray(at, 'p') + c.bytes + QByteArray(length - at - 1, 'p')
                            : QByteArray();
                // ok starts at the opposite of the outcome the case expects, so the function must
                // change it in either direction.
                bool ok = !c.bytes;
                EXPECT_EQ(EncodeFileName(text, &ok), expected);
                EXPECT_EQ(ok, c.bytes != nullptr);
                EXPECT_EQ(EncodeFileNameInto(text, reused), c.bytes != nullptr);
                EXPECT_EQ(reused, expected);
            }
        }
    }
}

TEST(PathCodec, ShowsEscapedBytesAndLoneSurrogatesVisibly) {
    struct Case {
        QString text;
        QString shown;
    };
    const QString emoji = QString::fromUtf8("\xf0\x9f\x98\x80");
    const Case cases[] = {
        {QStringLiteral("plain \\x41.txt"), QStringLiteral("plain \\x41.txt")},
        {emoji + QStringLiteral("한"), emoji + QStringLiteral("한")},
        {DecodeFileName("x\xff.txt"), QStringLiteral("x\\xFF.txt")},
        {DecodeFileName("\xc7\xd1\xb1\xdb"), QStringLiteral("\\xC7\u0471\\xDB")},
        {DecodeFileName("\xa4\xa2"), QStringLiteral("\\xA4\\xA2")},
        {DecodeFileName("\x80\x0a"), QStringLiteral("\\x80\n")},
        {Units({u'a', 0xD800, u'b'}), QStringLiteral("a\\uD800b")},
        {Units({0xDC05}), QStringLiteral("\\uDC05")},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(DisplayFileName(c.text), c.shown);
        EXPECT_EQ(HasEscapes(c.text), c.text != c.shown);
    }
}

// The two names differ only in 0xFF versus the UTF-8 bytes of U+FFFD, and they are created with
// raw bytes through open, so the codec-based listing, info and move calls must keep them apart.
TEST(PathCodec, ListsReadsAndMovesNamesThatAreNotUtf8) {
    TempTree tree;
    // root is the temporary folder as file-system bytes, so raw name bytes can be appended to it
    // directly.
    const QByteArray root = EncodeFileName(tree.Root());
    // Side by side: a name with the byte 0xFF and one holding a real U+FFFD.
    struct File {
        const char* name;
        const char* content;
    };
    for (const File& file : {File{"x\xff.txt", "ff"}, File{"x\xef\xbf\xbd.txt", "fffd"}}) {
        // With O_EXCL the second create fails if its name had come out the same as the first.
        const int fd =
            open((root + '/' + file.name).constData(), O_CREAT | O_WRONLY | O_EXCL, 0644);
        ASSERT_GE(fd, 0);
        ASSERT_EQ(write(fd, file.content, strlen(file.content)), ssize_t(strlen(file.content)));
        close(fd);
    }
    std::vector<FolderItem> items;
    ASSERT_TRUE(ListFolder(tree.Root(), items));
    QStringList names;
    for (const FolderItem& item : items)
        names << item.name;
    // Sorting removes any dependence on directory order; QString orders by UTF-16 unit, so 0xDCFF
    // comes before U+FFFD.
    names.sort();
    const QString stray = DecodeFileName("x\xff.txt");
    EXPECT_EQ(names, QStringList({stray, QStringLiteral("x\uFFFD.txt")}));

    PathInfo info;
    ASSERT_TRUE(ReadPathInfo(tree.Root() + u'/' + stray, info));
    // A size of 2 matches "ff", which shows that the 0xFF file was read and not the four-byte
    // "fffd" one.
    EXPECT_EQ(info.size, 2u);
    const MoveResult moved = MoveWithoutReplacing(tree.Root() + u'/' + stray,
                                                  tree.Root() + QStringLiteral("/a_") + stray);
    ASSERT_TRUE(moved.ok) << moved.reason.toStdString();
    // The buffer is zeroed and larger than the two bytes read, so QByteArray(buffer) stops at the
    // content.
    char buffer[8] = {};
    // The moved file is opened by its raw bytes, which shows that the new name kept the byte 0xFF
    // unchanged.
    const int fd = open((root + "/a_x\xff.txt").constData(), O_RDONLY);
    ASSERT_GE(fd, 0);
    EXPECT_EQ(read(fd, buffer, sizeof buffer), 2);
    close(fd);
    EXPECT_EQ(QByteArray(buffer), QByteArray("ff"));
    EXPECT_EQ(access((root + "/x\xef\xbf\xbd.txt").constData(), F_OK), 0) << "the other file stays";

    // A lone high surrogate cannot be encoded, so the calls fail with EINVAL and ListFolder adds
    // nothing.
    const QString unencodable = tree.Root() + u'/' + Units({0xD800});
    EXPECT_FALSE(ReadPathInfo(unencodable, info));
    EXPECT_EQ(errno, EINVAL);
    std::vector<FolderItem> none;
    EXPECT_FALSE(ListFolder(unencodable, none));
    EXPECT_TRUE(none.empty());
    // The destination holds escapes that would form valid UTF-8, so it has no byte form and the
    // move is refused with error EINVAL.
    const MoveResult refused = MoveWithoutReplacing(tree.Root() + QStringLiteral("/a_") + stray,
                                                    tree.Root() + u'/' + Units({0xDCC3, 0xDCA9}));
    EXPECT_FALSE(refused.ok);
    EXPECT_EQ(refused.error, EINVAL);
}

} // namespace
