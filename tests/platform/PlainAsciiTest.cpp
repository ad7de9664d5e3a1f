// SPDX-License-Identifier: GPL-3.0-or-later
// Telling plain ASCII texts apart eight units at a time: every length around the width of a
// turn, and the odd unit at every place in it.
#include "platform/PlainAscii.h"

#include <QString>
#include <gtest/gtest.h>
#include <string>

namespace {

TEST(PlainAscii, FindsTheOddUnitWhereverItStands) {
    struct Case {
        char16_t unit;
        bool listPlain;    // NarrowPlainAscii from the space on, as the printed list takes
        bool journalPlain; // from '!' on, as the journal takes
        bool ascii;        // NarrowAscii and IsAsciiText: the text is its own file-system bytes
    } const cases[] = {
        {u'a', true, true, true},      {u'~', true, true, true},      {u'!', true, true, true},
        {u' ', true, false, true},     {u'\\', false, false, true},   {0x7F, false, false, true},
        {0x1F, false, false, true},    {0x01, false, false, true},    {0x00, false, false, false},
        {0x80, false, false, false},   {0xFF, false, false, false},   {0x100, false, false, false},
        {0xFF5C, false, false, false}, {0xFF20, false, false, false}, {0xDCFF, false, false, false},
    };
    for (const Case& c : cases) {
        for (int length = 1; length <= 33; ++length) {
            for (int at = 0; at < length; ++at) {
                SCOPED_TRACE("unit " + std::to_string(c.unit) + ", length " +
                             std::to_string(length) + ", at " + std::to_string(at));
                QString text(length, u'x');
                text[at] = QChar(c.unit);
                std::string bytes(static_cast<size_t>(length), '?');
                EXPECT_EQ(NarrowPlainAscii(text, bytes.data(), u' '), c.listPlain);
                if (c.listPlain)
                    EXPECT_EQ(bytes, text.toStdString());
                EXPECT_EQ(NarrowPlainAscii(text, bytes.data(), u'!'), c.journalPlain);
                EXPECT_EQ(NarrowAscii(text, bytes.data()), c.ascii);
                if (c.ascii)
                    EXPECT_EQ(bytes, text.toStdString());
                EXPECT_EQ(IsAsciiText(text), c.ascii);
            }
        }
    }
    // Nothing at all is plain.
    char none = '?';
    EXPECT_TRUE(NarrowPlainAscii(QStringView(), &none, u' '));
    EXPECT_TRUE(NarrowAscii(QStringView(), &none));
    EXPECT_TRUE(IsAsciiText(QStringView()));
    EXPECT_EQ(none, '?');
}

} // namespace
