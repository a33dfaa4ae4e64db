/*
 * Drives a real game into chosen states and checks how its screens are laid out. A caller sets a
 * state with LateGame, the window helpers or ShowHintAgain, then calls ExpectClean or
 * ExpectHintClear with a name for it, which prefixes the failures. The helpers change the game's
 * records or managers directly and then play a moment, so the checks look at a scene that has had
 * frames to react. The font and art loaded at construction supply the text metrics and the art
 * lookup for the layout check.
 */
#include "gallery/window_gallery.h"

#include <algorithm>

#include "catalogue/upgrade_catalogue.h"
#include "logistics/trucks/transport_ui_manager.h"
#include "platform/sdl/sdl_front_end.h"
#include "production/upgrades/upgrades_manager.h"
#include "shell/main_ui_manager.h"
#include "shell/main_ui_widgets.h"
#include "shell/tutor/tutor_overlays.h"
#include "shell/tutor_state.h"

namespace qm::testing {

WindowGallery::WindowGallery(bool newPlayer, std::unique_ptr<FrontEnd> frontEnd)
    : game(std::move(frontEnd)),
      session_(std::make_unique<sdl::Session>()),
      font_(std::make_unique<sdl::TextCache>(nullptr, SdlFrontEndOptions{}.regularFont,
                                             SdlFrontEndOptions{}.boldFont)),
      art_(FindContentFolder() + "/art") {
    log::SetConsoleLevel(log::Level::Warning);  // the problems are the output worth reading
    EXPECT_TRUE(session_->Ok());
    EXPECT_GT(art_.Size(), 0u);
    // A new player keeps the tutorial, so its hints can come up during this first half second.
    if (!newPlayer) game.SkipTutorial();
    game.Play("wait 0.5\n");
}

// Spreads the sites over three stages: the last is available but unbought, the one before it is
// under construction, and the rest are bought with full storage. With five sites, 0 to 2 are
// bought, 3 is being built and 4 is for sale.
void WindowGallery::LateGame(const LateGameValues& values) {
    CoreValuesManager& hub = game.Hub();
    UpgradesManager& upgrades = game.Scene().Production().Upgrades();
    const std::size_t sites = hub.factoryEntities.size();
    for (std::size_t i = 0; i < sites; ++i) {
        FactoryEntity& f = hub.factoryEntities[i];
        f.isAvailable = true;
        // Adding 2 to i, rather than subtracting it from the unsigned count, keeps the test right
        // when there are fewer than two sites.
        if (i + 2 < sites) {
            f.isBought = true;
            f.isBuilding = false;
            for (TapEntity& tap : f.tapEntities)
                tap.isBought = true;
            for (UpgradeEntity& u : f.upgradeEntities) {
                // Two levels below the maximum but at least 1: a maximum of 10 gives 8, a maximum
                // of 2 gives 1. An upgrade missing from the catalogue also gets 1.
                const UpgradeSO* so = FindUpgrade(upgrades.factoryUpgradesSo, u.upgradeId);
                u.upgradeLevel = so ? std::max(1, so->maxLevel - 2) : 1;
            }
            f.curLotCount = f.storageCapacity;
        } else if (i + 2 == sites) {
            f.isBuilding = true;
            f.timerForBuildLeft = 86400 * 3 + 4000;
        }
    }
    for (UpgradeEntity& u : hub.transportEntity.upgradeEntities) {
        const UpgradeSO* so = FindUpgrade(upgrades.logisticUpgradesSo, u.upgradeId);
        u.upgradeLevel = so ? std::max(1, so->maxLevel - 1) : 1;
    }
    // The levels above were written straight into the records, so this has to come after both
    // upgrade loops.
    upgrades.PrepareUpgrades();
    hub.transportEntity.trucksCount = values.trucks;
    hub.coreDataValues.coinsCount = values.money;
    hub.coreDataValues.crystalsCount = values.crystals;
    hub.coreDataValues.generalLvl = values.level;
    game.MainUi().UpdateValues();
    game.Play("wait 1\n");  // the money counter's steps end
}

void WindowGallery::OpenFactory(int index) {
    game.Window().OpenFactoryWindow(game.Factory(index).id);
    game.Play("wait 0.5\n");
}

void WindowGallery::OpenLogistics() {
    TransportUIManager* window = game.Scene().Logistics().Window();
    ASSERT_NE(window, nullptr);
    ASSERT_TRUE(window->OpenWindow());
    game.Play("wait 0.5\n");
}

// Can be called whatever is open: each window is closed only if it is open, and the logistics
// window may be null.
void WindowGallery::CloseWindows() {
    if (game.Window().isWindowOpen) game.Window().CloseFactoryWindow(true);
    if (TransportUIManager* w = game.Scene().Logistics().Window(); w && w->isWindowOpen) w->CloseWindow();
    game.Play("wait 0.5\n");
}

// The current hint is closed and the viewed mark cleared before the hint is asked for, since one
// already seen would otherwise count as done.
void WindowGallery::ShowHintAgain(TutorsType type, const std::vector<Node*>& lifted) {
    TutorManager& tutor = game.Scene().Town().Tutor();
    tutor.CloseTutor();
    tutor.ChangeTutorStatus(type, false);
    tutor.TryShowTutor(type, lifted);
    game.Play("wait 0.5\n");
}

namespace {

// The upright box around the four corners; for a rotated node it is larger than the node itself.
Rect Bounds(const Node& node) {
    Vec2 c[4];
    node.WorldCorners(c);
    const Vec2 lo{std::min({c[0].x, c[1].x, c[2].x, c[3].x}), std::min({c[0].y, c[1].y, c[2].y, c[3].y})};
    const Vec2 hi{std::max({c[0].x, c[1].x, c[2].x, c[3].x}), std::max({c[0].y, c[1].y, c[2].y, c[3].y})};
    return {lo, hi - lo};
}

// The shared part must exceed 2 units on both axes, so edges that touch or barely cross do not
// count. Spans 0 to 100 and 98 to 150 share exactly 2 and pass; starting at 97 they share 3.
// Separate spans give a negative number.
bool Overlap(const Rect& a, const Rect& b) {
    return std::min(a.Max().x, b.Max().x) - std::max(a.min.x, b.min.x) > 2 &&
           std::min(a.Max().y, b.Max().y) - std::max(a.min.y, b.min.y) > 2;
}

// An inactive node hides its whole subtree. Parents are not looked at, so the caller checks that
// the starting node is itself visible.
void Texts(const Node& node, std::vector<const Node*>& out) {
    if (!node.IsActiveSelf()) return;
    if (node.GetLabel() && !node.GetLabel()->PlainText().empty()) out.push_back(&node);
    for (std::size_t i = 0; i < node.ChildCount(); ++i)
        Texts(node.Child(i), out);
}

}  // namespace

// Compares the hint's panel and pointer with the window title, the town's signs and the texts
// lifted into the overlay. Other texts are not compared, as the hint may lie over them.
void WindowGallery::ExpectHintClear(const std::string& state) {
    const auto shown = game.Scene().Town().Overlays().Shown();
    ASSERT_TRUE(shown.has_value()) << state << ": no hint is shown";
    const Node* overlay = game.Scene().Town().Overlays().OverlayNode(*shown);
    std::vector<const Node*> covers{overlay->Find("Hint/Panel"), overlay->Find("Hint/Pointer")};
    std::vector<const Node*> texts;
    if (const Node* title = game.MainUi().Widgets().windowLabel; title->ActiveInHierarchy())
        Texts(*title, texts);
    if (const Node& signs = game.Scene().Town().Signs().Root(); signs.ActiveInHierarchy())
        Texts(signs, texts);
    for (std::size_t i = 0; i < overlay->ChildCount(); ++i) {  // the lifted elements
        const Node& child = overlay->Child(i);
        // The hint's own subtree is left out, or the panel would be reported for covering its own
        // text.
        if (child.Name() != "Dim" && child.Name() != "Hint") Texts(child, texts);
    }
    for (const Node* cover : covers) {
        if (!cover || !cover->ActiveInHierarchy()) continue;
        for (const Node* text : texts) {
            if (!text->ActiveInHierarchy()) continue;
            EXPECT_FALSE(Overlap(Bounds(*cover), Bounds(*text)))
                << state << ": " << cover->Path() << " covers " << text->Path() << " \""
                << text->GetLabel()->PlainText() << "\"";
        }
    }
}

std::vector<LayoutProblem> WindowGallery::Problems() {
    LayoutCheckOptions options;
    options.metrics = font_->Metrics();
    options.artExists = [this](std::string_view id) { return art_.Has(id); };
    options.skip.push_back(&game.Scene().Town().Signs().Root());  // they follow the camera, not a layout
    // The developer's tools (time scale, frame rate) are no part of the player's screens.
    options.skip.push_back(&game.Scene().Speed().Root());
    if (const Node* fps = game.app.SceneCanvas().FindChild("FrameRate")) options.skip.push_back(fps);
    std::vector<LayoutProblem> problems = CheckLayout(game.app.SceneCanvas(), options);
    // The persistent canvas is checked with the same options, and its problems are added to the
    // scene's in one list.
    for (LayoutProblem& p : CheckLayout(game.app.PersistentCanvas(), options))
        problems.push_back(std::move(p));
    return problems;
}

// Errors in the log fail the state too, while warnings do not. Clearing the log afterwards keeps
// one state's errors from being blamed on the next.
void WindowGallery::ExpectClean(const std::string& state) {
    const std::vector<LayoutProblem> problems = Problems();
    EXPECT_TRUE(problems.empty()) << state << ":\n" << DescribeProblems(problems);
    for (const log::Line& line : log_.Lines())
        EXPECT_NE(line.level, log::Level::Error) << state << ": the log says " << line.text;
    log_.Clear();
}

}  // namespace qm::testing
