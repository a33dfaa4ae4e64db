/*
 * Checks how tagged text becomes a list of runs, each with its text, colour and bold flag. A table
 * feeds strings to ParseRichText with a white base colour and compares the complete list, so wrong
 * splitting fails as well as wrong styling. A separate test reads runs through a Label while its
 * colour, text and rich text setting change between reads.
 */
#include <gtest/gtest.h>

#include "platform/scene/label.h"
#include "platform/scene/rich_text.h"

namespace qm {
namespace {

constexpr Color kBase = Color::White();
// The colour named green is half-bright, unlike #00FF00 below. Keeping the two constants apart
// shows which route a colour came by.
constexpr Color kGreen{0, 128.0f / 255.0f, 0, 1};
constexpr Color kRed{1, 0, 0, 1};
constexpr Color kHexGreen{0, 1, 0, 1};

struct RichCase {
    const char* text;
    // The expected runs in reading order; the last field of a run is its bold flag.
    std::vector<TextRun> runs;
};

class RichTextParse : public testing::TestWithParam<RichCase> {};

TEST_P(RichTextParse, MakesRuns) {
    const RichCase& c = GetParam();
    EXPECT_EQ(ParseRichText(c.text, kBase), c.runs) << c.text;
}

// Short hex digits are doubled, so #0f0 equals #00FF00, and an eight-digit value ends with alpha:
// 80 is 128 of 255. When an opening tag is rejected, its closing tag has no partner and stays in
// the text too. A tag pair around nothing yields no run at all.
INSTANTIATE_TEST_SUITE_P(
    Table, RichTextParse,
    testing::Values(RichCase{"", {}}, RichCase{"plain", {{"plain", kBase, false}}},
                    RichCase{"+<color=green>12</color> coins",
                             {{"+", kBase, false}, {"12", kGreen, false}, {" coins", kBase, false}}},
                    RichCase{"<color=#00FF00>ok</color>", {{"ok", kHexGreen, false}}},
                    RichCase{"<color=#0f0>ok</color>", {{"ok", kHexGreen, false}}},
                    RichCase{"<color=#FF000080>x</color>", {{"x", {1, 0, 0, 128.0f / 255.0f}, false}}},
                    RichCase{"<color=\"red\">x</color>", {{"x", kRed, false}}},
                    // Nesting returns to the outer colour, then to the base.
                    RichCase{
                        "<color=red>a<color=green>b</color>c</color>d",
                        {{"a", kRed, false}, {"b", kGreen, false}, {"c", kRed, false}, {"d", kBase, false}}},
                    RichCase{"<b>Big</b> <color=red><b>deal</b></color>",
                             {{"Big", kBase, true}, {" ", kBase, false}, {"deal", kRed, true}}},
                    // Unclosed: lasts to the end.
                    RichCase{"<color=red>open", {{"open", kRed, false}}},
                    // Not understood or unmatched: kept as written.
                    RichCase{"a < b", {{"a < b", kBase, false}}},
                    RichCase{"x</color>y", {{"x</color>y", kBase, false}}},
                    RichCase{"<color=nocolor>z</color>", {{"<color=nocolor>z</color>", kBase, false}}},
                    RichCase{"<size=40>big</size>", {{"<size=40>big</size>", kBase, false}}},
                    RichCase{"<color=#12345>bad", {{"<color=#12345>bad", kBase, false}}},
                    RichCase{"<color=red></color>", {}}));

TEST(RichText, LabelCachesRunsAndFollowsColourAndText) {
    Label label("<color=red>5</color> left");
    // Set after the text, so the base colour has to reach the untagged run " left" while "5" stays
    // under its own tag.
    label.SetColor(kHexGreen);
    // Fatal, because the lines below index into the runs.
    ASSERT_EQ(label.Runs().size(), 2u);
    EXPECT_EQ(label.Runs()[1].color, kHexGreen);
    EXPECT_EQ(label.PlainText(), "5 left");
    // The runs have already been read once here, so a result kept from the old text would show up.
    label.SetText("done");
    ASSERT_EQ(label.Runs().size(), 1u);
    EXPECT_EQ(label.Runs()[0].text, "done");
    // With rich text off, the tags set next have to come back as ordinary characters in the run.
    label.SetRichText(false);
    label.SetText("<b>raw</b>");
    EXPECT_EQ(label.Runs()[0].text, "<b>raw</b>");
}

}  // namespace
}  // namespace qm
