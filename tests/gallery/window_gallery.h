#pragma once
// The window gallery: the whole game headless with every window and screen opened in each of
// its states, filled with the values of a late game, and checked the way a player would look
// at it. Every new window adds its states here and passes the same check.
//
// The check (CheckLayout over both canvases): every picture a visible widget names exists in
// content/art/, every text stays inside its box as the game's font measures it, no two visible
// widgets overlap unless designed to, and nothing was logged as an error.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "e2e/playable_game.h"
#include "platform/content/art_catalogue.h"
#include "platform/content/content_folder.h"
#include "platform/log.h"
#include "platform/scene/layout_check.h"
#include "platform/sdl/sdl_session.h"
#include "platform/sdl/sdl_text_cache.h"

namespace qm::testing {

// The values a player who has played for months sees: they make every text its longest.
struct LateGameValues {
    double money = 1.234e15;
    int level = 40;
    int crystals = 98765;
    int trucks = 999;
};

class WindowGallery {
public:
    // A player who has seen every hint, or (newPlayer) one who is led by them.
    explicit WindowGallery(bool newPlayer = false, std::unique_ptr<FrontEnd> frontEnd = nullptr);

private:
    log::Capture log_;  // first: the scene's start is checked too

public:
    PlayableGame game;

    // Every factory but the last two built with all taps and deep upgrades, the one before
    // last under construction and the last ready to build; the fleet at its largest.
    void LateGame(const LateGameValues& values = {});
    // Opens the factory window on a site (its state follows the site's record).
    void OpenFactory(int index);
    void OpenLogistics();
    void CloseWindows();
    // Shows a hint again as a player meets it for the first time.
    void ShowHintAgain(TutorsType type, const std::vector<Node*>& lifted = {});

    // The shown hint's bubble and arrow leave every text of the lifted elements, the window's
    // title and the town's signs readable (the last two lie under the hint's dimming, where
    // the overlap check lets them be).
    void ExpectHintClear(const std::string& state);

    // Everything on screen now, checked; failures name `state` and each node's path.
    void ExpectClean(const std::string& state);
    std::vector<LayoutProblem> Problems();

private:
    std::unique_ptr<sdl::Session> session_;
    std::unique_ptr<sdl::TextCache> font_;
    ArtCatalogue art_;
};

}  // namespace qm::testing
