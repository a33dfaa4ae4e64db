// The welcome-back screen: the cap, doubling, the time bar, offline buttons, and paying.
#include "persistence/welcome_screen_manager.h"

#include <gtest/gtest.h>

#include "core/formatting.h"
#include "persistence/persistence_world.h"
#include "platform/scene/button.h"
#include "platform/scene/image.h"
#include "platform/scene/label.h"
#include "platform/scene/node.h"

namespace qm {
namespace {

// Each test gets its own world, and the manager under test belongs to that world. The fixture
// swaps the manager's outside links for lambdas that record what was asked, so a test decides when
// the coins land and whether the device is online.
class WelcomeScreen : public ::testing::Test {
protected:
    // files is declared ahead of world because members are built in that order and the world is
    // handed the store here.
    WelcomeScreen() : world(files) {
        world.Start();
        // The balance is cleared after Start, so Coins() afterwards shows just what the welcome
        // screen paid.
        world.hub.coreDataValues.coinsCount = 0;
        world.hub.coreDataValues.totalCoins = 0;
        welcome.BuildWindow(root);
        welcome.links.isOnline = [this] { return online; };
        welcome.links.playCoinFlight = [this](int coins, std::function<void()> landed) {
            flightCoins = coins;
            // The landing callback is kept instead of run, so a test can look at the state in
            // mid-flight and call it more than once.
            land = std::move(landed);
        };
        welcome.links.showRewardedAd = [this](std::string_view ad) { askedAd = std::string(ad); };
    }
    std::string Text(Node* node) { return node->GetLabel()->Text(); }
    double Coins() const { return world.hub.coreDataValues.coinsCount; }

