// Every window and screen of the game, in each of its states, with late-game values: nothing
// missing, nothing cut off, nothing on top of anything by accident, nothing logged as an error.
#include <gtest/gtest.h>

#include <functional>

#include "gallery/window_gallery.h"
#include "logistics/trucks/transport_ui_manager.h"

namespace qm::testing {
namespace {

struct State {
    const char* name;
    std::function<void(WindowGallery&)> open;
};

const State kStates[] = {
    {"the town", [](WindowGallery& g) { g.LateGame(); }},
    {"welcome back",
     [](WindowGallery& g) {
         g.LateGame();
         g.game.Scene().Welcome().SetupWelcome(1.234e15, 20000);
     }},
    {"welcome back, doubled",
     [](WindowGallery& g) {
         g.LateGame();
         g.game.Scene().Welcome().SetupWelcome(1.234e15, 20000);
         g.game.Scene().Welcome().GetDoubleMoney();
     }},
    {"quit", [](WindowGallery& g) { g.game.Scene().Quit().Show(); }},
    {"rate", [](WindowGallery& g) { g.game.Scene().Rate().Show(); }},
    {"factory, producing",
     [](WindowGallery& g) {
         g.LateGame();
         g.OpenFactory(0);
     }},
    {"factory, a later one producing",
     [](WindowGallery& g) {
         g.LateGame();
         g.OpenFactory(5);
     }},
    {"factory, under construction",
     [](WindowGallery& g) {
         g.LateGame();
         g.OpenFactory(static_cast<int>(g.game.Hub().factoryEntities.size()) - 2);
     }},
    {"factory, ready to build",
     [](WindowGallery& g) {
         g.LateGame();
         g.OpenFactory(static_cast<int>(g.game.Hub().factoryEntities.size()) - 1);
     }},
    {"factory, upgrades at their top",
     [](WindowGallery& g) {
         g.LateGame();
         for (UpgradeEntity& u : g.game.Factory(0).upgradeEntities)
             u.upgradeLevel = 1000;
         g.OpenFactory(0);
     }},
    {"logistics",
     [](WindowGallery& g) {
         g.LateGame();
         g.OpenLogistics();
     }},
    {"logistics, one truck",
     [](WindowGallery& g) {
         g.LateGame({.trucks = 1});
         for (UpgradeEntity& u : g.game.Hub().transportEntity.upgradeEntities)
             u.upgradeLevel = 2;
         g.game.Scene().Production().Upgrades().PrepareUpgrades();
         g.OpenLogistics();
     }},
};

// A new player's hints over the windows and the town: the arrow beside what it points at,
// the bubble clear of it, of the lifted texts and of the window's title.
const State kHintStates[] = {
    {"hint: the first plot", [](WindowGallery&) {}},
    {"hint: the build button", [](WindowGallery& g) { g.game.TapSite("factory_1"); }},
    {"hint: finish the construction",
     [](WindowGallery& g) {
         g.game.TapSite("factory_1");
         g.game.Play("tap " + PlayableGame::PathOf(*g.game.Widgets().buildButton) + "\nwait 0.5\n");
     }},
    {"hint: the first tap",
     [](WindowGallery& g) {
         g.game.TapSite("factory_1");
         g.game.Play("tap " + PlayableGame::PathOf(*g.game.Widgets().buildButton) + "\nwait 0.5\n");
         g.game.Play("tap Tutor/firstFactorySkipBuilding/Hint/Continue\nwait 125\n");
     }},
    {"hint: the logistics building",
     [](WindowGallery& g) {
         g.game.SkipTutorial();
         g.LateGame();
         g.ShowHintAgain(TutorsType::logistic);
     }},
    {"hint: the first truck",
     [](WindowGallery& g) {
         g.game.SkipTutorial();
         g.LateGame({.trucks = 0});
         g.game.Scene().Town().Tutor().ChangeTutorStatus(TutorsType::firstTruck, false);
         g.OpenLogistics();
     }},
    {"hint: the quit dialog over a hint", [](WindowGallery& g) { g.game.Scene().Quit().Show(); }},
};

TEST(WindowGallery, HintsPointBesideWhatTheyLiftAndCoverNeitherItNorTheTitle) {
    for (const State& state : kHintStates) {
        SCOPED_TRACE(state.name);
        WindowGallery gallery(/*newPlayer=*/true);
        state.open(gallery);
        gallery.ExpectClean(state.name);
        gallery.ExpectHintClear(state.name);
    }
}

TEST(WindowGallery, EveryWindowInEveryStateIsDrawnWhole) {
    for (const State& state : kStates) {
        SCOPED_TRACE(state.name);
        WindowGallery gallery;
        state.open(gallery);
        gallery.ExpectClean(state.name);
    }
}

}  // namespace
}  // namespace qm::testing
