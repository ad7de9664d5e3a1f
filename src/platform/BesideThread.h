// SPDX-License-Identifier: GPL-3.0-or-later
// Running one piece of work on a second thread while the caller does another.
#pragma once

#include <future>
#include <system_error>
#include <utility>

// Starts work on a thread of its own; the future's get() waits for it and passes on what it
// threw. Where the system starts no more threads, the work runs within get(), on the caller's
// thread: the result is the same, only later.
template <typename Work> std::future<void> StartBeside(Work work) {
    try {
        return std::async(std::launch::async, work);
    } catch (const std::system_error&) {
        return std::async(std::launch::deferred, std::move(work));
    }
}
