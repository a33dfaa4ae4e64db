// The pace of play, measured: a fresh game (tutorial skipped) played headless by a simple
// scripted player, stepped as fast as the machine allows. The player changes the game only
// through the player's actions (GameScene::Actions), as the windows do. The player watches no ads and
// skips no wait; once a second of play it takes a waiting level's prize and a due daily bonus,
// builds the next factory when it can afford it
// (and its level allows), and otherwise buys the cheapest thing it can afford - a tap, a
// factory upgrade or a fleet upgrade - as long as it can. Trucks empty the storages as in
// the game (the first truck is free).
//
//     sim_pace [--minutes 60] [--seed 7] [--save-for-factory MINUTES] [--no-quests]
//
// With --save-for-factory the player stops buying once the next factory is unlocked and costs
// no more than that many minutes of its income, and saves for it instead.
//
// Prints when factories 2 and 3 were started and built, the money earned per minute at the
// end of each ten minutes, and what the fleet and the factories looked like then.
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <functional>
#include <limits>
#include <memory>
#include <string>
#include <vector>

#include "catalogue/upgrade_catalogue.h"
#include "core/core_values_manager.h"
#include "game/command_line.h"
#include "game/game_scene.h"
#include "platform/app/app.h"
#include "platform/content/content_folder.h"
#include "platform/datetime.h"
#include "platform/log.h"
#include "platform/random.h"
#include "platform/store/memory_file_store.h"
#include "platform/store/preference_store.h"
#include "progression/level_up_manager.h"
#include "quests/mission_controller.h"
#include "quests/quests_manager.h"

namespace qm {
namespace {

class Player {
public:
    explicit Player(GameScene& scene) : scene_(scene), hub_(scene.Hub()) {}

    // One decision moment: build if possible, else buy the cheapest affordable thing, again
    // and again while money lasts.
    void Act(double now) {
        TakeLevelPrize();
        ClaimDailyBonus();
        if (playQuests) {
            TakeQuests();
            ClaimMissions();
        }
        if (TryBuild(now)) return;
        if (saveForFactoryMinutes > 0 && NextFactoryWithinReach()) return;
        for (int purchases = 0; purchases < 50; ++purchases) {
            if (!BuyCheapest()) return;
        }
    }

    // Variant: once the next factory costs at most this many minutes of income, buy nothing
    // until it is built (0: never save).
    double saveForFactoryMinutes = 0;
    double incomePerSecond = 0;  // what the boxes paid over the last minute, per second

    bool playQuests = true;  // --no-quests: leaves the board and the missions alone
    double questMoney = 0, missionMoney = 0;
    int questsPaid = 0, questsMissed = 0, missionsClaimed = 0;

    double started[8] = {};
    double built[8] = {};
    int purchases = 0;
    int dailyClaims = 0;

    void NoteBuilt(double now) {
        for (int i = 0; i < 8; ++i) {
            if (built[i] == 0 && hub_.factoryEntities[i].isBought) built[i] = now;
        }
    }

private:
    PlayerActions& Actions() { return scene_.Actions(); }
    FactoriesManager& Factories() { return scene_.Production().Factories(); }

    // A waiting level's prize, taken as a player would, one step per decision moment: open the
    // window, turn the first card once they are dealt, take it (closing completes the level).
    void TakeLevelPrize() {
        const LevelUpManager& levelUp = *scene_.Progression().LevelUp();
        switch (levelUp.CurrentPhase()) {
            case LevelUpManager::Phase::Closed:
                if (!Actions().Check(actions::OpenLevelUp{})) Actions().Do(actions::OpenLevelUp{});
                break;
            case LevelUpManager::Phase::Choosing:
                Actions().Do(actions::TurnPrizeCard{0});
                break;
            case LevelUpManager::Phase::Turned:
                Actions().Do(actions::TakeLevelPrizes{});
                break;
            default:
                break;  // the congratulation or a card turning: wait
        }
    }

    // The quest board, as a player who cannot catch money cars or change recipes: an any-drink
    // quest is accepted, or a drink quest whose factory's recipe already holds its
    // ingredients; other quests are denied; completed ones paid, overdue ones dismissed.
    void TakeQuests() {
        QuestsManager& quests = *scene_.Quests().Quests();
        for (int i = 0; i < quests.QuestCount(); ++i) {
            const QuestEntity& q = *quests.QuestAt(i);
            const double reward = q.reward;
            if (q.isCompleted) {
                if (Actions().Do(actions::TakeQuestReward{i})) {
                    questMoney += reward;
                    ++questsPaid;
                }
                return;
            }
            if (q.isOverdue) {
                if (Actions().Do(actions::RemoveQuest{i})) ++questsMissed;
                return;
            }
        }
        if (quests.IsAnyActiveQuest()) return;
        const auto& creation = hub_.questsHolderEntity.currCreationQuests;
        for (int i = 0; i < quests.QuestCount(); ++i) {
            const QuestEntity& q = *quests.QuestAt(i);
            bool wanted = q.questTypeEnum == QuestTypeEnum::allDrinkProducing;
            if (q.questTypeEnum == QuestTypeEnum::drinkIngredientsProducing) {
                const auto& c = creation[static_cast<std::size_t>(i) - hub_.questsHolderEntity.currQuests.size()];
                for (const FactoryEntity& f : hub_.factoryEntities) {
                    if (f.isBought && f.drinkEntity.drinkTypeId == c.drinkTypeId)
                        wanted = quests.IsAllIngredientHere(f.id, c.ingredientsIds);
                }
            }
            if (wanted) {
                Actions().Do(actions::AcceptQuest{i});
            } else {
                Actions().Do(actions::RemoveQuest{i});
            }
            return;
        }
    }

