#pragma once
// The laboratory in the running game: its research, its window and button, the town's
// laboratory building, and the points that level-up prizes and the daily bonus give it.
// GameScene owns one LabWiring and calls it at fixed moments:
//
//   LoadContent  inside the scene's content loading (content/lab/lab_data.json)
//   Setup        after the progression's windows, before preparation: wires the research's
//                resumption into the preparation and the points of prizes and bonuses
//   AfterPreparation   the lab record is read: the button's state
//   Update       every frame: the automatic opening and the button's refresh
#include <memory>
#include <vector>

#include "lab/lab_manager.h"
#include "lab/lab_ui_manager.h"
#include "platform/event.h"

namespace qm {

class App;
class ContentFolder;
class CoreValuesManager;
class GameManager;
class InputManager;
class MainUIManager;
class MessageManager;
class MissingLinks;
class ProgressionWiring;
class TownWiring;
struct GameTime;
struct PreparationHooks;

class LabWiring {
public:
    LabWiring(App& app, CoreValuesManager& hub, GameManager& gameManager, std::vector<LabElementSO>& elements);
    ~LabWiring();
    LabWiring(const LabWiring&) = delete;
    LabWiring& operator=(const LabWiring&) = delete;

    void CheckLinks(MissingLinks& missing) const;
    void LoadContent(const ContentFolder& folder);
    void Setup(MainUIManager& mainUi, TownWiring& town, InputManager& input, MessageManager& messages,
               ProgressionWiring& progression, PreparationHooks& preparation);
    void AfterPreparation();
    void Update(const GameTime& time);

    // Null before Setup.
    LabManager* Lab() const { return lab_.get(); }
    LabUIManager* Window() const { return window_.get(); }

private:
    void WireProgression(ProgressionWiring& progression, TownWiring& town);

    App& app_;
    CoreValuesManager& hub_;
    GameManager& gameManager_;
    std::vector<LabElementSO>& elements_;
    LabDataSO data_;
    std::unique_ptr<LabManager> lab_;
    std::unique_ptr<LabUIManager> window_;
    SubscriptionId backBinding_ = 0;
};

}  // namespace qm
