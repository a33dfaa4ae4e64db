// The shipped numbers give the pace written in docs/balance-production.md. A plain player
// builds the next site as soon as it is affordable, gives each new factory's drink the
// ingredients it may hold, and otherwise buys the tap or upgrade level that pays for itself
// soonest, as long as it does so within ten minutes (else saves). With trucks keeping the
// storage clear, that player starts the second factory within ten minutes and the third after
// roughly an hour or two.
#include <gtest/gtest.h>

#include <cstdio>
#include <functional>
#include <limits>

#include "production_world.h"

namespace qm::testing {
namespace {

class Player {
public:
    explicit Player(ProductionWorld& world) : world_(world) {}

    static constexpr double kPaybackLimit = 600;

    double Income(const FactoryEntity& f) const {
        int taps = 0;
        for (const TapEntity& tap : f.tapEntities)
            taps += tap.isBought;
        const double box = 2 * f.drinkEntity.drinkPrice * f.drinkPriceCoef + 0.5;
        return taps * box / 4 / (f.fillingTime + 2 * world_.hub.gameProperties.switchingBottleTime);
    }

    void DesignDrink(int i) {
        FactoryEntity& f = world_.Factory(i);
        f.drinkEntity.ingredientsId.clear();
        for (const IngredientSO& ingredient : world_.hub.drinkElements.allIngredients) {
            if (ingredient.isAvailable &&
                static_cast<int>(f.drinkEntity.ingredientsId.size()) < std::min(i + 1, 3)) {
                f.drinkEntity.ingredientsId.push_back(ingredient.id);
            }
        }
        world_.drinks.CalculateDrinkPrice(f);
    }

    void Act(double now) {
        auto& hub = world_.hub;
        int next = -1;
        bool building = false;
        for (int i = 0; i < 8; ++i) {
            building = building || world_.Factory(i).isBuilding;
            if (next < 0 && !world_.Factory(i).isBought && !world_.Factory(i).isBuilding) next = i;
            if (world_.Factory(i).isBought && !designed_[i]) {
                designed_[i] = true;
                DesignDrink(i);
            }
        }
        // Asked first, so the log holds what was done, not a refusal every second.
        const actions::StartBuilding build{next >= 0 ? world_.Site(next).mId : std::string()};
        if (next >= 0 && !building && !world_.factories.Check(build)) {
            Perform(world_.factories, build);
            started[next] = now;
            return;
        }
        for (;;) {
            double bestPayback = kPaybackLimit, bestPrice = 0;
            std::function<void()> buy;
            for (int i = 0; i < 8; ++i) {
                FactoryEntity& f = world_.Factory(i);
                if (!f.isBought) continue;
                const double income = Income(f);
                for (std::size_t t = 0; t < f.tapEntities.size(); ++t) {
                    TapEntity& tap = f.tapEntities[t];
                    if (tap.isBought) continue;
                    FactoryEntity copy = f;
                    copy.tapEntities[t].isBought = true;
                    const double payback = tap.buyPrice / (Income(copy) - income);
                    if (payback < bestPayback) {
                        bestPayback = payback;
                        bestPrice = tap.buyPrice;
                        buy = [&, i, t] {
                            Perform(world_.factories,
                                    actions::BuyTap{world_.Site(i).mId, static_cast<int>(t)});
                            RecomputePrices();
                        };
                    }
                    break;
                }
                for (std::size_t u = 0; u < f.upgradeEntities.size(); ++u) {
                    UpgradeEntity& up = f.upgradeEntities[u];
                    const actions::BuyFactoryUpgrade action{f.id, up.upgradeId};
                    if (up.upgradeId == kMaxLotCountUpgrade || world_.upgrades.Check(action)) continue;
                    FactoryEntity copy = f;
                    copy.upgradeEntities[u].upgradeLevel += 1;
                    world_.upgrades.CalculateFactoryUpgrade(copy.upgradeEntities[u], copy);
                    const double payback = up.upgradeCost / (Income(copy) - income);
                    if (payback < bestPayback) {
                        bestPayback = payback;
                        bestPrice = up.upgradeCost;
                        buy = [&, action] { Perform(world_.upgrades, action); };
                    }
                }
            }
            if (!buy || bestPrice > hub.coreDataValues.coinsCount) return;
            buy();
        }
    }

    // Not a player's action: the game recomputes tap and upgrade prices only when an upgrade
    // level is computed, so a tap bought leaves the others at the prices of fewer taps. This
    // player reads the prices as they would be with its taps counted, which is the pace the
    // balance was tuned to.
    void RecomputePrices() { world_.upgrades.PrepareUpgrades(); }

    std::array<double, 8> started{};

private:
    ProductionWorld& world_;
    std::array<bool, 8> designed_{};
};

TEST(Pace, SecondFactoryWithinTenMinutesThirdAfterAboutAnHourOrTwo) {
    ProductionWorld world;
    FactoryEntity& first = world.Factory(0);
    first.isBought = false;
    first.tapEntities[0].isBought = false;  // the first factory starts without a tap
    first.isBuilding = true;                // free, two minutes
    first.timerForBuildLeft = first.timerForBuildTotal = 120;
    world.Prepare();
    Player player(world);
    world.Run(120.5, 0.1f);
    ASSERT_TRUE(first.isBought);
    EXPECT_EQ(first.tapEntities[0].buyPrice, 0) << "the first tap is free";
    ASSERT_TRUE(Perform(world.factories, actions::BuyTap{"factory_1", 0}));
    player.RecomputePrices();

    double t = 120;
    while (t < 3 * 3600 && player.started[2] == 0) {
        world.Run(1, 0.1f);
        t += 1;
        for (FactoryEntity& f : world.hub.factoryEntities)
            f.curLotCount = 0;  // trucks keep up
        player.Act(t);
    }
    std::printf("second factory started at %.1f min, third at %.1f min\n", player.started[1] / 60,
                player.started[2] / 60);
    ASSERT_GT(player.started[1], 0);
    EXPECT_LE(player.started[1], 10 * 60);
    ASSERT_GT(player.started[2], 0) << "not within three hours";
    EXPECT_GE(player.started[2], 45 * 60) << "the third factory is a goal, not a step";
    EXPECT_LE(player.started[2], 2 * 3600);
}

}  // namespace
}  // namespace qm::testing
