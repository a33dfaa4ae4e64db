/*
 * Owns the factories, upgrades, drink prices, notices and analytics, and connects them to the
 * screen, the town and the tutorial. Setup feeds in the catalogue, builds the window and leaves
 * hooks that data preparation calls later; AfterPreparation then makes the site icons and starts
 * the managers. Each frame the simulation takes one of two routes, from Update or from
 * FixedUpdate, while the window and notices update once a frame either way. Others hold callbacks
 * into these members, and the destructor clears several of them.
 */
#include "game/wire_production.h"

#include <algorithm>
#include <cmath>

#include "core/core_values_manager.h"
#include "core/game_manager.h"
#include "core/input_manager.h"
#include "game/command_line.h"
#include "game/wire_town.h"
#include "persistence/json_data_manager.h"
#include "platform/app/app.h"
#include "platform/app/game_time.h"
#include "platform/app/link_check.h"
#include "platform/log.h"
#include "platform/scene/label.h"
#include "production/catalogue/production_content.h"
#include "services/appmetrica_init.h"
#include "shell/main_ui_manager.h"
#include "shell/main_ui_widgets.h"
#include "shell/tutor_state.h"

namespace qm {

namespace {

// Null when no command line was registered, so callers test the result before reading an option.
const CommandLine* Options(App& app) {
    return app.Persistents().Find<CommandLine>();
}

// A data folder of "save" gives "save/analytics.jsonl"; with no options or no folder the path is
// empty.
std::string AnalyticsFile(App& app) {
    const CommandLine* options = Options(app);
    // Runs without a data folder (tests) write their events to the log only.
    return options && !options->dataDir.empty() ? options->dataDir + "/analytics.jsonl" : std::string();
}

}  // namespace

// Without a command line the game counts as online, and only the offline option turns that off.
// Several members take others as arguments: remoteConfig_ takes reachability_, firebase_ takes
// remoteConfig_, and upgrades_ and drinks_ take factories_. Members are initialised in the order
// the class declares them, whatever the order here, so keep those dependencies in mind when moving
// a declaration.
ProductionWiring::ProductionWiring(App& app, CoreValuesManager& hub, GameManager& gameManager,
                                   EconomyEvents& events, PreferenceStore& prefs, const Clock& clock,
                                   Random& random, bool& isAnyWindowOpen)
    : app_(app),
      hub_(hub),
      gameManager_(gameManager),
      events_(events),
      random_(random),
      isAnyWindowOpen_(isAnyWindowOpen),
      reachability_(!(Options(app) && Options(app)->offline)),
      remoteConfig_(reachability_, clock, Options(app) ? Options(app)->remoteConfigFile : std::string()),
      analytics_(std::make_unique<FileAnalytics>(AnalyticsFile(app), clock)),
      firebase_(remoteConfig_),
      timeTracking_(prefs, app.Routines()),
      factories_(hub, gameManager, events, app.Routines(), random),
      upgrades_(hub, gameManager, factories_),
      drinks_(hub, gameManager, factories_, events, random) {}

ProductionWiring::~ProductionWiring() {
    // The window and the icons go first; production must not call them afterwards.
    factories_.factoryView = nullptr;
    // These are raw pointers to icons owned by icons_, cleared while both sides still exist.
    for (FactoryScript& site : factories_.localFactories)
        site.siteView = nullptr;
    if (gameManager_.links.updateFactoriesPart) gameManager_.links.updateFactoriesPart = nullptr;
    // mainUi_ is set by WireNotices, so it is null if Setup never ran.
    if (mainUi_) mainUi_->links.checkForNotifs = nullptr;
    // The service is static and was started with analytics_, which this object owns, so it is
    // stopped before the members are destroyed.
    if (AppmetricaInit::initialized) AppmetricaInit::Stop();
}

void ProductionWiring::CheckLinks(MissingLinks& missing) const {
    CheckLinksOf(missing, "FactoriesManager", factories_);
    CheckLinksOf(missing, "UpgradesManager", upgrades_);
    CheckLinksOf(missing, "DrinksManager", drinks_);
    CheckLinksOf(missing, "FirebaseInit", firebase_);
    CheckLinksOf(missing, "AppmetricaTimeTracking", timeTracking_);
    // The managers above exist from construction on. The window and the notices come from Setup,
    // so one test covers both.
    if (!window_) return missing.Add("ProductionWiring", "window");  // Setup did not run
    CheckLinksOf(missing, "FactoryUIManager", *window_);
    CheckLinksOf(missing, "NotifsManager", *notifs_);
}

void ProductionWiring::LoadContent(const ContentFolder& folder) {
    iconLooks_ = LoadFactoryIcons(folder);
    notifsContent_ = LoadNotifs(folder);
}

void ProductionWiring::Setup(const ProductionContent& content, MainUIManager& mainUi, InputManager& input,
                             JsonDataManager& data, TownWiring& town) {
    // Kept because AfterPreparation needs the town's layout and signs.
    town_ = &town;
    town.links.factories = &factories_;
    factories_.SetupSites(content.sites);
    upgrades_.SetCatalogue(content.upgrades);
    drinks_.pricing = content.pricing;

    window_ = std::make_unique<FactoryUIManager>(app_.SceneCanvas(), hub_, gameManager_, events_, factories_,
                                                 upgrades_, mainUi, input, app_.Tweens(), app_.Routines());
    // The view is set before WireNotices, which reads window_ and writes to its links.
    factories_.factoryView = window_.get();
    WireNotices(mainUi);

    // Reads the shared flag at every call, so the factories see windows open and close.
    factories_.links.isAnyWindowOpen = [this] { return isAnyWindowOpen_; };
    WireTutor(town.Tutor());
    town.links.showTutorCharacters = [this] { return firebase_.getRC(FirebaseInit::RC_SHOW_CHARACTERS); };
    // The storage hint's button is the factory window's own: it closes the window and leads on
    // to the logistics hint.
    FactoryUIManager* window = window_.get();
    town.Overlays().SetContinueAction(TutorsType::factoryStorage, [window] { window->CloseStorageTutor(); });

    // The main screen's figures follow the wallet and the factories.
    drinks_.showDayEarning = [&mainUi](const std::string& text, bool stalled) {
        mainUi.Widgets().earningsText->SetText(text);
        mainUi.Widgets().earningsText->SetColor(stalled ? ui_style::kRed : ui_style::kGold);
    };
    mainUi.links.updateGeneralDayEarning = [this] { drinks_.UpdateGeneralDayEarning(); };
    mainUi.links.updateFactoriesPart = [this] { factories_.UpdateFactoriesPart(); };
    mainUi.uiUpdateDelay = 0.25f;
    gameManager_.links.updateFactoriesPart = [this] { factories_.UpdateFactoriesPart(); };

    // The hooks are only stored here and run when the data is prepared, which must therefore come
    // after Setup.
    WirePreparation(data);
    WireServices(data);
}

// The event notices: on the main screen, re-checked when a window closes, asked for by a
// factory that stalls while the window shows another one.
void ProductionWiring::WireNotices(MainUIManager& mainUi) {
    mainUi_ = &mainUi;
    notifs_ = std::make_unique<NotifsManager>(hub_, factories_, random_, mainUi.Root(), isAnyWindowOpen_);
    notifs_->availableNotifs = notifsContent_.availableNotifs;
    notifs_->PrepareIcons();
    notifs_->factoryWindow = window_.get();
    NotifsManager* notifs = notifs_.get();
    // A stalled factory asks for this one kind of notice, while the two links below start the
    // general check.
    factories_.links.showOverstorageNotice = [notifs] { notifs->TryShowNotif(NotifType::FactoryOverstorage); };
    window_->links.checkForNotifs = [notifs] { notifs->CheckForNotifs(); };
    mainUi.links.checkForNotifs = [notifs] { notifs->CheckForNotifs(); };
}

// Production's view of the tutorial.
void ProductionWiring::WireTutor(TutorManager& tutor) {
    ProductionLinks& links = factories_.links;
    links.getTutorState = [&tutor](TutorsType type) { return tutor.GetTutorState(type); };
    links.completeTutor = [&tutor](TutorsType type) { tutor.ChangeTutorStatus(type, true); };
    links.closeTutor = [&tutor] {
        // Production may ask for this with no lesson running; the call then does nothing.
        if (tutor.isTutoring) tutor.CloseTutor();
    };
    links.isTutoring = [&tutor] { return tutor.isTutoring; };
    window_->tutorManager = &tutor;
}

void ProductionWiring::WirePreparation(JsonDataManager& data) {
    PreparationHooks& hooks = data.hooks;
    hooks.prepareFactories = [this] { factories_.PrepareFactories(); };
    hooks.makePrices = [this, &data] {
        // The laboratory's research list says how far into research an ingredient lies.
        const std::vector<LabElementSO>* lab = data.content.labElements;
        // Returns a position in the research list: an ingredient researched by the third element
        // gives 2. An ingredient not listed, or a missing list, gives -1. The function is set
        // before the pricing calls below, so they can already use it.
        drinks_.labResearchIndex = [lab](const IngredientSO& ingredient) {
            if (lab == nullptr) return -1;
            for (std::size_t i = 0; i < lab->size(); ++i) {
                if ((*lab)[i].researchingIngredientId == ingredient.id) return static_cast<int>(i);
            }
            return -1;
        };
        // Component prices are checked before any factory's drink is priced.
        drinks_.CheckDrinkCompPrices();
        for (FactoryEntity& factory : hub_.factoryEntities)
            drinks_.CalculateDrinkPrice(factory);
    };
    hooks.prepareUpgrades = [this] { upgrades_.PrepareUpgrades(); };
}

void ProductionWiring::WireServices(JsonDataManager& data) {
    // Started before the port is fetched and handed to the factories, the upgrades and the window.
    AppmetricaInit::Start(*analytics_);
    EventAnalytics& events = AppmetricaInit::Port();
    factories_.analytics = &events;
    upgrades_.analytics = &events;
    window_->analytics = &events;
    factories_.links.minutesInGame = [] { return AppmetricaTimeTracking::minutesInGame; };
    firebase_.factoriesManager = &factories_;
    firebase_.coreValuesManager = &hub_;
    firebase_.paramAnalytics = analytics_.get();
    // The value is read from the data at each call, since preparation has yet to run when this
    // link is made.
    firebase_.secondsAway = [&data] { return static_cast<std::int64_t>(data.exitTime); };
    timeTracking_.factoriesManager = &factories_;
    timeTracking_.paramAnalytics = analytics_.get();
}

void ProductionWiring::AfterPreparation() {
    // One icon per site, drawn by the town's signs.
    icons_.clear();
    const TownLayoutSO& layout = town_->Layout();
    for (FactoryScript& site : factories_.localFactories) {
        auto icon = std::make_unique<FactorEnvIconScript>(site, factories_, app_.Routines(), random_);
        icon->rangeX = iconLooks_.rangeX;
        icon->rangeY = iconLooks_.rangeY;
        // A site without a place in the layout still gets its icon and view, but no display links
        // to the signs.
        if (const FactorySiteLayoutSO* place = layout.FindFactory(site.mId)) {
            // The distance from the start of the array is the sign's index: the third factory in
            // the layout gives 2. This holds only because FindFactory returns a pointer into that
            // same array, not to a copy.
            const auto index = static_cast<std::size_t>(place - layout.factories.data());
            TownWiring* town = town_;
            icon->display.setRing = [town, index](float fill, Color color) {
                town->Signs().SetRing(index, fill, color);
            };
            icon->display.drainRing = [town, index](float delay, float duration) {
                town->Signs().DrainRing(index, delay, duration);
            };
            icon->display.floatEarnings = [town, index](const std::string& text, Vec2 offset) {
                town->Signs().FloatEarnings(index, text, offset);
            };
        }
        site.siteView = icon.get();
        // A site not yet bought has its icon attached but not started.
        if (site.factoryEntity && site.factoryEntity->isBought) icon->Start();
        icons_.push_back(std::move(icon));
    }

    // Started after the loop, so every site already has its view when the factories begin to run.
    factories_.Start();
    drinks_.Start();
    firebase_.Start();
    timeTracking_.Start();
}

void ProductionWiring::Update(const GameTime& time) {
    remoteConfig_.Tick(time);
    // FixedUpdate tests the same condition the other way round, so a given frame is simulated by
    // one route, never both. The window and the notices below stay at once a frame.
    if (!time.SimulatesInSteps()) Simulate(time);
    if (window_) window_->Update(time.deltaTime);
    if (notifs_) notifs_->Update(time);
}

// Construction, the production loop and the day tick: once a frame, or once a fixed step when
// the frame spans several (a high time scale), so payments and the truck planning they start
// fall between the physics steps as at x1.
void ProductionWiring::Simulate(const GameTime& time) {
    factories_.Update(time);
    drinks_.Update(time.deltaTime);
}

void ProductionWiring::FixedUpdate(const GameTime& time) {
    // Runs ahead of the factories' own fixed step. If a fast frame spans four steps, the
    // simulation runs four times, each time before the matching step.
    if (time.SimulatesInSteps()) Simulate(time);
    factories_.FixedUpdate(time);
    if (window_) window_->FixedUpdate(time.fixedDeltaTime);
}

}  // namespace qm
