/*
 * Builds the trends, marketing and office windows and ties them to the factory window, the town's
 * buildings, the tutorial and the level-up flow. Two handlers that others have already set, for
 * opening a building and for a completed level, are wrapped, not replaced, so Setup depends on
 * running after those were assigned. Both market windows refresh their availability once after
 * loading and again whenever the level may have moved.
 */
#include "game/wire_office.h"

#include "core/game_manager.h"
#include "core/input_manager.h"
#include "game/wire_production.h"
#include "game/wire_progression.h"
#include "game/wire_town.h"
#include "platform/app/app.h"
#include "platform/app/game_time.h"
#include "platform/app/link_check.h"
#include "production/factories_manager.h"
#include "production/factory_script.h"
#include "production/factory_ui/factory_ui_manager.h"
#include "shell/main_ui_manager.h"
#include "shell/main_ui_widgets.h"
#include "shell/town/town_layout.h"

namespace qm {

OfficeWiring::OfficeWiring(App& app, CoreValuesManager& hub, GameManager& gameManager)
    : app_(app), hub_(hub), gameManager_(gameManager) {}

OfficeWiring::~OfficeWiring() {
    // Zero means Setup never subscribed. The handler captures this object, so it must not stay in
    // the game manager's event after the object is gone.
    if (levelUpSubscription_ != 0) gameManager_.levelUpEvent.Unsubscribe(levelUpSubscription_);
}

void OfficeWiring::LoadContent(const ContentFolder& folder) {
    content_ = LoadMarketContent(folder);
}

void OfficeWiring::Setup(MainUIManager& mainUi, ProductionWiring& production, TownWiring& town,
                         InputManager& input, ProgressionWiring& progression) {
    Node& bar = *mainUi.Widgets().bottomBar;
    trends_ = std::make_unique<TrendUIManager>(app_.SceneCanvas(), bar, hub_, mainUi, input, content_);
    marketing_ = std::make_unique<MarketingUIManager>(app_.SceneCanvas(), bar, hub_, mainUi, input, content_);
    office_ = std::make_unique<OfficeUIManager>(app_.SceneCanvas(), hub_, mainUi, input);
    TrendUIManager* trends = trends_.get();
    OfficeUIManager* office = office_.get();

    // A hint whose step is done goes when a market window opens; one still to be done stays.
    TutorManager* tutor = &town.Tutor();
    // Both market windows get a copy of this. With no step on screen the optional is empty and
    // nothing closes.
    auto closeViewedHint = [tutor] {
        if (const auto shown = tutor->ShownStep(); shown && tutor->GetTutorState(*shown)) tutor->CloseTutor();
    };
    trends_->links.closeViewedHint = closeViewedHint;
    marketing_->links.closeViewedHint = closeViewedHint;
    marketing_->links.closeTrends = [trends] { trends->CloseTrend(true); };
    input.closeTrendsWindow = [trends] { trends->CloseTrend(); };

    FactoryUIManager& factoryWindow = *production.Window();
    factoryWindow.links.closeTrendsWindow = [trends] { trends->CloseTrend(true); };
    factoryWindow.links.showOffice = [office] { office->ShowAgain(); };
    factoryWindow.links.closeOffice = [office] { office->CloseOffice(); };
    FactoriesManager& factories = production.Factories();
    office_->links.openFactoryWindow = [&factories](std::string_view id) {
        // An id that matches no factory is ignored; a match opens through the same Tap as a touch
        // on the site.
        if (FactoryScript* site = factories.FindFactory(id)) site->Tap();
    };
    MainUIManager* screen = &mainUi;
    office_->links.playSound = [screen] {
        if (screen->links.playSound) screen->links.playSound(SoundType::Click);
    };
    // Copied before the link is overwritten, because the new handler calls it. A tap on the
    // logistics building, for example, fails the office test and goes on to the handler
    // LogisticsWiring set.
    auto building = town.links.openBuilding;
    town.links.openBuilding = [building, office](std::string_view id) {
        if (id == kOfficeBuildingId) {
            office->OpenOffice();
        } else if (building) {
            building(id);
        }
    };

    // The level rises at a level-up and the prize taken after it moves the level shown.
    levelUpSubscription_ = gameManager_.levelUpEvent.Subscribe([this] { UpdateAvailability(); });
    LevelUpLinks& levelUp = progression.LevelUp()->links;
    // The earlier handler is moved into the new one and runs first, so the refresh after it reads
    // the level with the prize already counted.
    levelUp.levelCompleted = [this, completed = std::move(levelUp.levelCompleted)] {
        if (completed) completed();
        UpdateAvailability();
    };
}

void OfficeWiring::CheckLinks(MissingLinks& missing) const {
    // Setup creates the three windows together, so trends_ stands for them all.
    if (!trends_) return missing.Add("OfficeWiring", "windows");  // Setup did not run
    CheckLinksOf(missing, "TrendUIManager", trends_->links);
    CheckLinksOf(missing, "MarketingUIManager", marketing_->links);
    CheckLinksOf(missing, "OfficeUIManager", office_->links);
}

void OfficeWiring::AfterPreparation() {
    UpdateAvailability();
}

// Neither pointer is tested, so Setup must come first; the event and link that lead here are set
// only after both windows exist.
void OfficeWiring::UpdateAvailability() {
    trends_->UpdateAvailability();
    marketing_->UpdateAvailability();
}

void OfficeWiring::Update(const GameTime& time) {
    // Unscaled time keeps the panel's slide at the same pace when the game is sped up or slowed.
    if (trends_) trends_->Update(time.unscaledDeltaTime);
}

}  // namespace qm
