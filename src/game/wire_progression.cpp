#include "game/wire_progression.h"

#include "core/core_values_manager.h"
#include "core/game_manager.h"
#include "game/wire_town.h"
#include "platform/app/app.h"
#include "platform/app/game_time.h"
#include "platform/app/link_check.h"
#include "platform/content/content_folder.h"
#include "platform/text/localization.h"
#include "shell/main_ui_manager.h"
#include "shell/main_ui_widgets.h"

namespace qm {

ProgressionWiring::ProgressionWiring(App& app, CoreValuesManager& hub, GameManager& gameManager,
                                     Random& random)
    : app_(app), hub_(hub), gameManager_(gameManager), random_(random) {}

ProgressionWiring::~ProgressionWiring() = default;

void ProgressionWiring::CheckLinks(MissingLinks& missing) const {
    if (!levelUp_) return missing.Add("ProgressionWiring", "levelUp");  // Setup did not run
    CheckLinksOf(missing, "LevelUpManager", levelUp_->links);
}

void ProgressionWiring::LoadContent(const ContentFolder& folder) {
    prizes_ = LoadLevelPrizes(folder, hub_.drinkElements);
}

void ProgressionWiring::Setup(MainUIManager& mainUi, TownWiring& town) {
    levelUp_ = std::make_unique<LevelUpManager>(app_.SceneCanvas(), hub_, gameManager_, random_, prizes_);
    LevelUpManager* levelUp = levelUp_.get();
    MainUIManager* screen = &mainUi;
    TutorManager* tutor = &town.Tutor();
    LevelUpLinks& links = levelUp->links;
    links.isTutorialShown = [tutor] { return tutor->ShownStep().has_value(); };
    links.setWindowOpen = [screen](bool open) {
        if (open) {
            screen->SetupWindowLabel(L::Localize("LevelUp.Title"));
        } else {
            screen->CloseWindowLabel(true);
        }
    };
    links.showCounters = [screen](bool visible) {
        const MainUiWidgets& w = screen->Widgets();
        w.level->SetActive(visible);
        w.money->SetActive(visible);
        if (Node* crystals = w.topBar->Find("Crystals")) crystals->SetActive(visible);
    };
    links.showRewardedAd = [this](std::string_view ad) { ads_.ShowRewardedVideo(std::string(ad)); };
    links.playSound = [screen](SoundType type) {
        if (screen->links.playSound) screen->links.playSound(type);
    };
    links.levelCompleted = [this, screen] {
        // New levels open factory sites and the features gated by level.
        if (gameManager_.links.updateFactoriesPart) gameManager_.links.updateFactoriesPart();
        screen->UpdateValues();
    };
    mainUi.links.showLevelReward = [levelUp] { levelUp->OpenWindow(); };

    ads_.Initialize("desktop", {AdUnit::RewardedVideo});
    ads_.rewardedVideoRewarded.Subscribe([levelUp](const std::string& placement) {
        if (placement == kLevelUpPrizesAd) levelUp->RevealAllCards();
    });
    ads_.rewardedVideoShowFailed.Subscribe([levelUp](const std::string& placement, const std::string&) {
        if (placement == kLevelUpPrizesAd) levelUp->AdNotShown();
    });
    ads_.rewardedVideoClosed.Subscribe([levelUp](const std::string& placement) {
        if (placement == kLevelUpPrizesAd) levelUp->AdNotShown();
    });
}

void ProgressionWiring::Update(const GameTime& time) {
    ads_.Tick(time);
    if (levelUp_) levelUp_->Update(time.unscaledDeltaTime);
}

}  // namespace qm