    void ClaimMissions() {
        MissionController& missions = *scene_.Quests().Missions();
        for (int slot = 0; slot < missions.MissionSlotCount(); ++slot) {
            if (!missions.IsClaimable(slot)) continue;
            const int reward = missions.SlotMission(slot)->rewardedMoneyCount;
            if (Actions().Do(actions::ClaimMission{slot})) {
                missionMoney += reward;
                ++missionsClaimed;
            }
        }
    }

    // The daily bonus, claimed whenever a day is due.
    void ClaimDailyBonus() {
        if (Actions().Check(actions::ClaimDailyBonus{})) return;
        if (Actions().Do(actions::ClaimDailyBonus{})) ++dailyClaims;
    }

    // The next factory is unlocked and costs at most saveForFactoryMinutes of the income.
    bool NextFactoryWithinReach() {
        for (std::size_t i = 0; i < hub_.factoryEntities.size(); ++i) {
            const FactoryEntity& f = hub_.factoryEntities[i];
            if (f.isBought) continue;
            if (!f.isAvailable || f.isBuilding) return false;
            return Factories().localFactories[i].buildCost <= incomePerSecond * 60 * saveForFactoryMinutes;
        }
        return false;
    }

    bool TryBuild(double now) {
        for (std::size_t i = 0; i < hub_.factoryEntities.size(); ++i) {
            const FactoryEntity& f = hub_.factoryEntities[i];
            if (f.isBuilding) return false;  // one construction at a time
            if (f.isBought) continue;
            // The next site: built when the game allows it now (unlocked and affordable).
            const actions::StartBuilding build{f.id};
            if (Actions().Check(build) || !Actions().Do(build)) return false;
            started[i] = now;
            return true;
        }
        return false;
    }

    // The cheapest affordable tap, factory upgrade or fleet upgrade, bought; false if none.
    bool BuyCheapest() {
        double best = std::numeric_limits<double>::infinity();
        std::function<bool()> buy;
        for (const FactoryEntity& f : hub_.factoryEntities) {
            if (!f.isBought) continue;
            for (std::size_t t = 0; t < f.tapEntities.size(); ++t) {
                const TapEntity& tap = f.tapEntities[t];
                const actions::BuyTap action{f.id, static_cast<int>(t)};
                if (tap.buyPrice >= best || Actions().Check(action)) continue;
                best = tap.buyPrice;
                buy = [this, action] { return Actions().Do(action).Done(); };
                break;  // the first tap it can buy
            }
            for (const UpgradeEntity& u : f.upgradeEntities) {
                const actions::BuyFactoryUpgrade action{f.id, u.upgradeId};
                if (u.upgradeCost >= best || Actions().Check(action)) continue;
                best = u.upgradeCost;
                buy = [this, action] { return Actions().Do(action).Done(); };
            }
        }
        for (const UpgradeEntity& u : hub_.transportEntity.upgradeEntities) {
            const actions::BuyFleetUpgrade action{u.upgradeId};
            if (u.upgradeCost >= best || Actions().Check(action)) continue;
            best = u.upgradeCost;
            buy = [this, action] { return Actions().Do(action).Done(); };
        }
        if (!buy || !buy()) return false;
        ++purchases;
        return true;
    }

