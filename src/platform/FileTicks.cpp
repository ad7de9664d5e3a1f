// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/FileTicks.h"

#include <limits>

namespace {

// Rounds the quotient toward negative infinity: FloorDiv(-7, 2) first gives -3, then -4, since the
// remainder is nonzero and the signs differ.
std::int64_t FloorDiv(std::int64_t a, std::int64_t b) {
    std::int64_t q = a / b;
    if ((a % b != 0) && ((a < 0) != (b < 0)))
        --q;
    return q;
}

// Days since 1970-01-01 to a proleptic Gregorian date (Howard Hinnant's civil_from_days).
void CivilFromDays(std::int64_t z, std::int64_t& y, unsigned& m, unsigned& d) {
    z += 719468;
    const std::int64_t era = FloorDiv(z, 146097);
    const unsigned doe = static_cast<unsigned>(z - era * 146097);
    const unsigned yoe = (doe - doe / 1460 + doe / 36524 - doe / 146096) / 365;
    y = static_cast<std::int64_t>(yoe) + era * 400;
    const unsigned doy = doe - (365 * yoe + yoe / 4 - yoe / 100);
    const unsigned mp = (5 * doy + 2) / 153;
    d = doy - (153 * mp + 2) / 5 + 1;
    // Months are counted from March here, so mp 10 and 11 are January and February, which belong
    // to the following calendar year.
    m = mp < 10 ? mp + 3 : mp - 9;
    if (m <= 2)
        ++y;
}

} // namespace

FileTicks TicksFromUnixTime(std::int64_t seconds, std::uint32_t nanoseconds) {
    // Seconds are clamped so that shifting to 1601 and scaling to ticks cannot overflow int64; the
    // one-second margin leaves room for the added sub-second ticks.
    const std::int64_t maxSeconds =
        std::numeric_limits<std::int64_t>::max() / kTicksPerSecond - kSecondsFrom1601To1970 - 1;
    const std::int64_t minSeconds =
        std::numeric_limits<std::int64_t>::min() / kTicksPerSecond - kSecondsFrom1601To1970 + 1;
    if (seconds > maxSeconds)
        seconds = maxSeconds;
    if (seconds < minSeconds)
        seconds = minSeconds;
    // Zero seconds and zero nanoseconds give 11644473600 × 10^7 ticks.
    return (seconds + kSecondsFrom1601To1970) * kTicksPerSecond + nanoseconds / 100;
}

std::int64_t UnixSecondsFromTicks(FileTicks ticks) {
    // Rounds down, so a tick short of a whole second counts toward the earlier second.
    return FloorDiv(ticks, kTicksPerSecond) - kSecondsFrom1601To1970;
}

QString FormatTimeText(FileTicks ticks) {
    // Floor division keeps secondOfDay within 0 to 86399 before 1970: ticks one second short of
    // the Unix epoch give days -1 and 1969-12-31 23:59:59.
    const std::int64_t seconds = FloorDiv(ticks, kTicksPerSecond) - kSecondsFrom1601To1970;
    const std::int64_t days = FloorDiv(seconds, 86400);
    const std::int64_t secondOfDay = seconds - days * 86400;
    std::int64_t year = 0;
    unsigned month = 0;
    unsigned day = 0;
    CivilFromDays(days, year, month, day);
    return QString::asprintf("%lld-%02u-%02u %02d:%02d:%02d", static_cast<long long>(year), month,
                             day, static_cast<int>(secondOfDay / 3600),
                             static_cast<int>(secondOfDay / 60 % 60),
                             static_cast<int>(secondOfDay % 60));
}
