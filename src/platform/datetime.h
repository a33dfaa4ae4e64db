#pragma once
// Wall-clock date and time, and its text form in the save files.
//
// Saved dates are local date-and-time text with seconds and the UTC offset in force
// ("2026-12-23 14:05:09 +01:00"), so that a daylight-saving or time-zone change does
// not move a stored moment by hours. Text without an offset ("2026-12-23 14:05:09")
// is read as local time of the machine's current zone.
#include <cmath>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace qm {

struct CivilTime {
    int year = 1970, month = 1, day = 1;  // month 1..12, day 1..31
    int hour = 0, minute = 0, second = 0;
    int weekday = 4;  // 0 = Sunday
};

struct DateTime {
    std::int64_t unixSeconds = 0;       // the moment, in UTC
    std::int32_t utcOffsetMinutes = 0;  // local offset at that moment, for display and text

    // Seconds from `earlier` to this moment (negative when `earlier` is later).
    double SecondsSince(const DateTime& earlier) const {
        return static_cast<double>(unixSeconds - earlier.unixSeconds);
    }
    // The same zone offset, moved by whole seconds (fractions are dropped). The move is held to
    // kMaxSecondsMoved either way, so a wild duration from a damaged file gives a far date, never
    // an overflow.
    static constexpr double kMaxSecondsMoved = 1e13;  // about 300,000 years
    DateTime AddSeconds(double seconds) const {
        const double held = seconds > kMaxSecondsMoved    ? kMaxSecondsMoved
                            : seconds < -kMaxSecondsMoved ? -kMaxSecondsMoved
                                                          : seconds;
        return {unixSeconds + static_cast<std::int64_t>(held == held ? held : 0.0), utcOffsetMinutes};
    }
    // Calendar fields of the local wall-clock time.
    CivilTime Local() const;

    friend bool operator==(const DateTime& a, const DateTime& b) { return a.unixSeconds == b.unixSeconds; }
    friend auto operator<=>(const DateTime& a, const DateTime& b) { return a.unixSeconds <=> b.unixSeconds; }
};

// "yyyy-MM-dd HH:mm:ss +HH:MM"
std::string FormatDateTime(const DateTime& t);
// Accepts the form above and the same form without the offset; anything else is nullopt.
std::optional<DateTime> ParseDateTime(std::string_view text);

// The source of "now". The game holds one; tests and simulations replace it.
class Clock {
public:
    virtual ~Clock() = default;
    virtual DateTime Now() const = 0;
};

// The machine's clock and time zone.
class SystemClock final : public Clock {
public:
    DateTime Now() const override;
};

// A clock that only moves when told to.
class ManualClock final : public Clock {
public:
    explicit ManualClock(DateTime start = {}) : now_(start) {}
    DateTime Now() const override { return now_; }
    void Set(DateTime t) {
        now_ = t;
        fraction_ = 0;
    }
    // Whole seconds show at once; a part of a second is kept until it adds up, so a clock
    // moved by every frame's 1/60 s keeps pace with the game.
    void Advance(double seconds) {
        if (seconds != seconds) return;  // NaN moves nothing
        fraction_ += seconds;
        const double whole = std::floor(fraction_ + 1e-6);  // sixty 1/60 s may sum to 0.9999…
        now_ = now_.AddSeconds(whole);
        fraction_ -= whole;
    }

private:
    DateTime now_;
    double fraction_ = 0;  // about [0, 1)
};

}  // namespace qm