    testing::FaultFileStore files;
    testing::World world;
    WelcomeScreenManager& welcome = world.welcome;
    Node root{"Canvas"};
    bool online = true;
    int flightCoins = 0;
    std::function<void()> land;
    std::string askedAd;
};

TEST_F(WelcomeScreen, AbsenceShorterThanTheCapPaysTheAmountDoubledAfterTheAd) {
    welcome.SetupWelcome(1000, 3600);
    EXPECT_TRUE(welcome.isOpen);
    EXPECT_TRUE(welcome.welcomeUI->IsActiveSelf());
    EXPECT_EQ(welcome.RevenueGot(), 1000);
    welcome.doubleMoneyBtn->Get<Button>()->Click();
    EXPECT_EQ(askedAd, kDoubleMoneyWelcomeAd);
    // The click merely asks for the ad by name, and the recording link reports nothing back, so
    // the test plays the ad's part and calls this itself.
    welcome.GetDoubleMoney();  // the ad was watched to the end
    EXPECT_EQ(welcome.RevenueGot(), 2000);
    EXPECT_FALSE(welcome.doubleMoneyBtn->IsActiveSelf());

    welcome.closeBtn->Get<Button>()->Click();
    EXPECT_FALSE(welcome.isOpen);
    EXPECT_FALSE(welcome.welcomeUI->IsActiveSelf());
    // The number of flying coins is for show: 12 to 16 of them stand for the whole 2000.
    EXPECT_GE(flightCoins, 12);
    EXPECT_LE(flightCoins, 16);
    EXPECT_EQ(Coins(), 0);  // paid when the coins land
    land();
    EXPECT_EQ(Coins(), 2000);
    land();  // a second landing call pays nothing more
    EXPECT_EQ(Coins(), 2000);
}

TEST_F(WelcomeScreen, AbsenceOfTwiceTheCapPaysHalfInWholeCoins) {
    // A cap of 36000 s against 72000 s away pays one half: 1001 becomes 500.5, and the fraction is
    // dropped to give 500.
    world.hub.gameProperties.maxSecExit = 36000;
    welcome.SetupWelcome(1001, 72000);
    EXPECT_EQ(welcome.RevenueGot(), 500);
    EXPECT_EQ(welcome.TimeFill(), 1);
}

TEST_F(WelcomeScreen, TimeBarFillsOverTenHours) {
    // The cap is twenty hours here, yet 18000 s fills half the bar, so the bar is measured against
    // 36000 s and not against the cap. 50000 s would be about 1.39 and is held at 1.
    world.hub.gameProperties.maxSecExit = 72000;
    welcome.SetupWelcome(100, 18000);
    EXPECT_FLOAT_EQ(welcome.TimeFill(), 0.5f);
    EXPECT_FLOAT_EQ(welcome.timeFillImage->GetImage()->FillAmount(), 0.5f);
    welcome.SetupWelcome(100, 50000);
    EXPECT_FLOAT_EQ(welcome.timeFillImage->GetImage()->FillAmount(), 1);
}

TEST_F(WelcomeScreen, OfflineHidesTheDoubleButtons) {
    online = false;
    welcome.SetupWelcome(100, 60);
    EXPECT_FALSE(welcome.doubleMoneyBtn->IsActiveSelf());
    EXPECT_FALSE(welcome.doubleLabBtn->IsActiveSelf());
    online = true;
    // The online state is read again on each setup, so buttons hidden by the call before must be
    // switched back on.
    welcome.SetupWelcome(100, 60);
    EXPECT_TRUE(welcome.doubleMoneyBtn->IsActiveSelf());
}

TEST_F(WelcomeScreen, MoneyAdDoublesTheShownAmountAndItsPreview) {
    welcome.SetupWelcome(100, 60);
    EXPECT_EQ(Text(welcome.revenueText), RevenueFormatterShort(100));
    EXPECT_EQ(Text(welcome.revenueTextX2), RevenueFormatterShort(200));
    EXPECT_EQ(Text(welcome.labPointsText), "0.0 points");
    welcome.GetDoubleMoney();
    EXPECT_EQ(Text(welcome.revenueText), RevenueFormatterShort(200));
    // The preview stays at twice the current amount: 100 and 200 before the ad, 200 and 400 after
    // it.
    EXPECT_EQ(Text(welcome.revenueTextX2), RevenueFormatterShort(400));
    welcome.GetDoubleLab();
    // Doubling zero points leaves the text as it was, so the hidden button is what shows that the
    // call took effect.
    EXPECT_EQ(Text(welcome.labPointsText), "0.0 points");
    EXPECT_FALSE(welcome.doubleLabBtn->IsActiveSelf());
}

TEST_F(WelcomeScreen, PausingDuringTheCoinFlightPaysBeforeTheSave) {
    welcome.SetupWelcome(750, 600);
    welcome.CloseWelcome();
    // The fixture holds the landing callback, so the payment is still outstanding when the pause
    // arrives.
    ASSERT_TRUE(welcome.IsPaying());
    world.data.OnApplicationPause(true);
    EXPECT_EQ(Coins(), 750);
    // The saved file is read back because the order matters: saving before paying would leave 750
    // in memory but the old balance on disk.
    EXPECT_EQ(testing::ReadSaved<CoreDataValuesEntity>(files, save_files::kCoreValues).coinsCount, 750);
    land();  // the flight ends after the app is back: nothing is paid twice
    EXPECT_EQ(Coins(), 750);
}

TEST_F(WelcomeScreen, BackKeyAndButtonClosingTogetherPayOnce) {
    std::function<void()> back;
    // The binding is set before SetupWelcome so that back holds a handler by the time it is
    // called; calling an empty std::function throws.
    welcome.links.bindBackKey = [&](std::function<void()> onBack) { back = std::move(onBack); };
    welcome.links.playCoinFlight = {};  // lands at once
    welcome.SetupWelcome(300, 600);
    back();
    // back() has already closed the screen and paid, so this second close must add nothing; paying
    // again would give 600.
    welcome.CloseWelcome();
    EXPECT_EQ(Coins(), 300);
}

}  // namespace
}  // namespace qm
