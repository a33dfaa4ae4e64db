// What each factory earned while the game was closed: the welcome-back rows come from the real
// catch-up over saved records, match the income of each factory, and add up exactly to what
// the screen pays, also past the cap and after the double-money video.
#include <gtest/gtest.h>

#include <cmath>

#include "core/formatting.h"
#include "persistence/persistence_world.h"
#include "platform/log.h"
#include "platform/scene/label.h"
#include "platform/scene/node.h"
#include "platform/text/localization.h"

namespace qm {
namespace {

using testing::FaultFileStore;
using testing::World;

// A town of `sites` sites; the first `producing` are bought with every tap and uneven prices
// (late-game ones make the sum's rounding matter), the one after them is still under
// construction with `buildLeft` seconds to go when `buildLeft` > 0.
struct Town {
    int sites = 3;
    int producing = 1;
    double price = 1;
    float buildLeft = 0;
};

std::string SiteId(int i) {
    return "factory_" + std::to_string(i + 1);
}

void AddSites(World& w, int sites) {
    for (int i = static_cast<int>(w.sites.sites.size()); i < sites; ++i) {
        FactorySiteSO site;
        site.mId = SiteId(i);
        site.factoryDrinkType.drinkTypeObjectId = "water";
        w.sites.sites.push_back(site);
    }
}

void Produce(FactoryEntity& f, int i, double price) {
    f.fillingTime = 2 + 0.3f * static_cast<float>(i);
    f.maxDrinksInBox = 4;
    f.drinkEntity.drinkPrice = price * (1 + 0.37 * i);
    f.drinkPriceCoef = 1 + 0.1f * static_cast<float>(i);
    f.drinkPriceBoxCoef = 1;
}

class WelcomePerFactory : public ::testing::Test {
protected:
    // Plays a session that sets the town up and goes to the background, then starts again
    // `away` seconds later.
    std::unique_ptr<World> PlayAndComeBack(const Town& town, float away) { return PlayAndComeBack(files, town, away); }
    std::unique_ptr<World> PlayAndComeBack(FaultFileStore& files, const Town& town, float away) {
        {
            World first(files);
            AddSites(first, town.sites);
            first.Start();
            first.SetTutor(TutorsType::firstFactoryOpen, true);
            for (int i = 0; i < town.producing; ++i) {
                FactoryEntity& f = *first.Factory(SiteId(i));
                f.isBought = true;
                for (auto& tap : f.tapEntities)
                    tap.isBought = true;
                Produce(f, i, town.price);
            }
            if (town.buildLeft > 0) {
                FactoryEntity& f = *first.Factory(SiteId(town.producing));
                f.isBuilding = true;
                f.timerForBuildLeft = town.buildLeft;
                Produce(f, town.producing, town.price);
            }
            first.data.OnApplicationPause(true);
        }
        auto world = std::make_unique<World>(files, testing::StartMoment().AddSeconds(away));
        AddSites(*world, town.sites);
        world->welcome.BuildWindow(root);
        world->Start();
        world->hub.coreDataValues.coinsCount = 0;
        return world;
    }

