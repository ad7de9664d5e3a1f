// SPDX-License-Identifier: GPL-3.0-or-later
// File times as signed 100-nanosecond ticks since 1601-01-01 UTC, and their calendar text.
#pragma once

#include <QString>
#include <cstdint>

using FileTicks = std::int64_t;

// Seconds between 1601-01-01 and 1970-01-01, both UTC.
inline constexpr std::int64_t kSecondsFrom1601To1970 = 11644473600LL;
inline constexpr std::int64_t kTicksPerSecond = 10000000LL;

FileTicks TicksFromUnixTime(std::int64_t seconds, std::uint32_t nanoseconds);
std::int64_t UnixSecondsFromTicks(FileTicks ticks);

// "%d-%02d-%02d %02d:%02d:%02d" in UTC; zero shows 1601-01-01 00:00:00.
QString FormatTimeText(FileTicks ticks);
