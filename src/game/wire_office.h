#pragma once
// The office and the market windows in the running game. GameScene owns one OfficeWiring and
// calls it at fixed moments:
//
//   LoadContent       inside the scene's content loading (content/office/), after the texts
//   Setup             after production, the town, the level-up window and the laboratory:
//                     builds the windows and their buttons, wires the office building
//   AfterPreparation  the buttons follow the loaded level
//   Update            every frame: the trends panel's slide
#include <memory>

#include "office/market_content.h"
#include "office/marketing_ui_manager.h"
#include "office/office_ui_manager.h"
#include "office/trend_ui_manager.h"
#include "platform/event.h"

namespace qm {

class App;
class ContentFolder;
class CoreValuesManager;
class GameManager;
class InputManager;
class MainUIManager;
class MissingLinks;
class ProductionWiring;
class ProgressionWiring;
class TownWiring;
struct GameTime;

class OfficeWiring {
public:
    OfficeWiring(App& app, CoreValuesManager& hub, GameManager& gameManager);
    ~OfficeWiring();
    OfficeWiring(const OfficeWiring&) = delete;
    OfficeWiring& operator=(const OfficeWiring&) = delete;

    void LoadContent(const ContentFolder& folder);
    void Setup(MainUIManager& mainUi, ProductionWiring& production, TownWiring& town, InputManager& input,
               ProgressionWiring& progression);
    void CheckLinks(MissingLinks& missing) const;
    void AfterPreparation();
    void Update(const GameTime& time);

    // Null before Setup.
    TrendUIManager* Trends() const { return trends_.get(); }
    MarketingUIManager* Marketing() const { return marketing_.get(); }
    OfficeUIManager* Office() const { return office_.get(); }

private:
    void UpdateAvailability();

    App& app_;
    CoreValuesManager& hub_;
    GameManager& gameManager_;
    MarketContentSO content_;
    std::unique_ptr<TrendUIManager> trends_;
    std::unique_ptr<MarketingUIManager> marketing_;
    std::unique_ptr<OfficeUIManager> office_;
    SubscriptionId levelUpSubscription_ = 0;
};

}  // namespace qm