    GameScene& scene_;
    CoreValuesManager& hub_;
};

std::string Clock(double seconds) {
    if (seconds <= 0) return "not yet";
    const int s = static_cast<int>(seconds);
    return std::to_string(s / 60) + " min " + std::to_string(s % 60) + " s";
}

int Run(int minutes, std::uint64_t seed, double saveForFactoryMinutes, bool playQuests) {
    log::SetConsoleLevel(log::Level::Error);
    ManualClock clock{DateTime{1'800'000'000, 0}};
    MemoryFileStore files;
    PreferenceStore prefs{files};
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
    CoreValuesManager& hub = scene.Hub();
    Player player(scene);
    player.saveForFactoryMinutes = saveForFactoryMinutes;
    player.playQuests = playQuests;

    constexpr int kFramesPerSecond = 60;
    double coinsAfterPlayer = hub.coreDataValues.coinsCount;
    double earnedThisMinute = 0;
    double lastMinute[60] = {};
    long stalledFactorySeconds = 0, boughtFactorySeconds = 0;
    std::printf("minute  money/min  level  factories  taps  fleet  capacity  speed-lvl  stalled\n");
    for (int second = 1; second <= minutes * 60; ++second) {
        for (int f = 0; f < kFramesPerSecond; ++f) {
            app.StepFrame();
            clock.Advance(1.0 / kFramesPerSecond);
        }
        const double earned = std::max(0.0, hub.coreDataValues.coinsCount - coinsAfterPlayer);
        earnedThisMinute += earned;
        lastMinute[second % 60] = earned;
        player.incomePerSecond = 0;
        for (double e : lastMinute)
            player.incomePerSecond += e / 60;
        player.NoteBuilt(second);
        player.Act(second);
        coinsAfterPlayer = hub.coreDataValues.coinsCount;
        int taps = 0, bought = 0;
        for (const FactoryEntity& factory : hub.factoryEntities) {
            if (!factory.isBought) continue;
            ++bought;
            ++boughtFactorySeconds;
            stalledFactorySeconds += factory.isOverstoraged ? 1 : 0;
            for (const TapEntity& tap : factory.tapEntities)
                taps += tap.isBought ? 1 : 0;
        }
        if (second % 60 == 0) {
            const int minute = second / 60;
            if (minute % 10 == 0 || minute == minutes) {
                const TransportEntity& fleet = hub.transportEntity;
                int speedLevel = 0;
                for (const UpgradeEntity& u : fleet.upgradeEntities)
                    speedLevel = u.upgradeId == kTrucksSpeedUpgrade ? u.upgradeLevel : speedLevel;
                std::printf(
                    "%6d  %9.0f  %5d  %9d  %4d  %5d  %8d  %9d  %6.1f%%\n", minute, earnedThisMinute,
                    hub.coreDataValues.generalLvl, bought, taps, fleet.trucksCount, fleet.trucksCapacity,
                    speedLevel,
                    boughtFactorySeconds ? 100.0 * stalledFactorySeconds / boughtFactorySeconds : 0.0);
            }
            earnedThisMinute = 0;
        }
    }
    std::printf("\nfactory 2: started %s, built %s\n", Clock(player.started[1]).c_str(),
                Clock(player.built[1]).c_str());
    std::printf("factory 3: started %s, built %s\n", Clock(player.started[2]).c_str(),
                Clock(player.built[2]).c_str());
    std::printf("purchases: %d, daily bonuses: %d, level %d, money %.0f\n", player.purchases,
                player.dailyClaims, hub.coreDataValues.generalLvl, hub.coreDataValues.coinsCount);
    for (int slot = 0; slot < scene.Quests().Missions()->MissionSlotCount(); ++slot) {
        if (const Mission* m = scene.Quests().Missions()->SlotMission(slot))
            std::printf("slot %d: %s %d/%d\n", slot, std::string(MissionTypeName(m->missionType)).c_str(),
                        m->currentValue, m->targetValue);
    }
    std::printf("quests: %d paid (%.0f), %d run out; missions: %d claimed (%.0f)\n", player.questsPaid,
                player.questMoney, player.questsMissed, player.missionsClaimed, player.missionMoney);
    // Where the money went: each upgrade's level and the price of its next level at the end.
    auto levels = [](const char* owner, const std::vector<UpgradeEntity>& upgrades) {
        std::printf("%s:", owner);
        for (const UpgradeEntity& u : upgrades)
            std::printf("  %s %d (next %.0f)", u.upgradeId.c_str(), u.upgradeLevel, u.upgradeCost);
        std::printf("\n");
    };
    for (const FactoryEntity& factory : hub.factoryEntities) {
        if (factory.isBought) levels(factory.id.c_str(), factory.upgradeEntities);
    }
    levels("fleet", hub.transportEntity.upgradeEntities);
    return 0;
}

}  // namespace
}  // namespace qm

int main(int argc, char** argv) {
    int minutes = 60;
    std::uint64_t seed = 7;
    double saveMinutes = 0;
    bool quests = true;
    for (int i = 1; i < argc; ++i) {
        const bool value = i + 1 < argc;
        if (std::strcmp(argv[i], "--no-quests") == 0) quests = false;
        if (value && std::strcmp(argv[i], "--minutes") == 0) minutes = std::atoi(argv[++i]);
        if (value && std::strcmp(argv[i], "--seed") == 0) seed = std::strtoull(argv[++i], nullptr, 10);
        if (value && std::strcmp(argv[i], "--save-for-factory") == 0) saveMinutes = std::atof(argv[++i]);
    }
    return qm::Run(minutes, seed, saveMinutes, quests);
}
