// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/HugePageHeap.h"

#if defined(BREVOLIUM_MIMALLOC)
#include <cstring>
#include <mimalloc.h>

namespace {

// Run from the program's preinit array: before every library's initialisation, so before the
// first allocation, and before the C library is set up, so it reads only what it is handed and
// mimalloc's option table, which is static data.
void AskForHugePages(int, char**, char** environment) {
    constexpr const char kOwn[] = "MIMALLOC_LARGE_OS_PAGES=";
    for (char** variable = environment; variable && *variable; ++variable)
        if (std::strncmp(*variable, kOwn, sizeof kOwn - 1) == 0)
            return;
    mi_option_enable(mi_option_large_os_pages);
}

[[gnu::section(".preinit_array"),
  gnu::used]] void (*const kAskForHugePages)(int, char**, char**) = AskForHugePages;

} // namespace
#endif
