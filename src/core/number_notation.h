#pragma once
// How large amounts are written, a choice of the player's settings: with the thousand-step
// suffixes (1.234K$, 2.500B$: the default), in scientific notation (1.23e9$) or in
// engineering notation (2.50e9$, 12.35e3$: the exponent a multiple of three). Amounts below a
// thousand read the same in all three. Process-wide, like the number culture: every money
// text of every window follows it at once.
#include <optional>
#include <string>
#include <string_view>

namespace qm {

enum class NumberNotation { suffixes = 0, scientific = 1, engineering = 2 };

NumberNotation CurrentNumberNotation();
void SetNumberNotation(NumberNotation notation);

// The stored value's name in the log ("suffixes", "scientific", "engineering").
std::string_view NotationName(NumberNotation notation);
// The notation stored as `value`, or nothing for a value that names none.
std::optional<NumberNotation> NotationFromInt(int value);

// "1.23e9" (scientific) or "1.23e9" / "12.35e3" (engineering) for amounts of a thousand and
// more; nothing for smaller amounts, zero, negative or not-a-number ones, and in the suffix
// notation (the caller writes those its own way).
std::optional<std::string> ExponentText(double number, NumberNotation notation);

}  // namespace qm
