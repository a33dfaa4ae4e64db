#pragma once
// Wallet, experience and levels, the income-per-second estimate, the rating prompt's
// bookkeeping and the restoring of the town when a full-screen window closes.
//
// Nothing here saves: the persistence manager writes the records at its save moments.
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/app/link_check.h"
#include "platform/event.h"

namespace qm {

class Clock;
class CoreValuesManager;
class Node;
class RateUI;

// The store page the rate button opens; a setting (content/balance/store.json can change it).
inline constexpr std::string_view kDefaultStorePageUrl =
    "https://play.google.com/store/apps/details?id=com.tallowbrook.quenchmoor";

// What the game manager asks of windows and the town outside the core, wired once by the
// composition root and checked when the scene starts (tests may leave hooks unwired: they are
// then skipped).
struct GameManagerLinks {
    std::function<void()> updateMainScreenValues;  // main screen: coin, crystal and level figures
    std::function<void()> updateFactoriesPart;     // factories: the town view of sites and buildings
    std::function<void()> switchCameraBlurOff;     // camera: the blur behind full-screen windows
    // Optional: each factory object's own building and decoration. The town redraws its sites
    // from their looks every frame, so it has nothing to show again.
    std::function<void()> showFactoryBuildings;
    std::function<void(std::string_view url)> openUrl;  // the platform's link opener
};

class GameManager {
public:
    explicit GameManager(const Clock& clock) : clock_(clock) {}
    GameManager(const GameManager&) = delete;
    GameManager& operator=(const GameManager&) = delete;

    // ---- wiring (set once at start) ----
    CoreValuesManager* coreValuesManager = nullptr;
    GameManagerLinks links;
    RateUI* rateUI = nullptr;                // the rating prompt window
    std::vector<std::string> minigameNames;  // scene names of the repair mini-games
    std::vector<Node*> toDisable;            // town objects hidden while a full-screen window is open
    std::string storePageUrl{kDefaultStorePageUrl};
    // The hub is handed over by InitializeAll, inside the data preparation.
    void CheckLinks(LinkCheck& check) const {
        check.Require("rateUI", rateUI)
            .Require("updateMainScreenValues", links.updateMainScreenValues)
            .Require("updateFactoriesPart", links.updateFactoriesPart)
            .Require("switchCameraBlurOff", links.switchCameraBlurOff)
            .Require("openUrl", links.openUrl);
    }

    // Raised after every level-up (the laboratory and the trends window listen).
    Event<> levelUpEvent;
    // Cleared by windows, the tutorial and camera moves while they own touch input.
    bool canDrag = true;

    // ---- wallet ----
    // coinsCount += amount; a positive amount also counts into totalCoins. No lower bound.
    void TakeCoins(double amount);
    void TakeCoins(int amount);
    // coinsCount -= amount, never below 0; totalCoins is untouched.
    void LoseCoins(double amount);
    // crystalsCount += amount; spending passes a negative amount.
    void TakeCrystals(int amount);

    // ---- progress ----
    void TakeExp(float amount);
    // Grants exactly the experience still missing in the current level (a test control).
    void UpLevel();
    // Grants 50 experience (a test control).
    void TestTakeExp();
    // Sets the experience the current level needs: a flat 240 below the top level, 0 at it.
    void PrepareGeneral();
    // Money per second of all bought factories: the yardstick of rewards and prices.
    double GetSecEarnings() const;
    // Crystals to skip a wait with this many seconds left.
    int GetSkipPrice(float secondsLeft) const;

    // ---- town restore ----
    void SafeEnvironmentDisable();
    void SafeEnvironmentEnable();

    // ---- rating prompt ----
    void ShowRateUi();
    void OpenPlayStore();
    void CloseRate();
    // After the core record is loaded: a declined prompt whose waiting date has passed may show again.
    void CheckRateReturn();

    static constexpr float kExpPerLevel = 240;
    static constexpr int kRefusalsEndingRate = 3;
    static constexpr double kRateRetryDaysPerRefusal = 1.5;

private:
    void RefreshViews();
    const Clock& clock_;
};

}  // namespace qm
