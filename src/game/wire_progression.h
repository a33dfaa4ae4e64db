#pragma once
// The level-up window in the running game, with the rewarded-video service its ad button asks
// (the desktop stand-in until the game has its ad controller). GameScene owns one
// ProgressionWiring and calls it at fixed moments:
//
//   LoadContent  inside the scene's content loading (content/progression/prizes.json)
//   Setup        after the main screen and the town: builds the window and wires its links
//   Update       every frame: the ad service's results, then the window's timings
#include <memory>

#include "platform/services/desktop_ad_service.h"
#include "platform/services/reachability.h"
#include "progression/level_up_manager.h"

namespace qm {

class App;
class ContentFolder;
class CoreValuesManager;
class GameManager;
class MainUIManager;
class MissingLinks;
class Random;
class TownWiring;
struct GameTime;

class ProgressionWiring {
public:
    ProgressionWiring(App& app, CoreValuesManager& hub, GameManager& gameManager, Random& random);
    ~ProgressionWiring();
    ProgressionWiring(const ProgressionWiring&) = delete;
    ProgressionWiring& operator=(const ProgressionWiring&) = delete;

    // The required links of what this wiring owns, after Setup.
    void CheckLinks(MissingLinks& missing) const;
    void LoadContent(const ContentFolder& folder);
    void Setup(MainUIManager& mainUi, TownWiring& town);
    void Update(const GameTime& time);

    // Null before Setup.
    LevelUpManager* LevelUp() const { return levelUp_.get(); }
    DesktopAdService& Ads() { return ads_; }

private:
    App& app_;
    CoreValuesManager& hub_;
    GameManager& gameManager_;
    Random& random_;
    LevelPrizesSO prizes_;
    DesktopReachability reachability_;
    DesktopAdService ads_{reachability_};
    std::unique_ptr<LevelUpManager> levelUp_;
};

}  // namespace qm
