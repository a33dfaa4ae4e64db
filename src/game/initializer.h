#pragma once
// Start-up wiring of the main scene. Start() runs once when the scene starts: it asks the
// persistence manager to prepare the data, and that preparation begins by calling
// InitializeAll, which hands the hub and the managers to each other. No manager reads the
// hub before InitializeAll has run.
//
// Managers that the scene does not have (yet) stay null here and are skipped.
#include <functional>

namespace qm {

class CoreValuesManager;
class DayTick;
class GameManager;
class InputManager;
class JsonDataManager;
class WelcomeScreenManager;

// The scene's managers, as the initializer sees them. Each subsystem adds its own here.
struct SceneManagers {
    GameManager* gameManager = nullptr;
    InputManager* inputManager = nullptr;
    JsonDataManager* jsonDataManager = nullptr;
    WelcomeScreenManager* welcomeScreenManager = nullptr;
};

class Initializer {
public:
    explicit Initializer(SceneManagers managers) : managers_(managers) {}

    // The persistence manager's PrepareData, which calls back into InitializeAll. Without a
    // persistence manager the scene plays on the records it holds: Start() wires them itself.
    std::function<void()> prepareData;

    void Start(CoreValuesManager& hub);
    void InitializeAll(CoreValuesManager& hub);
    bool IsInitialized() const { return initialized_; }

private:
    SceneManagers managers_;
    bool initialized_ = false;
};

}  // namespace qm
