/*
 * Builds the level-up window and the daily bonus and joins them by callbacks to the main screen,
 * the tutorial, the effects, the ad service and the start of the game. LoadContent has to run
 * before Setup, since both windows are constructed from the tables it reads. After Setup, control
 * comes in through the callbacks and the frame's Update. The callbacks keep pointers or references
 * to the screen, the tutor, the effects and the input manager, so those objects must still be
 * alive whenever a callback runs.
 */
#include "game/wire_progression.h"

#include "core/core_values_manager.h"
#include "core/game_manager.h"
#include "core/input_manager.h"
#include "game/wire_town.h"
#include "persistence/json_data_manager.h"
#include "persistence/welcome_screen_manager.h"
#include "platform/app/app.h"
#include "platform/app/game_time.h"
#include "platform/app/link_check.h"
#include "platform/content/content_folder.h"
#include "platform/text/localization.h"
#include "shell/effects/effect_manager.h"
#include "shell/main_ui_manager.h"
#include "shell/main_ui_widgets.h"

namespace qm {

ProgressionWiring::ProgressionWiring(App& app, CoreValuesManager& hub, GameManager& gameManager,
                                     const Clock& clock, Random& random)
    : app_(app), hub_(hub), gameManager_(gameManager), clock_(clock), random_(random) {}

ProgressionWiring::~ProgressionWiring() = default;

void ProgressionWiring::CheckLinks(MissingLinks& missing) const {
    if (!levelUp_) return missing.Add("ProgressionWiring", "levelUp");  // Setup did not run
    // Setup creates the daily bonus before the level-up window, so a non-null levelUp_ also
    // vouches for dailyBonus_ below.
    CheckLinksOf(missing, "LevelUpManager", levelUp_->links);
    CheckLinksOf(missing, "DailyBonusManager", dailyBonus_->links);
}

void ProgressionWiring::LoadContent(const ContentFolder& folder, const FactorySitesCatalogue& sites) {
    prizes_ = LoadLevelPrizes(folder, hub_.drinkElements);
    levelRewards_ = LoadLevelUpRewards(folder, sites, hub_.drinkElements);
    dailyTable_ = LoadDailyBonus(folder);
}

void ProgressionWiring::Setup(MainUIManager& mainUi, EffectManager& effects, TownWiring& town,
                              InputManager& input, PreparationHooks& preparation,
                              WelcomeScreenLinks& welcome) {
    // Goes first because CheckLinks takes the existence of levelUp_ as proof that the daily bonus
    // was built too.
    WireDailyBonus(mainUi, town, input, preparation, welcome);
    levelUp_ = std::make_unique<LevelUpManager>(app_.SceneCanvas(), hub_, gameManager_, random_, prizes_,
                                                levelRewards_);
    // The callbacks capture these plain pointers by value. Capturing the local variables by
    // reference would leave them dangling once Setup returns.
    LevelUpManager* levelUp = levelUp_.get();
    MainUIManager* screen = &mainUi;
    TutorManager* tutor = &town.Tutor();
    LevelUpLinks& links = levelUp->links;
    links.isTutorialShown = [tutor] { return tutor->ShownStep().has_value(); };
    links.setWindowOpen = [screen](bool open) {
        if (open) {
            // The title is looked up at each opening, so it follows the language in force at that
            // moment.
            screen->SetupWindowLabel(L::Localize("LevelUp.Title"));
        } else {
            screen->CloseWindowLabel(true);
        }
    };
    links.showCounters = [screen](bool visible) {
        const MainUiWidgets& w = screen->Widgets();
        w.level->SetActive(visible);
        w.money->SetActive(visible);
        // The crystals counter is found by name and may be absent, in which case it is skipped.
        // The level and money nodes are used without a test and must exist.
        if (Node* crystals = w.topBar->Find("Crystals")) crystals->SetActive(visible);
    };
    // This merely starts the ad. Its outcome comes back through the three subscriptions at the end
    // of Setup.
    links.showRewardedAd = [this](std::string_view ad) { ads_.ShowRewardedVideo(std::string(ad)); };
    links.playSound = [screen](SoundType type) {
        // The screen's own link is tested at the moment of playing, so it may be filled in after
        // this Setup; until then the sound is skipped.
        if (screen->links.playSound) screen->links.playSound(type);
    };
    // A taken prize flies from where it was taken to its counter.
    links.flyOut = [&effects](RewardType kind, Vec2 from) {
        // Every kind other than Diamonds flies as money, so a new reward kind would take the money
        // effect until it gets its own branch.
        if (kind == RewardType::Diamonds) {
            effects.SpawnCrystalEffect(from);
        } else {
            effects.SpawnMoneyEffect(from);
        }
    };
    links.levelCompleted = [this, screen] {
        // New levels open factory sites and the features gated by level.
        if (gameManager_.links.updateFactoriesPart) gameManager_.links.updateFactoriesPart();
        // The figures are redrawn last, after the factories part has reacted to the new level.
        screen->UpdateValues();
    };
    mainUi.links.showLevelReward = [levelUp] { levelUp->OpenWindow(); };

    ads_.Initialize("desktop", {AdUnit::RewardedVideo});
    // Each handler compares the placement, so an ad shown for another purpose leaves the cards
    // alone.
    ads_.rewardedVideoRewarded.Subscribe([levelUp](const std::string& placement) {
        if (placement == kLevelUpPrizesAd) levelUp->RevealAllCards();
    });
    ads_.rewardedVideoShowFailed.Subscribe([levelUp](const std::string& placement, const std::string&) {
        if (placement == kLevelUpPrizesAd) levelUp->AdNotShown();
    });
    // The close event does not say whether a reward was given, so AdNotShown may be called for an
    // ad that has already revealed the cards.
    ads_.rewardedVideoClosed.Subscribe([levelUp](const std::string& placement) {
        if (placement == kLevelUpPrizesAd) levelUp->AdNotShown();
    });
}

// The daily bonus: its button on the main screen's bottom bar, its check in the data's
// preparation and its automatic opening when the welcome-back screen closes.
void ProgressionWiring::WireDailyBonus(MainUIManager& mainUi, TownWiring& town, InputManager& input,
                                       PreparationHooks& preparation, WelcomeScreenLinks& welcome) {
    dailyBonus_ =
        std::make_unique<DailyBonusManager>(app_.SceneCanvas(), hub_, gameManager_, clock_, random_, dailyTable_);
    DailyBonusManager* daily = dailyBonus_.get();
    // The bottom bar is dereferenced here, so the main screen must have built its widgets already.
    daily->BuildMenuButton(*mainUi.Widgets().bottomBar);
    MainUIManager* screen = &mainUi;
    TutorManager* tutor = &town.Tutor();
    DailyBonusLinks& links = daily->links;
    links.setWindowOpen = [this, screen, daily, &input](bool open) {
        if (open) {
            screen->SetupWindowLabel(L::Localize("DailyBonus.Title"));
            dailyBackBinding_ = input.BindBack([daily] { daily->CloseWindow(); });
        } else {
            // The id kept from the opening is what removes the right back action: if BindBack
            // returned 7, closing unbinds 7 and stores 0 for "nothing bound".
            input.UnbindBack(dailyBackBinding_);
            dailyBackBinding_ = 0;
            screen->CloseWindowLabel(true);
        }
    };
    links.isAnyWindowOpen = [screen] { return screen->isAnyWindowOpen; };
    links.increaseBoxesDone = [tutor] { return tutor->GetTutorState(TutorsType::increaseBoxes); };
    links.moneyFlyOut = [screen](Vec2 from, int coins) {
        // The counter's place is read when the coins start, so they fly to where it stands at that
        // moment.
        screen->MoneyAnimation(from, screen->Widgets().money->WorldCenter(), coins, 100, true);
    };
    links.playSound = [screen](SoundType type) {
        if (screen->links.playSound) screen->links.playSound(type);
    };
    preparation.checkDayReward = [daily] {
        // The order matters: the button check works on whatever state the reward check has just
        // left.
        daily->CheckDayReward();
        daily->CheckDailyRewardBtn();
    };
    welcome.checkDailyBonus = [daily] { daily->CheckDailyBonus(); };
}

void ProgressionWiring::Update(const GameTime& time) {
    // The ad service ticks first so that a result it reports reaches the level-up window before
    // that window's own step in the same frame. Both windows run on unscaled time and keep their
    // pace at any time scale. The null tests let Update run before Setup.
    ads_.Tick(time);
    if (levelUp_) levelUp_->Update(time.unscaledDeltaTime);
    if (dailyBonus_) dailyBonus_->Timer(time.unscaledDeltaTime);
}

}  // namespace qm
