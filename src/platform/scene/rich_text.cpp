/*
 * Turns label markup into a flat list of styled runs. One left-to-right scan stops at each '<' and
 * asks ReadTag what stands there; when the tag has an effect, the plain text before it is emitted
 * in the current look, and then the look changes. That look is a stack of colours plus a bold
 * depth, both local to one call. RunBuilder joins neighbours that look alike. Stripping goes
 * through the same scan, so measuring and drawing agree on what counts as a tag.
 */
#include "platform/scene/rich_text.h"

#include <array>
#include <cctype>
#include <utility>

namespace qm {
namespace {

struct NamedColor {
    std::string_view name;
    std::uint32_t rgb;
};

// The names a designer may write in a colour tag.
constexpr std::array<NamedColor, 23> kNamedColors{{
    {"aqua", 0x00ffff},    {"black", 0x000000},    {"blue", 0x0000ff},      {"brown", 0xa52a2a},
    {"cyan", 0x00ffff},    {"darkblue", 0x0000a0}, {"fuchsia", 0xff00ff},   {"green", 0x008000},
    {"grey", 0x808080},    {"gray", 0x808080},     {"lightblue", 0xadd8e6}, {"lime", 0x00ff00},
    {"magenta", 0xff00ff}, {"maroon", 0x800000},   {"navy", 0x000080},      {"olive", 0x808000},
    {"orange", 0xffa500},  {"purple", 0x800080},   {"red", 0xff0000},       {"silver", 0xc0c0c0},
    {"teal", 0x008080},    {"white", 0xffffff},    {"yellow", 0xffff00},
}};

bool EqualsIgnoreCase(std::string_view a, std::string_view b) {
    if (a.size() != b.size()) return false;
    for (std::size_t i = 0; i < a.size(); ++i) {
        // The casts matter: tolower is undefined for negative values, which a plain char can hold
        // for bytes of UTF-8 text.
        if (std::tolower(static_cast<unsigned char>(a[i])) != std::tolower(static_cast<unsigned char>(b[i])))
            return false;
    }
    return true;
}

int HexDigit(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
}

enum class TagKind { None, OpenColor, CloseColor, OpenBold, CloseBold };

struct Tag {
    TagKind kind = TagKind::None;
    Color color;
    std::size_t length = 0;  // characters from '<' to '>' inclusive
};

// Reads a tag starting at text[0] == '<'. Anything not understood is TagKind::None.
Tag ReadTag(std::string_view text) {
    const std::size_t close = text.find('>');
    if (close == std::string_view::npos) return {};
    const std::string_view body = text.substr(1, close - 1);
    Tag tag;
    // Filled in even when the tag turns out not to be understood, so callers must look at kind
    // before they skip by length.
    tag.length = close + 1;
    if (EqualsIgnoreCase(body, "b")) {
        tag.kind = TagKind::OpenBold;
    } else if (EqualsIgnoreCase(body, "/b")) {
        tag.kind = TagKind::CloseBold;
    } else if (EqualsIgnoreCase(body, "/color")) {
        tag.kind = TagKind::CloseColor;
    } else if (body.size() > 6 && EqualsIgnoreCase(body.substr(0, 6), "color=")) {
        // A value that is not a colour leaves kind at None, and the whole tag then stays in the
        // text.
        if (auto c = ParseColorValue(body.substr(6))) {
            tag.kind = TagKind::OpenColor;
            tag.color = *c;
        }
    }
    return tag;
}

class RunBuilder {
public:
    explicit RunBuilder(std::vector<TextRun>& runs) : runs_(runs) {}
    void Append(std::string_view text, Color color, bool bold) {
        if (text.empty()) return;
        // Tags that change nothing visible leave no seam: "a<b></b>b" comes out as the single run
        // "ab".
        if (!runs_.empty() && runs_.back().color == color && runs_.back().bold == bold) {
            runs_.back().text += text;
        } else {
            runs_.push_back({std::string(text), color, bold});
        }
    }

private:
    std::vector<TextRun>& runs_;
};

}  // namespace

std::optional<Color> ParseColorValue(std::string_view value) {
    // The size check keeps a lone quote from matching itself as both the opening and the closing
    // one.
    if (value.size() >= 2 && (value.front() == '"' || value.front() == '\'') && value.back() == value.front())
        value = value.substr(1, value.size() - 2);
    if (value.empty()) return std::nullopt;
    if (value.front() == '#') {
        const std::string_view hex = value.substr(1);
        // Filled only as far as the input reaches; the switch below reads no digit beyond the
        // length it has matched, and longer input is refused there.
        int digits[8];
        for (std::size_t i = 0; i < hex.size() && i < 8; ++i) {
            digits[i] = HexDigit(hex[i]);
            if (digits[i] < 0) return std::nullopt;
        }
        auto channel = [&](std::size_t i, bool shortForm) {
            // A short digit stands for itself doubled: 'f' gives 15 * 17 = 255 and '8' gives 136,
            // the same as "88". In the long form "80" gives 8 * 16 + 0 = 128.
            const int v = shortForm ? digits[i] * 17 : digits[2 * i] * 16 + digits[2 * i + 1];
            return static_cast<float>(v) / 255.0f;
        };
        switch (hex.size()) {
            case 3:
                return Color{channel(0, true), channel(1, true), channel(2, true), 1};
            case 4:
                return Color{channel(0, true), channel(1, true), channel(2, true), channel(3, true)};
            case 6:
                return Color{channel(0, false), channel(1, false), channel(2, false), 1};
            case 8:
                return Color{channel(0, false), channel(1, false), channel(2, false), channel(3, false)};
            default:
                return std::nullopt;
        }
    }
    for (const auto& named : kNamedColors) {
        if (EqualsIgnoreCase(named.name, value)) {
            return Color{static_cast<float>((named.rgb >> 16) & 0xff) / 255.0f,
                         static_cast<float>((named.rgb >> 8) & 0xff) / 255.0f,
                         static_cast<float>(named.rgb & 0xff) / 255.0f, 1};
        }
    }
    return std::nullopt;
}

std::vector<TextRun> ParseRichText(std::string_view text, Color baseColor) {
    std::vector<TextRun> runs;
    RunBuilder out(runs);
    std::vector<Color> colors;
    int boldDepth = 0;
    std::size_t plainStart = 0;
    // An inner colour hides the outer one until it is closed, so in
    // "<color=red>a<color=blue>b</color>c" the c is red again.
    auto current = [&] { return colors.empty() ? baseColor : colors.back(); };
    auto flush = [&](std::size_t end) {
        out.Append(text.substr(plainStart, end - plainStart), current(), boldDepth > 0);
    };
    for (std::size_t i = 0; i < text.size();) {
        if (text[i] != '<') {
            ++i;
            continue;
        }
        const Tag tag = ReadTag(text.substr(i));
        const bool applies = tag.kind == TagKind::OpenColor || tag.kind == TagKind::OpenBold ||
                             (tag.kind == TagKind::CloseColor && !colors.empty()) ||
                             (tag.kind == TagKind::CloseBold && boldDepth > 0);
        if (!applies) {
            // Steps over one character, not up to the '>', because a real tag may start in
            // between: in "1 < 2 <b>x" the first '<' reads as nonsense up to the '>', yet the
            // "<b>" is still found.
            ++i;  // literal '<'
            continue;
        }
        // Must come before the switch, since the text up to here still belongs to the old look.
        flush(i);
        switch (tag.kind) {
            case TagKind::OpenColor:
                colors.push_back(tag.color);
                break;
            case TagKind::CloseColor:
                colors.pop_back();
                break;
            case TagKind::OpenBold:
                ++boldDepth;
                break;
            case TagKind::CloseBold:
                --boldDepth;
                break;
            case TagKind::None:
                break;
        }
        i += tag.length;
        plainStart = i;
    }
    // Emits what follows the last tag, or the whole text when there was none.
    flush(text.size());
    return runs;
}

std::string StripRichText(std::string_view text) {
    std::string plain;
    for (const TextRun& run : ParseRichText(text, Color::White()))
        plain += run.text;
    return plain;
}

}  // namespace qm
