/*
 * Builds one group of UI nodes for each factory site and a name plate for each building from the
 * town layout, then keeps them in place and animated. SetSite and SetRing store what a site shows
 * and apply it to the nodes, while DrainRing and FloatEarnings set timers and start values. Update
 * projects the world anchors through the camera and advances those timers, so neither effect moves
 * without it. Sites are addressed by their position in the layout's factory list, the same index
 * TownView uses for its anchors.
 */
#include "shell/town/town_signs.h"

#include <algorithm>

#include "platform/render/ortho_camera.h"
#include "platform/scene/canvas.h"
#include "platform/scene/image.h"
#include "platform/scene/label.h"
#include "platform/text/localization.h"
#include "shell/town/town_view.h"

namespace qm {
namespace {

constexpr Color kPlate{0.12f, 0.15f, 0.22f, 0.82f};
constexpr Color kRingBack{0.1f, 0.12f, 0.16f, 0.45f};
constexpr Color kBuildGreen{0.2f, 0.68f, 0.36f, 1};

// The "Text" node is the only child a plate gets, which lets the constructor reach a level plate's
// text as Child(0).
Node& Plate(Node& parent, const char* name, Vec2 position, Vec2 size, Color color, const std::string& text,
            float fontSize) {
    Node& plate = parent.AddChild(name);
    plate.SetPosition(position);
    plate.SetSize(size);
    plate.AddImage("button").SetTint(color);
    Node& label = plate.AddChild("Text");
    label.SetSize(size);
    label.AddLabel(text).SetFontSize(fontSize);
    label.GetLabel()->SetBold(true);
    label.GetLabel()->SetWrap(false);
    return plate;
}

// An id of "abc" gives the key "Town.Building.abc", so a building in the layout needs a text under
// that key.
std::string BuildingNameKey(std::string_view id) {
    std::string key = "Town.Building.";
    key += id;
    return key;
}

}  // namespace

TownSigns::TownSigns(Node& canvas, const TownView& view) : view_(view) {
    Node& root = canvas.AddChild("TownSigns");
    // Update writes projected canvas points straight into the children's positions, so the root
    // spans the whole canvas from a corner pivot.
    root.SetPivot({0, 0});
    root.SetSize({kCanvasWidth, kCanvasHeight});
    root.SetSortKey(kSortKey);
    root_ = root.Ref();

    for (const auto& site : view.Layout().factories) {
        SiteNodes n;
        Node& s = root.AddChild(site.id);
        s.SetSize({160, 160});
        Node& ring = s.AddChild("Ring");
        ring.SetSize({110, 110});
        ring.AddImage("ring").SetTint(kRingBack);
        Node& fill = ring.AddChild("Fill");
        fill.SetSize({110, 110});
        Image& fillImage = fill.AddImage("ring");
        // The same ring picture is laid over its dark copy and cut radially from the top, so the
        // fill amount shows as an arc.
        fillImage.SetFill(FillMethod::Radial, FillOrigin::Top);
        fillImage.SetFillAmount(0);
        Node& level = Plate(s, "Level", {0, 0}, {170, 74}, kPlate, "", 38);
        Node& build = Plate(s, "Build", {0, 0}, {190, 80}, kBuildGreen, L::Localize("Town.Build"), 40);
        Node& earnings = s.AddChild("Earnings");
        earnings.SetSize({320, 70});
        earnings.AddLabel().SetFontSize(44);
        earnings.GetLabel()->SetBold(true);
        earnings.GetLabel()->SetColor({1.0f, 0.93f, 0.35f, 1});
        earnings.SetActive(false);
        n.root = s.Ref();
        n.ring = ring.Ref();
        n.ringFill = fill.Ref();
        n.level = level.Ref();
        n.levelText = level.Child(0).Ref();
        n.build = build.Ref();
        n.earnings = earnings.Ref();
        sites_.push_back(std::move(n));
        // Applying default signs hides the ring, level and build nodes until a caller sets the
        // site. It must follow push_back, because SetSite ignores an index that is not in the list
        // yet.
        SetSite(sites_.size() - 1, {});
    }
    for (const auto& b : view.Layout().buildings) {
        Node& plate =
            Plate(root, b.id.c_str(), {0, 0}, {300, 70}, kPlate, L::Localize(BuildingNameKey(b.id)), 36);
        buildings_.push_back({plate.Ref(), b.id});
    }
}

void TownSigns::SetSite(std::size_t index, const SiteSigns& signs) {
    // An unknown index is ignored here and in the other setters, while Site() throws for one.
    if (index >= sites_.size()) return;
    SiteNodes& n = sites_[index];
    n.signs = signs;
    if (Node* ring = n.ring.Get()) ring->SetActive(signs.ring);
    // A waiting or running drain owns the ring picture, so a refresh of the site in the meantime
    // must not make the fill jump. The new signs are still stored, but Update overwrites their
    // fill as the drain goes on.
    if (n.drainDelay < 0 && n.drainLeft <= 0) {
        if (Node* fill = n.ringFill.Get()) {
            fill->GetImage()->SetFillAmount(signs.ringFill);
            fill->GetImage()->SetTint(signs.ringColor);
        }
    }
    if (Node* level = n.level.Get()) level->SetActive(signs.level);
    if (Node* text = n.levelText.Get()) text->GetLabel()->SetText(signs.levelText);
    if (Node* build = n.build.Get()) build->SetActive(signs.build);
}

// Cancels a drain in progress and stores the fill, which is where a later DrainRing starts from.
// The ring's visibility is left to SetSite.
void TownSigns::SetRing(std::size_t index, float fill, Color color) {
    if (index >= sites_.size()) return;
    SiteNodes& n = sites_[index];
    n.signs.ringFill = fill;
    n.signs.ringColor = color;
    n.drainDelay = -1;
    n.drainLeft = 0;
    if (Node* f = n.ringFill.Get()) {
        f->GetImage()->SetFillAmount(fill);
        f->GetImage()->SetTint(color);
    }
}

void TownSigns::DrainRing(std::size_t index, float delay, float duration) {
    if (index >= sites_.size()) return;
    SiteNodes& n = sites_[index];
    n.drainDelay = delay;
    // The lower bound keeps Update from dividing by zero when the duration is 0.
    n.drainDuration = std::max(duration, 0.001f);
    n.drainLeft = n.drainDuration;
    n.drainFrom = n.signs.ringFill;
}

void TownSigns::FloatEarnings(std::size_t index, std::string text, Vec2 offset) {
    if (index >= sites_.size()) return;
    SiteNodes& n = sites_[index];
    if (Node* e = n.earnings.Get()) {
        e->GetLabel()->SetText(std::move(text));
        e->SetActive(true);
        e->SetAlpha(0);
        e->SetScale(1.5f);
    }
    // Age 0 starts the animation and -1 means idle. A second call while one is running restarts it
    // with the new text.
    n.earningsAge = 0;
    n.earningsOffset = offset;
}

void TownSigns::Update(float dt, const OrthoCamera& camera, float scale) {
    for (std::size_t i = 0; i < sites_.size(); ++i) {
        SiteNodes& n = sites_[i];
        Node* root = n.root.Get();
        // A site whose root node is gone is skipped whole, so its timers stop as well.
        if (!root) continue;
        const Projected p = camera.WorldToViewport(view_.SiteSignAnchor(i));
        root->SetPosition(p.point);
        root->SetScale(scale);
        // Level and build signs sit a little above the ring's place.
        if (Node* level = n.level.Get()) level->SetPosition({0, -10});
        if (Node* build = n.build.Get()) build->SetPosition({0, -10});

        if (n.drainDelay >= 0) {
            n.drainDelay -= dt;
            // Once the pause runs out it is set to exactly -1, and the drain itself starts on the
            // next Update.
            if (n.drainDelay < 0) n.drainDelay = -1;
        } else if (n.drainLeft > 0) {
            n.drainLeft = std::max(0.0f, n.drainLeft - dt);
            // The fill falls in a straight line from where it stood: from 0.8 with a duration of
            // 0.5, it is 0.4 when 0.25 seconds are left.
            const float fill = n.drainFrom * n.drainLeft / n.drainDuration;
            n.signs.ringFill = fill;
            if (Node* f = n.ringFill.Get()) f->GetImage()->SetFillAmount(fill);
        }

        if (n.earningsAge >= 0) {
            n.earningsAge += dt;
            Node* e = n.earnings.Get();
            const float a = n.earningsAge;
            if (e) {
                e->SetPosition(n.earningsOffset);
                // The phases end at 0.25, 0.55 and 0.7 seconds. At 0.125 the text has alpha 0.5
                // and scale 1.25; at 0.625 it has shrunk to scale 0.5.
                if (a < kEarningsFadeIn) {
                    const float t = a / kEarningsFadeIn;
                    e->SetAlpha(t);
                    e->SetScale(Lerp(1.5f, 1.0f, t));
                } else if (a < kEarningsFadeIn + kEarningsStay) {
                    e->SetAlpha(1);
                    e->SetScale(1.0f);
                } else if (a < kEarningsFadeIn + kEarningsStay + kEarningsShrink) {
                    e->SetScale(1.0f - (a - kEarningsFadeIn - kEarningsStay) / kEarningsShrink);
                } else {
                    e->SetActive(false);
                    n.earningsAge = -1;
                }
            }
        }
    }
    for (BuildingNodes& b : buildings_) {
        if (Node* root = b.root.Get()) {
            root->SetPosition(camera.WorldToViewport(view_.BuildingSignAnchor(b.id)).point);
            root->SetScale(scale);
        }
    }
}

}  // namespace qm
