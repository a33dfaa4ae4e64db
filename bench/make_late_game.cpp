// Writes the late-game save that the whole-game benchmark and tests load: every factory built,
// every tap bought, each factory's upgrades well along, the whole fleet bought, then a few
// minutes played so storages, trucks and counters are mid-flow. Everything goes through the
// player's own actions and the game's managers, so the files are exactly what the game writes.
//
//     make_late_game OUT_DIR [--seed 7]
//
// The save is stamped kLateGameSavedAt (tests/fixtures/late_game.h): the run's clock starts
// the played minutes before it.
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <string>

#include "catalogue/upgrade_catalogue.h"
#include "core/core_values_manager.h"
#include "fixtures/late_game.h"
#include "game/command_line.h"
#include "game/game_scene.h"
#include "game/player_actions.h"
#include "platform/app/app.h"
#include "platform/content/content_folder.h"
#include "platform/datetime.h"
#include "platform/log.h"
#include "platform/random.h"
#include "platform/store/file_store.h"
#include "platform/store/preference_store.h"

namespace qm {
namespace {

constexpr int kPlayedSeconds = 5 * 60;
constexpr int kFramesPerSecond = 60;

// Levels of each factory's upgrades: well along, not at the end, so prices stay plain numbers.
int FactoryUpgradeLevel(std::string_view id) {
    if (id == kRecipeUpgrade) return 30;
    if (id == kProductionTimeUpgrade) return 20;
    return 10;  // storage: its last level
}

class Builder {
public:
    Builder(App& app, GameScene& scene, ManualClock& clock) : app_(app), scene_(scene), clock_(clock) {}

    bool Run() {
        CoreValuesManager& hub = scene_.Hub();
        GameManager& game = scene_.Game();
        game.TakeCoins(1e15);
        game.TakeCrystals(1'000'000);
        Step(30);
        while (hub.coreDataValues.generalLvl < hub.gameProperties.maxGeneralLevel) {
            game.UpLevel();
            CollectLevelPrizes();
        }
        for (std::size_t i = 0; i < hub.factoryEntities.size(); ++i) {
            if (!BuildAndEquip(i)) return false;
        }
        for (UpgradeEntity& u : hub.transportEntity.upgradeEntities) {
            while (scene_.Actions().Do(actions::BuyFleetUpgrade{u.upgradeId}).Done()) {
            }
        }
        // A late-game wallet: a few hours of this income, not the builder's fortune.
        auto& core = hub.coreDataValues;
        core.coinsCount = 5e11;
        core.crystalsCount = 250;
        game.TakeCoins(0.0);  // refreshes the counters
        for (int s = 0; s < kPlayedSeconds; ++s)
            Step(kFramesPerSecond);
        return true;
    }

private:
    void Step(int frames) {
        for (int f = 0; f < frames; ++f) {
            app_.StepFrame();
            // The wall clock keeps whole seconds.
            if (++frames_ % kFramesPerSecond == 0) clock_.Advance(1);
        }
    }

    void CollectLevelPrizes() {
        auto& core = scene_.Hub().coreDataValues;
        while (!core.levelUpReward.empty()) {
            core.rewardedLvl = core.levelUpReward.front();
            core.levelUpReward.erase(core.levelUpReward.begin());
        }
    }

    // Built, every tap bought and the upgrades bought, each through the player's actions.
    bool BuildAndEquip(std::size_t index) {
        CoreValuesManager& hub = scene_.Hub();
        FactoryEntity& factory = hub.factoryEntities[index];
        PlayerActions& actions = scene_.Actions();
        if (!factory.isBought) {
            actions.Do(actions::StartBuilding{factory.id});
            actions.Do(actions::SkipBuilding{factory.id});
            Step(2);
        }
        if (!factory.isBought) {
            std::fprintf(stderr, "%s was not built\n", factory.id.c_str());
            return false;
        }
        for (std::size_t t = 0; t < factory.tapEntities.size(); ++t) {
            if (!factory.tapEntities[t].isBought)
                actions.Do(actions::BuyTap{factory.id, static_cast<int>(t)});
        }
        for (UpgradeEntity& u : factory.upgradeEntities) {
            while (u.upgradeLevel < FactoryUpgradeLevel(u.upgradeId) &&
                   actions.Do(actions::BuyFactoryUpgrade{factory.id, u.upgradeId}).Done()) {
            }
        }
        Step(2);
        return true;
    }

    App& app_;
    GameScene& scene_;
    ManualClock& clock_;
    long frames_ = 0;
};

int Run(const std::string& folder, std::uint64_t seed) {
    log::SetConsoleLevel(log::Level::Warning);
    // Stale files of an older run would be read as the save to continue.
    DiskFileStore files(folder);
    for (const char* name : testing::kLateGameFiles)
        files.Delete(name);
    files.Delete("prefs.json");
    PreferenceStore prefs{files};
    ManualClock clock{testing::kLateGameSavedAt.AddSeconds(-kPlayedSeconds - 60.0)};
    Random random{seed};
    App app;  // headless
    CommandLine options;
    options.skipTutorial = true;
    app.Persistents().Emplace<CommandLine>(options);
    app.RegisterScene(GameScene::kName, [&](App& a) {
        return std::make_unique<GameScene>(a, clock, files, prefs, random, FindContentFolder());
    });
    if (!app.LoadScene(GameScene::kName)) return 2;
    auto& scene = static_cast<GameScene&>(*app.ActiveScene());
    if (!scene.IsStarted()) return 3;
    Builder builder(app, scene, clock);
    if (!builder.Run()) return 4;
    clock.Set(testing::kLateGameSavedAt);
    app.RequestQuit();  // saves everything, as quitting the game does
    // The last good copies each save keeps beside its files are no part of the fixture.
    for (const char* name : testing::kLateGameFiles)
        files.Delete(std::string(name) + ".prev");
    std::printf("late-game save written to %s\n", folder.c_str());
    return 0;
}

}  // namespace
}  // namespace qm

int main(int argc, char** argv) {
    if (argc < 2) {
        std::fprintf(stderr, "usage: make_late_game OUT_DIR [--seed N]\n");
        return 1;
    }
    std::uint64_t seed = 7;
    for (int i = 2; i + 1 < argc; i += 2) {
        if (std::strcmp(argv[i], "--seed") == 0) seed = std::strtoull(argv[i + 1], nullptr, 10);
    }
    return qm::Run(argv[1], seed);
}
