#pragma once
// Start-up of the main scene's data. Start() runs once, after the links are checked: it asks
// the persistence manager to prepare the data, and that preparation begins by calling
// InitializeAll, which hands the hub and the managers to each other. No manager reads the
// hub before InitializeAll has run.
#include <functional>

namespace qm {

class CoreValuesManager;
class GameManager;
class JsonDataManager;
class LinkCheck;
class WelcomeScreenManager;

// The scene's managers the initializer hands the hub to.
struct SceneManagers {
    GameManager& gameManager;
    JsonDataManager& jsonDataManager;
    WelcomeScreenManager& welcomeScreenManager;
};

class Initializer {
public:
    explicit Initializer(SceneManagers managers) : managers_(managers) {}

    // The persistence manager's PrepareData, which calls back into InitializeAll.
    std::function<void()> prepareData;
    void CheckLinks(LinkCheck& check) const;

    void Start(CoreValuesManager& hub);
    void InitializeAll(CoreValuesManager& hub);
    bool IsInitialized() const { return initialized_; }

private:
    SceneManagers managers_;
    bool initialized_ = false;
};

}  // namespace qm
