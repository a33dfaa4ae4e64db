#pragma once
// Rich-text colour tags as labels use them: "<color=green>12</color>",
// "<color=#RRGGBB>…</color>" (also #RGB, #RGBA, #RRGGBBAA, quoted values), nested, plus
// "<b>…</b>". The renderer draws the resulting runs one after another.
//
// Tags that are not understood, and closing tags without an opening one, stay in the text
// as written, so a stray '<' never eats a player-visible word. An unclosed tag lasts to the
// end of the text.
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/math.h"

namespace qm {

struct TextRun {
    std::string text;
    Color color;
    bool bold = false;
    friend bool operator==(const TextRun&, const TextRun&) = default;
};

// Splits text into runs; text outside any colour tag gets baseColor. Adjacent runs with the
// same look are merged; empty runs are dropped.
std::vector<TextRun> ParseRichText(std::string_view text, Color baseColor);

// "green", "#00ff00", "#0f0", "#00ff0080"; nullopt when not a colour.
std::optional<Color> ParseColorValue(std::string_view value);

// The text with the recognised tags removed (for measuring and for tests that read labels).
std::string StripRichText(std::string_view text);

}  // namespace qm
