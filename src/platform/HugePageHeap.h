// SPDX-License-Identifier: GPL-3.0-or-later
// Starting a program once more so that its heap is backed by huge pages where the system
// gives them only when asked.
#pragma once

#include <optional>
#include <string>

// GLIBC_TUNABLES with glibc's malloc asked to advise huge pages for the heap, given the
// value it has now (nullopt: not set). nullopt when nothing is to change: the value already
// says what malloc should do about huge pages, which is the user's choice.
std::optional<std::string> TunablesWithHugePageHeap(const std::optional<std::string>& current);

// Called first thing in main, before any thread or file is opened. A million rows are a few
// hundred megabytes of small allocations; where the kernel backs memory with huge pages only
// on request (transparent_hugepage "madvise"), each 4 KiB of them costs a page fault, a fifth
// of a large gathering's time. glibc's malloc makes that request when a tunable says so, and
// reads tunables only as a program starts, so this starts the program again, once, with the
// tunable added. It returns at once when there is nothing to gain (another setting, a sanitizer
// build, the user's own tunable) or when starting again fails; in the program started again it
// puts the environment back as the user had it, so nothing started from here inherits it.
void RestartWithHugePageHeap(char** argv);
