// SPDX-License-Identifier: GPL-3.0-or-later
// The check a fuzz target states its properties with: a property that fails stops the run with
// the line and text that state it, so the saved input can be traced to what it broke.
#pragma once

#include <cstdio>
#include <cstdlib>

#define FUZZ_REQUIRE(holds)                                                                        \
    ((holds)                                                                                       \
         ? void()                                                                                  \
         : (std::fprintf(stderr, "property failed at %s:%d: %s\n", __FILE__, __LINE__, #holds),    \
            std::abort()))
