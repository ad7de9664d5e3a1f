// SPDX-License-Identifier: GPL-3.0-or-later
// Unicode normalization and ASCII transliteration of proposed names.
#include "ops/UnicodeForms.h"
#include "list/Columns.h"
#include "support/Text.h"

#include "support/ListFixture.h"
#include <QSignalSpy>

#include <gtest/gtest.h>

namespace {

// 사진.jpg as a Mac writes it: each syllable split into its jamo.
constexpr const char16_t* kPhotoNfd = u"\u1109\u1161\u110c\u1175\u11ab.jpg";

// One row of the normalization table: form is one of the FORM_ constants, or 7, which no form
// uses, so the name comes back as it was.
struct FormCase {
    const char* label;
    const char16_t* name;
    int form;
    const char16_t* expected;
};

class NormalizeNameTest : public ::testing::TestWithParam<FormCase> {};

TEST_P(NormalizeNameTest, Normalizes) {
    const FormCase& c = GetParam();
    EXPECT_EQ(NormalizeNameText(S(c.name), c.form), S(c.expected));
}

// NFC recombines the split jamo of kPhotoNfd into two syllables, and NFD splits them again. Only
// the compatibility forms fold ligatures and fullwidth digits. Rows with '/' show that each part
// of a subfolder path is normalized on its own, and that a character whose compatibility form
// would hold '/' is kept as it is.
INSTANTIATE_TEST_SUITE_P(
    Cases, NormalizeNameTest,
    ::testing::Values(
        FormCase{"HangulFromAMacComposes", kPhotoNfd, FORM_NFC, u"사진.jpg"},
        FormCase{"HangulDecomposes", u"사진.jpg", FORM_NFD, kPhotoNfd},
        FormCase{"LatinMarksCompose", u"Cafe\u0301.txt", FORM_NFC, u"Caf\u00e9.txt"},
        FormCase{"LatinMarksDecompose", u"Caf\u00e9.txt", FORM_NFD, u"Cafe\u0301.txt"},
        FormCase{"CompatibilityFoldsLigaturesAndWidths", u"\ufb01le\uff11.txt", FORM_NFKC,
                 u"file1.txt"},
        FormCase{"CanonicalKeepsLigatures", u"\ufb01le.txt", FORM_NFC, u"\ufb01le.txt"},
        FormCase{"DotNameStaysHidden", u".cafe\u0301rc", FORM_NFC, u".caf\u00e9rc"},
        FormCase{"EachPartOfASubfolder", u"e\u0301/e\u0301.txt", FORM_NFC, u"\u00e9/\u00e9.txt"},
        // Bytes that are not UTF-8 stay, and the text around them is normalized.
        FormCase{"EscapedBytesKept", u"e\u0301\xdcff\u1109\u1161", FORM_NFC, u"\u00e9\xdcff\uc0ac"},
        FormCase{"MarkAfterAnEscapedByteStaysApart", u"\xdce9\u0301", FORM_NFC, u"\xdce9\u0301"},
        // A compatibility form must not split a name: the fullwidth solidus and the account
        // sign would give '/'.
        FormCase{"FullwidthSolidusKept", u"a\uff0fb\uff11", FORM_NFKC, u"a\uff0fb1"},
        FormCase{"AccountSignKept", u"\u2100\uff21", FORM_NFKD, u"\u2100A"},
        FormCase{"UnknownFormChangesNothing", kPhotoNfd, 7, kPhotoNfd}),
    [](const auto& info) { return std::string(info.param.label); });

// One row of the ASCII table: the replacement is what stands in for each character that has no
// ASCII form.
struct AsciiCase {
    const char* label;
    const char16_t* name;
    const char16_t* replacement;
    const char16_t* expected;
};

class AsciiNameTest : public ::testing::TestWithParam<AsciiCase> {};

TEST_P(AsciiNameTest, Transliterates) {
    const AsciiCase& c = GetParam();
    EXPECT_EQ(AsciiNameText(S(c.name), S(c.replacement)), S(c.expected));
}

// The replacement goes in once for each leftover code point, not once for each UTF-16 unit, so two
// characters outside the basic plane become "--". An empty replacement drops them. A '/' made by
// the transliteration is replaced, but the name's own '/' is kept.
INSTANTIATE_TEST_SUITE_P(
    Cases, AsciiNameTest,
    ::testing::Values(
        AsciiCase{"Hangul", u"사진 2024.jpg", u"_", u"sajin 2024.jpg"},
        AsciiCase{"HangulFromAMac", kPhotoNfd, u"_", u"sajin.jpg"},
        AsciiCase{"LatinMarks", u"Crème brûlée.TXT", u"_", u"Creme brulee.TXT"},
        AsciiCase{"LettersOfTwo", u"Ærø ß", u"_", u"AEro ss"},
        AsciiCase{"Cyrillic", u"Привет.doc", u"_", u"Privet.doc"},
        AsciiCase{"LeftOverReplaced", u"a\U0001F600b", u"_", u"a_b"},
        AsciiCase{"LeftOverDropped", u"a\U0001F600b", u"", u"ab"},
        AsciiCase{"LeftOverByTheUsersCharacter", u"a\U0001F600\U0001F601", u"-", u"a--"},
        AsciiCase{"DotNameStaysHidden", u".설정", u"_", u".seoljeong"},
        AsciiCase{"AsciiUnchanged", u"plain-name_1 (2).tar.gz", u"_", u"plain-name_1 (2).tar.gz"},
        // A '/' the transliteration would make must not split the name; the name's own '/'
        // keeps its subfolder.
        AsciiCase{"MadeSlashReplaced", u"a\uff0fb", u"_", u"a_b"},
        AsciiCase{"AccountSign", u"\u2100", u"_", u"a_c"},
        AsciiCase{"SubfolderKept", u"사진/é.txt", u"_", u"sajin/e.txt"},
        AsciiCase{"EscapedBytesKept", u"é\xdcff한", u"_", u"e\xdcffhan"}),
    [](const auto& info) { return std::string(info.param.label); });

// Only the empty string or one ASCII character other than '/' is accepted, and tab and NUL are
// refused. For the NUL row the length is given as 1, because -1 would stop at the NUL and build an
// empty string, which is accepted.
TEST(AsciiReplacementTest, OneAsciiCharacterOrNothing) {
    for (const char16_t* good : {u"", u"_", u"-", u" ", u"x", u"~"})
        EXPECT_EQ(CheckAsciiReplacement(S(good)), QString()) << S(good).toStdString();
    for (const char16_t* bad : {u"/", u"__", u"é", u"\t", u"\u0000", u"\U0001F600", u"\xdcff"})
        EXPECT_EQ(CheckAsciiReplacement(QString::fromUtf16(bad, bad[0] ? -1 : 1)),
                  S(u"대신 넣을 문자는 '/'가 아닌 ASCII 문자 하나이거나 비어 있어야 합니다."))
            << S(bad).toStdString();
}

class UnicodeFormsListTest : public ListFixture {};

// Two rows, with the second already in NFC. Normalizing changes only row 0 and sends one
// dataChanged. A form of -1 is refused with a message, and "/" as the ASCII replacement is refused
// without touching any name. With "_" only row 0 changes, because "plain.txt" is already ASCII.
TEST_F(UnicodeFormsListTest, PassesRewriteEveryRowOnceOrRefuse) {
    Add(QStringLiteral("/d/a"));
    Add(QStringLiteral("/d/b"));
    // SetText puts the decomposed name straight into the proposed column, so the pass has
    // something to compose.
    m_list.SetText(0, COL_NEW, S(kPhotoNfd));
    m_list.SetText(1, COL_NEW, S(u"plain.txt"));
    QSignalSpy changes(&m_list, &QAbstractItemModel::dataChanged);
    const NameOpResult normalized = NormalizeNames(m_list, FORM_NFC);
    EXPECT_FALSE(normalized.IsRefused());
    EXPECT_EQ(normalized.changed, 1);
    EXPECT_EQ(changes.size(), 1);
    EXPECT_EQ(NewNames(), (QStringList{S(u"사진.jpg"), S(u"plain.txt")}));

    EXPECT_EQ(NormalizeNames(m_list, -1).message, S(u"정규화 형식이 잘못되었습니다."));
    const NameOpResult refused = MakeNamesAscii(m_list, S(u"/"));
    EXPECT_TRUE(refused.IsRefused());
    EXPECT_EQ(NewNames(), (QStringList{S(u"사진.jpg"), S(u"plain.txt")}));

    EXPECT_EQ(MakeNamesAscii(m_list, S(u"_")).changed, 1);
    EXPECT_EQ(NewNames(), (QStringList{S(u"sajin.jpg"), S(u"plain.txt")}));
}

} // namespace
