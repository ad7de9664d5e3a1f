// SPDX-License-Identifier: GPL-3.0-or-later
// Wall and CPU time of one stretch of a benchmark; on a busy machine the CPU time is steadier.
#pragma once

#include <cstdio>
#include <string>
#include <time.h>

class BenchClock {
public:
    BenchClock() { Restart(); }

    void Restart() {
        m_wall = Seconds(CLOCK_MONOTONIC);
        m_cpu = Seconds(CLOCK_PROCESS_CPUTIME_ID);
    }

    // "1234 ms (1200 ms cpu)" since the last restart.
    std::string Text() const {
        char text[64];
        std::snprintf(text, sizeof text, "%.0f ms (%.0f ms cpu)",
                      (Seconds(CLOCK_MONOTONIC) - m_wall) * 1e3,
                      (Seconds(CLOCK_PROCESS_CPUTIME_ID) - m_cpu) * 1e3);
        return text;
    }

private:
    static double Seconds(clockid_t clock) {
        timespec ts{};
        clock_gettime(clock, &ts);
        return static_cast<double>(ts.tv_sec) + static_cast<double>(ts.tv_nsec) * 1e-9;
    }

    double m_wall = 0;
    double m_cpu = 0;
};
