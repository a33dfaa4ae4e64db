#include "platform/datetime.h"

#include <cerrno>
#include <ctime>

#include <fmt/format.h>

namespace qm {
namespace {

constexpr std::int64_t kSecondsPerDay = 86400;
// Real zones span -12:00..+14:00; anything past 18 hours is a damaged text, not a zone.
constexpr int kMaxOffsetMinutes = 18 * 60;

// Days since 1970-01-01 of a proleptic Gregorian date (H. Hinnant's algorithm): pure
// arithmetic, so formatting never depends on the machine's zone database.
std::int64_t DaysFromCivil(std::int64_t y, int m, int d) {
    y -= m <= 2;
    const std::int64_t era = (y >= 0 ? y : y - 399) / 400;
    const std::int64_t yoe = y - era * 400;
    const std::int64_t doy = (153 * (m + (m > 2 ? -3 : 9)) + 2) / 5 + d - 1;
    const std::int64_t doe = yoe * 365 + yoe / 4 - yoe / 100 + doy;
    return era * 146097 + doe - 719468;
}

void CivilFromDays(std::int64_t z, int& year, int& month, int& day) {
    z += 719468;
    const std::int64_t era = (z >= 0 ? z : z - 146096) / 146097;
    const std::int64_t doe = z - era * 146097;
    const std::int64_t yoe = (doe - doe / 1460 + doe / 36524 - doe / 146096) / 365;
    const std::int64_t doy = doe - (365 * yoe + yoe / 4 - yoe / 100);
    const std::int64_t mp = (5 * doy + 2) / 153;
    day = static_cast<int>(doy - (153 * mp + 2) / 5 + 1);
    month = static_cast<int>(mp < 10 ? mp + 3 : mp - 9);
    year = static_cast<int>(yoe + era * 400 + (month <= 2));
}

std::int64_t FloorDiv(std::int64_t a, std::int64_t b) {
    return a / b - ((a % b != 0) && ((a < 0) != (b < 0)));
}

bool IsLeap(int y) {
    return (y % 4 == 0 && y % 100 != 0) || y % 400 == 0;
}

int DaysInMonth(int y, int m) {
    static constexpr int kDays[12] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    return m == 2 && IsLeap(y) ? 29 : kDays[m - 1];
}

// Reads exactly `width` ASCII digits at `pos`; no signs, no spaces.
bool ReadDigits(std::string_view text, std::size_t& pos, int width, int& out) {
    if (pos + width > text.size()) return false;
    int v = 0;
    for (int i = 0; i < width; ++i) {
        char c = text[pos + i];
        if (c < '0' || c > '9') return false;
        v = v * 10 + (c - '0');
    }
    pos += width;
    out = v;
    return true;
}

bool Expect(std::string_view text, std::size_t& pos, char c) {
    if (pos >= text.size() || text[pos] != c) return false;
    ++pos;
    return true;
}

// The zone offset in force at `when`, from the C library's view of the local zone.
std::int32_t LocalOffsetMinutes(std::time_t when) {
    std::tm local{};
    if (!localtime_r(&when, &local)) return 0;
    return static_cast<std::int32_t>(local.tm_gmtoff / 60);
}

}  // namespace

CivilTime DateTime::Local() const {
    const std::int64_t local = unixSeconds + static_cast<std::int64_t>(utcOffsetMinutes) * 60;
    const std::int64_t days = FloorDiv(local, kSecondsPerDay);
    const std::int64_t secondOfDay = local - days * kSecondsPerDay;
    CivilTime c;
    CivilFromDays(days, c.year, c.month, c.day);
    c.hour = static_cast<int>(secondOfDay / 3600);
    c.minute = static_cast<int>(secondOfDay / 60 % 60);
    c.second = static_cast<int>(secondOfDay % 60);
    // 1970-01-01 was a Thursday (4).
    c.weekday = static_cast<int>(((days % 7) + 7 + 4) % 7);
    return c;
}

std::string FormatDateTime(const DateTime& t) {
    const CivilTime c = t.Local();
    const int offset = t.utcOffsetMinutes < 0 ? -t.utcOffsetMinutes : t.utcOffsetMinutes;
    return fmt::format("{:04}-{:02}-{:02} {:02}:{:02}:{:02} {}{:02}:{:02}", c.year, c.month, c.day, c.hour,
                       c.minute, c.second, t.utcOffsetMinutes < 0 ? '-' : '+', offset / 60, offset % 60);
}

std::optional<DateTime> ParseDateTime(std::string_view text) {
    std::size_t pos = 0;
    int year = 0, month = 0, day = 0, hour = 0, minute = 0, second = 0;
    if (!ReadDigits(text, pos, 4, year) || !Expect(text, pos, '-') || !ReadDigits(text, pos, 2, month) ||
        !Expect(text, pos, '-') || !ReadDigits(text, pos, 2, day) || !Expect(text, pos, ' ') ||
        !ReadDigits(text, pos, 2, hour) || !Expect(text, pos, ':') || !ReadDigits(text, pos, 2, minute) ||
        !Expect(text, pos, ':') || !ReadDigits(text, pos, 2, second)) {
        return std::nullopt;
    }
    if (year < 1 || month < 1 || month > 12 || day < 1 || day > DaysInMonth(year, month) || hour > 23 ||
        minute > 59 || second > 59) {
        return std::nullopt;
    }

    if (pos == text.size()) {
        // No offset: local time of the current zone. mktime resolves the daylight-saving
        // question itself (tm_isdst = -1); a time inside a spring-forward gap comes out
        // shifted by the gap, which is as good a reading as any.
        std::tm tm{};
        tm.tm_year = year - 1900;
        tm.tm_mon = month - 1;
        tm.tm_mday = day;
        tm.tm_hour = hour;
        tm.tm_min = minute;
        tm.tm_sec = second;
        tm.tm_isdst = -1;
        errno = 0;
        const std::time_t when = std::mktime(&tm);
        // -1 is also the real moment 1969-12-31 23:59:59 UTC; mktime sets errno only on failure.
        if (when == static_cast<std::time_t>(-1) && errno != 0) return std::nullopt;
        return DateTime{static_cast<std::int64_t>(when), static_cast<std::int32_t>(tm.tm_gmtoff / 60)};
    }

    int offsetHours = 0, offsetMinutes = 0;
    if (!Expect(text, pos, ' ') || pos >= text.size() || (text[pos] != '+' && text[pos] != '-')) {
        return std::nullopt;
    }
    const int sign = text[pos++] == '-' ? -1 : 1;
    if (!ReadDigits(text, pos, 2, offsetHours) || !Expect(text, pos, ':') ||
        !ReadDigits(text, pos, 2, offsetMinutes) || pos != text.size() || offsetMinutes > 59) {
        return std::nullopt;
    }
    const int offset = sign * (offsetHours * 60 + offsetMinutes);
    if (offset > kMaxOffsetMinutes || offset < -kMaxOffsetMinutes) return std::nullopt;

    const std::int64_t local =
        DaysFromCivil(year, month, day) * kSecondsPerDay + hour * 3600 + minute * 60 + second;
    return DateTime{local - static_cast<std::int64_t>(offset) * 60, offset};
}

DateTime SystemClock::Now() const {
    const std::time_t now = std::time(nullptr);
    return DateTime{static_cast<std::int64_t>(now), LocalOffsetMinutes(now)};
}

}  // namespace qm
