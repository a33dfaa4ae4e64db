#include "platform/render/text_layout.h"

#include <gtest/gtest.h>

namespace qm {
namespace {

// Every character 10 wide, bold ones 12.
float Measure(std::string_view text, bool bold) {
    return static_cast<float>(text.size()) * (bold ? 12.0f : 10.0f);
}

std::vector<std::string> LineTexts(const TextLayout& layout) {
    std::vector<std::string> out;
    for (const TextLine& line : layout.lines) {
        std::string s;
        for (const TextPiece& p : line.pieces)
            s += p.text;
        out.push_back(s);
    }
    return out;
}

TEST(TextLayout, WrapsAtWordsAndKeepsColouredPiecesInPlace) {
    const Color white = Color::White(), green = *ParseColorValue("green");
    auto runs = ParseRichText("Earn <color=green>120$</color> per box now", white);
    TextLayout layout = LayoutText(runs, 125, 40, Measure);
    EXPECT_EQ(LineTexts(layout), (std::vector<std::string>{"Earn 120$", "per box now"}));
    ASSERT_EQ(layout.lines[0].pieces.size(), 2u);
    EXPECT_EQ(layout.lines[0].pieces[1].text, "120$");
    EXPECT_EQ(layout.lines[0].pieces[1].color, green);
    EXPECT_FLOAT_EQ(layout.lines[0].pieces[1].x, 50);
    EXPECT_FLOAT_EQ(layout.lines[0].width, 90);
    EXPECT_FLOAT_EQ(layout.Height(), 80);
}

TEST(TextLayout, BreaksLinesOverflowsLongWordsAndNeverSplitsGluedRuns) {
    struct Case {
        const char* text;
        float width;
        std::vector<std::string> lines;
    };
    const Case cases[] = {
        {"one\ntwo", 0, {"one", "two"}},
        {"a verylongwordindeed b", 60, {"a", "verylongwordindeed", "b"}},
        {"x <color=red>12</color>$ y", 35, {"x", "12$", "y"}},  // "12" and "$" are one word
        {"", 100, {""}},
        {"no wrap at all here", 0, {"no wrap at all here"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(LineTexts(LayoutText(ParseRichText(c.text, Color::White()), c.width, 10, Measure)),
                  c.lines);
    }
}

}  // namespace
}  // namespace qm
