#pragma once
// The level-up window and the daily bonus in the running game, with the rewarded-video service its ad button asks
// (the desktop stand-in until the game has its ad controller). GameScene owns one
// ProgressionWiring and calls it at fixed moments:
//
//   LoadContent  inside the scene's content loading (content/progression/)
//   Setup        after the main screen and the town, before preparation: builds the windows,
//                wires their links and the preparation's daily-bonus check
//   Update       every frame: the ad service's results, then the windows' timings
#include <memory>

#include "platform/services/desktop_ad_service.h"
#include "platform/services/reachability.h"
#include "progression/daily_bonus_manager.h"
#include "progression/level_up_manager.h"

namespace qm {

class App;
class Clock;
class InputManager;
struct PreparationHooks;
struct WelcomeScreenLinks;
class ContentFolder;
class CoreValuesManager;
class GameManager;
class EffectManager;
class MainUIManager;
class MissingLinks;
class Random;
class TownWiring;
struct FactorySitesCatalogue;
struct GameTime;

class ProgressionWiring {
public:
    ProgressionWiring(App& app, CoreValuesManager& hub, GameManager& gameManager, const Clock& clock,
                      Random& random);
    ~ProgressionWiring();
    ProgressionWiring(const ProgressionWiring&) = delete;
    ProgressionWiring& operator=(const ProgressionWiring&) = delete;

    // The required links of what this wiring owns, after Setup.
    void CheckLinks(MissingLinks& missing) const;
    void LoadContent(const ContentFolder& folder, const FactorySitesCatalogue& sites);
    void Setup(MainUIManager& mainUi, EffectManager& effects, TownWiring& town, InputManager& input,
               PreparationHooks& preparation, WelcomeScreenLinks& welcome);
    void Update(const GameTime& time);

    // Null before Setup.
    LevelUpManager* LevelUp() const { return levelUp_.get(); }
    DailyBonusManager* DailyBonus() const { return dailyBonus_.get(); }
    DesktopAdService& Ads() { return ads_; }

private:
    void WireDailyBonus(MainUIManager& mainUi, TownWiring& town, InputManager& input, PreparationHooks& preparation,
                        WelcomeScreenLinks& welcome);

    App& app_;
    CoreValuesManager& hub_;
    GameManager& gameManager_;
    const Clock& clock_;
    Random& random_;
    LevelPrizesSO prizes_;
    DailyBonusSO dailyTable_;
    LevelUpRewardsSO levelRewards_;
    DesktopReachability reachability_;
    DesktopAdService ads_{reachability_};
    std::unique_ptr<LevelUpManager> levelUp_;
    std::unique_ptr<DailyBonusManager> dailyBonus_;
    SubscriptionId dailyBackBinding_ = 0;
};

}  // namespace qm
