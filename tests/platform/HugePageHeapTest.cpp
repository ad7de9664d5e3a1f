// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/HugePageHeap.h"

#include <cstdlib>
#include <gtest/gtest.h>

namespace {

using Tunables = std::optional<std::string>;

TEST(HugePageHeap, AddsTheHugePageTunableAndKeepsTheUsersOwn) {
    const struct {
        Tunables current;
        Tunables expected;
    } cases[] = {
        {std::nullopt, "glibc.malloc.hugetlb=1"},
        {"", "glibc.malloc.hugetlb=1"},
        {"glibc.malloc.arena_max=2", "glibc.malloc.arena_max=2:glibc.malloc.hugetlb=1"},
        {"glibc.malloc.arena_max=2:glibc.pthread.rseq=0",
         "glibc.malloc.arena_max=2:glibc.pthread.rseq=0:glibc.malloc.hugetlb=1"},
        // The user said what malloc does about huge pages: that stays, even "none".
        {"glibc.malloc.hugetlb=0", std::nullopt},
        {"glibc.malloc.arena_max=2:glibc.malloc.hugetlb=2", std::nullopt},
        // A name that only starts like it is another tunable.
        {"glibc.malloc.hugetlbx=0", "glibc.malloc.hugetlbx=0:glibc.malloc.hugetlb=1"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(TunablesWithHugePageHeap(c.current), c.expected) << c.current.value_or("(unset)");
}

// The program started again finds the environment as the user gave it, so nothing it starts
// in turn (a file manager, a helper) runs with settings the user did not make.
TEST(HugePageHeap, TheProgramStartedAgainPutsTheEnvironmentBack) {
    const struct {
        const char* mark;
        const char* expected; // nullptr: not set
    } cases[] = {
        {"-", nullptr},
        {"=", ""},
        {"=glibc.malloc.arena_max=2", "glibc.malloc.arena_max=2"},
    };
    for (const auto& c : cases) {
        setenv("GLIBC_TUNABLES", "glibc.malloc.hugetlb=1", 1);
        setenv("BREVOLIUM_HEAP_RESTART", c.mark, 1);
        char name[] = "test";
        char* argv[] = {name, nullptr};
        RestartWithHugePageHeap(argv); // returns: the mark says this is the second start
        const char* now = std::getenv("GLIBC_TUNABLES");
        if (c.expected)
            EXPECT_STREQ(now, c.expected) << c.mark;
        else
            EXPECT_EQ(now, nullptr) << c.mark;
        EXPECT_EQ(std::getenv("BREVOLIUM_HEAP_RESTART"), nullptr) << c.mark;
    }
    unsetenv("GLIBC_TUNABLES");
}

} // namespace
