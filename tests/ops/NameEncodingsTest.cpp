// SPDX-License-Identifier: GPL-3.0-or-later
#include "ops/NameEncodings.h"

#include "platform/PathCodec.h"
#include "support/ListFixture.h"

#include <gtest/gtest.h>

namespace {

// DecodeLegacyName takes a name already read by DecodeFileName and turns its bytes back into text
// in the given encoding. It returns a result only when the name was not valid UTF-8 and every byte
// decodes. Valid UTF-8, plain ASCII, a multi-byte sequence cut short, and bytes the encoding
// refuses all give nullopt. A slash stays a path separator, so a subfolder part survives.
TEST(DecodeLegacyName, DecodesOnlyNamesThatAreNotUtf8AndDecodeInFull) {
    struct Case {
        const char* what;
        const char* encoding;
        QByteArray bytes;
        std::optional<QString> text;
    };
    const Case cases[] = {
        {"cp949 hangul", "cp949", "\xc7\xd1\xb1\xdb.txt", QStringLiteral("한글.txt")},
        {"euc-kr hangul", "EUC-KR", "\xc7\xd1\xb1\xdb.txt", QStringLiteral("한글.txt")},
        {"cp949 beyond euc-kr", "cp949", "\x81\x41", QStringLiteral("갂")},
        {"shift_jis", "Shift_JIS", "\x82\xa0.txt", QStringLiteral("あ.txt")},
        {"gb18030", "GB18030", "\xc4\xe3\xba\xc3", QStringLiteral("你好")},
        {"big5", "Big5", "\xa7\x41\xa6\x6e", QStringLiteral("你好")},
        {"windows-1252", "windows-1252", "caf\xe9", QStringLiteral("café")},
        {"subfolder in the name", "cp949", "sub/\xc7\xd1.txt", QStringLiteral("sub/한.txt")},
        {"valid UTF-8 stays", "cp949", "\xed\x95\x9c\xea\xb8\x80.txt", std::nullopt},
        {"ascii stays", "cp949", "plain.txt", std::nullopt},
        {"a sequence cut off at the end", "cp949", "a\xc7", std::nullopt},
        {"bytes the encoding refuses", "cp949", "\xff\xfe", std::nullopt},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // ASSERT rather than skip: each encoding in this table must be known on any system the
        // tests run on.
        ASSERT_TRUE(IsNameEncodingKnown(QString::fromLatin1(c.encoding)));
        EXPECT_EQ(DecodeLegacyName(DecodeFileName(c.bytes), QString::fromLatin1(c.encoding)),
                  c.text);
    }
    // A lone high surrogate has no byte form, so the name cannot be re-encoded and gives nullopt.
    EXPECT_EQ(DecodeLegacyName(QStringLiteral("a") + QChar(0xD800), QStringLiteral("cp949")),
              std::nullopt)
        << "a name that cannot become bytes";
}

class NameEncodingsTest : public ListFixture {};

// The encoding name is matched without regard to case ("CP949", "Windows-1252"). An empty name, an
// inner space or a non-ASCII letter is unknown. An unknown encoding returns a message and leaves
// every proposal as it was. With cp949, only the two decodable rows change (changed is 2), and the
// current name keeps its bytes.
TEST_F(NameEncodingsTest, RewritesDecodableNamesInOneBatchAndRefusesUnknownEncodings) {
    // The names the encoding refuses come first: a refusal must not spoil the later names.
    Add(QStringLiteral("/d/") + DecodeFileName("\xff.txt"));
    Add(QStringLiteral("/d/") + DecodeFileName("a\xc7"));
    Add(QStringLiteral("/d/") + DecodeFileName("\xc7\xd1\xb1\xdb.txt"));
    Add(QStringLiteral("/d/plain.txt"));
    // Row 3's proposal is set to bytes of its own, so the pass is shown to decode the proposed
    // name and not the current "plain.txt".
    m_list.SetText(3, COL_NEW, DecodeFileName("\xb1\xdb"));
    const QStringList before = NewNames();

    const NameOpResult unknown = DecodeNamesInEncoding(m_list, QStringLiteral("no-such-code"));
    EXPECT_EQ(unknown.message, QStringLiteral("알 수 없는 인코딩입니다: no-such-code"));
    EXPECT_EQ(NewNames(), before);

    const NameOpResult result = DecodeNamesInEncoding(m_list, QStringLiteral("cp949"));
    EXPECT_FALSE(result.IsRefused());
    EXPECT_EQ(result.changed, 2);
    EXPECT_EQ(NewNames(), (QStringList{DecodeFileName("\xff.txt"), DecodeFileName("a\xc7"),
                                       QStringLiteral("한글.txt"), QStringLiteral("글")}));
    EXPECT_EQ(m_list.Text(2, COL_CURRENT), DecodeFileName("\xc7\xd1\xb1\xdb.txt"))
        << "only the proposed name changes";
    for (const char* name : {"CP949", "euc-kr", "Shift_JIS", "GB18030", "Big5", "Windows-1252"})
        EXPECT_TRUE(IsNameEncodingKnown(QString::fromLatin1(name))) << name;
    for (const QString& name : {QString(), QStringLiteral("cp 949"), QStringLiteral("cp949\u00e9")})
        EXPECT_FALSE(IsNameEncodingKnown(name)) << name.toStdString();
}

} // namespace
