// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/CleanPath.h"

#include <gtest/gtest.h>

namespace {

TEST(AbsoluteCleanPath, MakesAbsoluteAndCleansByTextAlone) {
    struct Case {
        const char* path;
        const char* base;
        const char* clean; // "" for none
    };
    const Case cases[] = {
        {"a.jpg", "/base", "/base/a.jpg"},
        {":a.jpg", "/base", "/base/:a.jpg"}, // a leading ':' is a character of the name
        {":", "/base", "/base/:"},
        {"/x/:res/../:b", "/base", "/x/:b"},
        {"sub/./x/../a b.txt", "/base", "/base/sub/a b.txt"},
        {"//a//b/", "/base", "/a/b"},
        {"../../..", "/base/one", "/"}, // ".." at the root stays the root
        {"/..", "/base", "/"},
        {".", "/base/", "/base"},
        {"/", "", "/"},
        {"/abs", "", "/abs"},
        {"rel", "", ""}, // no working folder to read it from
        {"", "/base", ""},
        {"a\\b", "/base", "/base/a\\b"}, // a backslash is a character too
    };
    for (const Case& c : cases)
        EXPECT_EQ(AbsoluteCleanPath(QString::fromUtf8(c.path), QString::fromUtf8(c.base)),
                  QString::fromUtf8(c.clean))
            << c.path << " from " << c.base;
}

} // namespace
