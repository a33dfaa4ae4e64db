#pragma once
// The texts the player reads everywhere: money amounts, countdowns, ordinals, month names and
// the in-game day. Pure functions: no state, no side effects.
#include <string>

namespace qm {

// The shared formatters of the main screen and most windows. The money texts follow the
// player's number notation (core/number_notation.h); the examples are the default's.
class GeneralManager {
public:
    // Short money text with a suffix per thousand-step: 5.000$, 42.00$, 150.0$, 1.234K$, 2.500B$.
    static std::string FormatPrice(double number);
    // withSecs false: "02min". withSecs true: "45sec" below a minute, else "2:05min".
    static std::string FormatTimer(float sec, bool withSecs);
    // "1st", "2nd", "3rd", then "4th" ... "11th", "21th", "22th".
    static std::string FormatSequenceNumber(int num);
    // "jan" .. "dec" for 0 .. 11.
    static std::string GetMonth(int index);
    // (b - a) * clamp(t, 0, 1) + a.
    static double LerpDouble(float a, float b, double t);
    // (t - a) / (b - a), not clamped.
    static double InverseLerpDouble(double a, double b, double t);
};

// The factory window's building countdown: "05s", "2m 05s", "1h 05m", "1d 01h".
std::string FormatFactoryTimer(float seconds);

// The welcome-back screen's money: "750$", "1.50$ T" (short) / "1.50$ Thousands" (long).
std::string RevenueFormatterShort(double number);
std::string RevenueFormatter(double number);

// The main screen's in-game day for `num` seconds of play, counting from day 1.
std::string FormatDate(float num, float secsInOneGameDay);

}  // namespace qm