    FaultFileStore files;
    Node root{"Canvas"};
    log::Capture log;
};

double SumOf(const std::vector<FactoryEarning>& rows) {
    double sum = 0;
    for (const FactoryEarning& row : rows)
        sum += row.amount;
    return sum;
}

TEST_F(WelcomePerFactory, RowsMatchEachFactorysIncomeAndAddUpToWhatIsPaid) {
    struct Case {
        const char* name;
        Town town;
        float away;
        int rows;
        float builtAfter;  // seconds into the absence when the last listed factory was built
    };
    const Case cases[] = {
        {"one factory", {.producing = 1}, 7200, 1, 0},
        {"eight factories at late-game prices", {.sites = 8, .producing = 8, .price = 3.7e12}, 7200, 8, 0},
        {"eight factories away past the cap", {.sites = 8, .producing = 8, .price = 3.7e12}, 3 * 36000, 8, 0},
        {"a construction finished while away", {.producing = 2, .price = 5, .buildLeft = 1000}, 7200, 3, 1000},
        {"a construction still running", {.producing = 1, .buildLeft = 9000}, 7200, 1, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        FaultFileStore store;
        auto world = PlayAndComeBack(store, c.town, c.away);
        WelcomeScreenManager& welcome = world->welcome;
        ASSERT_TRUE(welcome.isOpen);
        const auto& rows = welcome.Rows();
        ASSERT_EQ(rows.size(), static_cast<std::size_t>(c.rows));
        EXPECT_EQ(SumOf(rows), welcome.RevenueGot());

        // Every row is its factory's income for the time it worked, times one common factor and
        // the capped share of the absence.
        const float cap = static_cast<float>(world->hub.gameProperties.maxSecExit);
        const double share = c.away > cap ? static_cast<double>(cap / c.away) : 1.0;
        std::vector<double> factors;
        for (int i = 0; i < c.rows; ++i) {
            const bool built = c.builtAfter > 0 && i == c.rows - 1;
            const double income = OfflineFactoryIncome(*world->Factory(SiteId(i)),
                                                       built ? c.away - c.builtAfter : c.away, 0.5f);
            ASSERT_GT(income, 0);
            factors.push_back(rows[static_cast<std::size_t>(i)].amount / (income * share));
        }
        for (double factor : factors) {
            EXPECT_GE(factor, 0.4 - 1e-9);
            EXPECT_LE(factor, 0.5 + 1e-9);
            EXPECT_NEAR(factor, factors.front(), 1e-9);
        }
        for (const FactoryEarning& row : rows) {
            if (share < 1) {
                EXPECT_EQ(row.amount, std::trunc(row.amount));  // whole coins
            }
        }

        // The rows on the screen, each in the game's number formatting.
        for (std::size_t i = 0; i < WelcomeScreenManager::kFactoryRows; ++i) {
            const auto& widgets = welcome.factoryRows[i];
            ASSERT_EQ(widgets.row->IsActiveSelf(), i < rows.size());
            if (i < rows.size()) {
                EXPECT_EQ(widgets.amount->GetLabel()->Text(), RevenueFormatterShort(rows[i].amount));
            }
        }

        const double single = welcome.RevenueGot();
        welcome.GetDoubleMoney();
        EXPECT_EQ(welcome.RevenueGot(), 2 * single);
        EXPECT_EQ(SumOf(welcome.Rows()), welcome.RevenueGot());
        welcome.CloseWelcome();
        EXPECT_EQ(world->hub.coreDataValues.coinsCount, 2 * single);
    }
}

TEST_F(WelcomePerFactory, FactoriesBeyondTheLastRowShareIt) {
    auto world = PlayAndComeBack({.sites = 10, .producing = 10, .price = 2}, 7200);
    const auto& rows = world->welcome.Rows();
    ASSERT_EQ(rows.size(), WelcomeScreenManager::kFactoryRows);
    double lastThree = 0;
    for (const FactoryEarning& row : rows)
        lastThree = row.amount;
    EXPECT_EQ(rows.back().name, L::Localize("Welcome.OtherFactories"));
    EXPECT_GT(lastThree, rows[rows.size() - 2].amount);  // three factories' worth
    EXPECT_EQ(SumOf(rows), world->welcome.RevenueGot());
}

// Quitting while the screen is still open keeps what it offers; collecting it after a pause pays
// nothing twice, only what the video added since.
TEST_F(WelcomePerFactory, AScreenLeftOpenAtAPauseOrQuitIsPaidOnce) {
    auto world = PlayAndComeBack({.producing = 2}, 7200);
    WelcomeScreenManager& welcome = world->welcome;
    const double offered = welcome.RevenueGot();
    ASSERT_GT(offered, 0);
    world->data.OnApplicationPause(true);
    EXPECT_EQ(world->hub.coreDataValues.coinsCount, offered);
    EXPECT_TRUE(welcome.isOpen);
    world->data.OnApplicationPause(false);
    welcome.GetDoubleMoney();
    welcome.CloseWelcome();
    EXPECT_EQ(world->hub.coreDataValues.coinsCount, 2 * offered);

    world->data.OnApplicationQuit();
    world.reset();
    World next(files, testing::StartMoment().AddSeconds(7200));
    next.Start();
    EXPECT_EQ(next.hub.coreDataValues.coinsCount, 2 * offered);
}

}  // namespace
}  // namespace qm
