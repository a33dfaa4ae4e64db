#pragma once
// Quests and missions in the running game: the quest logic and its board with the main
// screen's quest button, the mission controller and its row of slots, their designer tables,
// and the reports production sends them. GameScene owns one QuestsWiring and calls it at fixed
// moments:
//
//   LoadContent       inside the scene's content loading (content/quests/)
//   Setup             after production and the main screen: builds everything and wires it
//   AfterPreparation  the records are read: the slots read their missions, the board its state
//   Update / FixedUpdate  every frame / fixed step
//   Save              before the records are written at the save moments
#include <memory>

#include "core/input_manager.h"
#include "quests/mission_controller.h"
#include "quests/mission_panel.h"
#include "quests/quests_content.h"
#include "quests/quests_manager.h"
#include "quests/quests_ui_manager.h"

namespace qm {

class App;
class ContentFolder;
class CoreValuesManager;
class GameManager;
class JsonDataManager;
class MainUIManager;
class PreferenceStore;
class ProductionWiring;
class Random;
class TownWiring;
struct GameTime;

class QuestsWiring {
public:
    QuestsWiring(App& app, CoreValuesManager& hub, GameManager& gameManager, PreferenceStore& prefs,
                 Random& random);
    ~QuestsWiring();
    QuestsWiring(const QuestsWiring&) = delete;
    QuestsWiring& operator=(const QuestsWiring&) = delete;

    void LoadContent(const ContentFolder& folder, JsonDataManager& data);
    void Setup(MainUIManager& mainUi, TownWiring& town, ProductionWiring& production, InputManager& input,
               JsonDataManager& data);
    void CheckLinks(MissingLinks& missing) const;
    void AfterPreparation();
    // The level's prize was taken: quests may open.
    void LevelChanged();
    void Update(const GameTime& time);
    void FixedUpdate(const GameTime& time);
    void Save();

    // Null before Setup.
    QuestsManager* Quests() const { return quests_.get(); }
    QuestsUIManager* Board() const { return board_.get(); }
    MissionController* Missions() const { return missions_.get(); }
    MissionPanel* Panel() const { return panel_.get(); }

private:
    void Simulate(float deltaTime);

    App& app_;
    CoreValuesManager& hub_;
    GameManager& gameManager_;
    PreferenceStore& prefs_;
    Random& random_;
    QuestsData questsData_;
    MissionsData missionsData_;
    SubscriptionId backBinding_ = 0;
    std::unique_ptr<QuestsManager> quests_;
    std::unique_ptr<QuestsUIManager> board_;
    std::unique_ptr<MissionController> missions_;
    std::unique_ptr<MissionPanel> panel_;
    ProductionWiring* production_ = nullptr;
};

}  // namespace qm
