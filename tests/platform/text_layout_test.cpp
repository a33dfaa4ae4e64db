/*
 * Checks how rich text is broken into lines and how large a label's font is drawn, using made-up
 * metrics so that the expected numbers can be worked out by hand. ParseRichText turns tagged text
 * into runs, LayoutText places them as pieces on lines with the measuring function it is given,
 * and LineTexts joins the pieces again for comparison. The font test fits each label at normal and
 * at large text scale, which it sets through the shared DisplayPreferences.
 */
#include "platform/render/text_layout.h"

#include <gtest/gtest.h>

#include "platform/render/label_text.h"
#include "platform/scene/display_preferences.h"
#include "platform/scene/label.h"

namespace qm {
namespace {

// Every character 10 wide, bold ones 12.
float Measure(std::string_view text, bool bold) {
    // size() counts bytes, so the widths are right only for plain ASCII text.
    return static_cast<float>(text.size()) * (bold ? 12.0f : 10.0f);
}

// Drops positions and colours, so a line made of several runs compares as one string.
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
    // "Earn 120$" is 9 characters, 90 wide; adding " per" would make 130, over the limit of 125.
    // The second piece starts after "Earn ", at 50, and two lines of 40 give the height of 80.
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
    // Width 0 turns wrapping off, leaving only the explicit line breaks. The 18 letter word is 180
    // wide and overflows its 60 on a line of its own, and empty text still gives one empty line.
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

// The player's larger text: a label grows where its box has room and stays as designed (or,
// best fit, shrinks as before) where it has none, so it never leaves a box it fitted.
TEST(LabelFont, LargerTextGrowsOnlyAsFarAsTheBoxHasRoom) {
    // Each character is half the pixel size wide and a line is as high as the pixel size, so 10
    // characters at 40 fill a 200 wide box exactly.
    const TextMetrics metrics{[](std::string_view text, int pixelSize, bool) {
                                  return static_cast<float>(text.size() * pixelSize) / 2;
                              },
                              [](int pixelSize, bool) { return static_cast<float>(pixelSize); }};
    struct Case {
        const char* what;
        const char* text;
        Vec2 box;
        bool bestFit;
        float normal, large;  // the font size drawn
    };
    // The large scale asks for 50. In the fourth case 8 characters would be 200 wide at 50 and 188
    // at 47, both over 180; 44.18 gives about 177 and fits, hence two factors of 0.94.
    const Case cases[] = {
        {"room to spare", "ab", {200, 100}, false, 40, 50},
        {"no room: as designed", "abcdefghij", {200, 40}, false, 40, 40},
        {"no room even as designed: as designed", "abcdefghijklmn", {200, 40}, false, 40, 40},
        {"some room: grows part way", "abcdefgh", {180, 100}, false, 40, 40 * 1.25f * 0.94f * 0.94f},
        {"best fit, too long: shrinks as before", "abcdefghijklmn", {200, 40}, true, 27.6f, 27.6f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Label label(c.text);
        label.SetFontSize(40);
        label.SetWrap(false);
        label.SetBestFit(c.bestFit);
        auto drawn = [&](float scale) {
            DisplayPreferences::SetCurrent({.textScale = scale});
            const LabelFont font = FitLabelFont(label, c.box, 1.0f, metrics);
            // Converts pixels back to layout units. The pixel size is a whole number, which is why
            // the checks allow half a unit.
            return static_cast<float>(font.pixelSize) * font.unitsPerPixel;
        };
        const float normal = drawn(1), large = drawn(DisplayPreferences::kLargeTextScale);
        EXPECT_NEAR(normal, c.normal, 0.5f);
        EXPECT_NEAR(large, c.large, 0.5f);
        // The limit is the box width, or the width at normal scale where the text was already too
        // long: 14 characters at 40 take 280 in a box of 200.
        EXPECT_LE(large * static_cast<float>(std::string_view(c.text).size()) / 2,
                  std::max(c.box.x, normal * static_cast<float>(std::string_view(c.text).size()) / 2) + 0.5f);
        EXPECT_GE(large, normal);
    }
    // The preferences are shared state, so they go back to defaults for the tests that run
    // afterwards.
    DisplayPreferences::SetCurrent({});
}

}  // namespace
}  // namespace qm
