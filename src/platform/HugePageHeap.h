// SPDX-License-Identifier: GPL-3.0-or-later
// The programs' heap backed by huge pages, asked of their allocator before anything allocates.
#pragma once

// Nothing to call: HugePageHeap.cpp is linked into the programs and the benchmarks (CMake's
// brevolium_heap), not into the core, and acts as they load.
//
// A million rows are a few hundred megabytes of small allocations; where the kernel backs
// memory with huge pages only on request (transparent_hugepage "madvise"), each 4 KiB of them
// costs a page fault, and a large gathering spends a fifth of its time on them. The programs
// run on mimalloc, which makes that request for the regions it takes from the system once its
// large_os_pages option is on. The option is set before any library's initialisation allocates
// (so that even the first region is asked for), and in the program itself: it starts once,
// where glibc's malloc, which reads its settings only from the environment at start, would
// need a second start. A MIMALLOC_LARGE_OS_PAGES of the user's own stays the user's choice.
// Builds with the sanitizers or the fuzzer keep their own allocator and ask nothing.
