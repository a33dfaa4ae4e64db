#include "platform/scene/layout_check.h"

#include <fmt/format.h>

#include <algorithm>

#include "platform/scene/image.h"
#include "platform/scene/label.h"
#include "platform/scene/node.h"

namespace qm {
namespace {

// A widget that puts something on screen, with its rectangle on the canvas.
struct Drawn {
    const Node* node;
    Rect bounds;
};

Rect WorldBounds(const Node& node, Rect local) {
    const Vec2 corners[4] = {
        local.min, {local.Max().x, local.min.y}, local.Max(), {local.min.x, local.Max().y}};
    Vec2 lo{1e30f, 1e30f}, hi{-1e30f, -1e30f};
    for (Vec2 c : corners) {
        const Vec2 w = node.LocalToWorld(c);
        lo = {std::min(lo.x, w.x), std::min(lo.y, w.y)};
        hi = {std::max(hi.x, w.x), std::max(hi.y, w.y)};
    }
    return {lo, {hi.x - lo.x, hi.y - lo.y}};
}

bool Shows(const Node& node) {
    if (node.GetImage() && node.GetImage()->EffectiveColor().a > 0.01f) return true;
    return node.GetLabel() && !node.GetLabel()->PlainText().empty();
}

class Checker {
public:
    Checker(const Node& root, const LayoutCheckOptions& options) : root_(root), options_(options) {}

    std::vector<LayoutProblem> Run() {
        Walk(root_, 1.0f);
        CheckOverlaps();
        return std::move(problems_);
    }

private:
    void Report(const Node& node, std::string what) { problems_.push_back({node.Path(), std::move(what)}); }

    void Walk(const Node& node, float parentAlpha) {
        if (!node.IsActiveSelf() || node.IsDestroyed()) return;
        if (std::find(options_.skip.begin(), options_.skip.end(), &node) != options_.skip.end()) return;
        const float alpha = parentAlpha * node.Alpha();
        if (alpha <= 0.01f) return;
        if (node.Size().x > 0 && node.Size().y > 0 && Shows(node)) {
            drawn_.push_back({&node, WorldBounds(node, node.LocalRect())});
            CheckArt(node);
            CheckText(node);
        }
        for (const Node* child : node.ChildrenInDrawOrder())
            Walk(*child, alpha);
    }

    void CheckArt(const Node& node) {
        const Image* image = node.GetImage();
        if (!image || image->ArtId().empty() || !options_.artExists) return;
        if (!options_.artExists(image->ArtId()))
            Report(node, fmt::format("picture '{}' is missing", image->ArtId()));
    }

    void CheckText(const Node& node) {
        const Label* label = node.GetLabel();
        if (!label || label->PlainText().empty() || !options_.metrics.measure) return;
        const Rect rect = node.LocalRect();
        const LabelFont font = FitLabelFont(*label, rect.size, 1.0f, options_.metrics);
        if (font.pixelSize == 0) return;
        const TextLayout layout = LayOutLabel(*label, font, options_.metrics);
        const Rect text = TextBounds(*label, rect, layout, font);
        // A line's height includes the font's leading below the letters: a little of it may
        // stick out of a tight box without any letter leaving it.
        const float vertical =
            options_.tolerance + 0.2f * static_cast<float>(font.pixelSize) * font.unitsPerPixel;
        const float t = options_.tolerance;
        if (text.min.x < rect.min.x - t || text.Max().x > rect.Max().x + t ||
            text.min.y < rect.min.y - vertical || text.Max().y > rect.Max().y + vertical) {
            Report(node, fmt::format("text \"{}\" ({:.0f} x {:.0f}) leaves its box ({:.0f} x {:.0f})",
                                     label->PlainText(), text.size.x, text.size.y, rect.size.x, rect.size.y));
        }
    }

    // Whether an overlap of a and b was meant: one holds the other, or a node on the way from
    // either up to the one that holds both is marked.
    static bool Designed(const Node& a, const Node& b) {
        if (a.IsDescendantOf(b) || b.IsDescendantOf(a)) return true;
        for (const Node* n = &a; n && !b.IsDescendantOf(*n); n = n->Parent()) {
            if (n->OverlapsByDesign()) return true;
        }
        for (const Node* n = &b; n && !a.IsDescendantOf(*n); n = n->Parent()) {
            if (n->OverlapsByDesign()) return true;
        }
        return false;
    }

    static bool Covers(const Rect& outer, const Rect& inner) {
        return outer.min.x <= inner.min.x && outer.min.y <= inner.min.y && outer.Max().x >= inner.Max().x &&
               outer.Max().y >= inner.Max().y;
    }

    // A marked widget drawn between the two that covers the lower one entirely (a dimming,
    // a window's backdrop) puts it behind a curtain: what is drawn above may lie over it.
    bool BehindCurtain(std::size_t lower, std::size_t upper) const {
        for (std::size_t c : curtains_) {
            if (c > lower && c < upper && Covers(drawn_[c].bounds, drawn_[lower].bounds)) return true;
        }
        return false;
    }

    // drawn_ is in drawing order: the walk follows the order the renderer paints in.
    void CheckOverlaps() {
        const float t = options_.tolerance;
        for (std::size_t c = 0; c < drawn_.size(); ++c) {
            if (drawn_[c].node->OverlapsByDesign()) curtains_.push_back(c);
        }
        for (std::size_t i = 0; i < drawn_.size(); ++i) {
            for (std::size_t j = i + 1; j < drawn_.size(); ++j) {
                const Rect& a = drawn_[i].bounds;
                const Rect& b = drawn_[j].bounds;
                const float w = std::min(a.Max().x, b.Max().x) - std::max(a.min.x, b.min.x);
                const float h = std::min(a.Max().y, b.Max().y) - std::max(a.min.y, b.min.y);
                if (w <= t || h <= t) continue;
                // A widget drawn on a larger one that holds it whole stands on it (a card, a
                // section's backdrop).
                if (Covers(a, b) || Designed(*drawn_[i].node, *drawn_[j].node) || BehindCurtain(i, j))
                    continue;
                Report(*drawn_[i].node,
                       fmt::format("overlaps {} by {:.0f} x {:.0f}", drawn_[j].node->Path(), w, h));
            }
        }
    }

    const Node& root_;
    const LayoutCheckOptions& options_;
    std::vector<Drawn> drawn_;
    std::vector<std::size_t> curtains_;
    std::vector<LayoutProblem> problems_;
};

}  // namespace

std::vector<LayoutProblem> CheckLayout(const Node& root, const LayoutCheckOptions& options) {
    return Checker(root, options).Run();
}

std::string DescribeProblems(const std::vector<LayoutProblem>& problems) {
    std::string out;
    for (const LayoutProblem& p : problems)
        out += fmt::format("  {}: {}\n", p.path, p.what);
    return out;
}

}  // namespace qm
