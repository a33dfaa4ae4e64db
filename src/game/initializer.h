#pragma once
// Start-up of the main scene's data. Start() runs once, after the links are checked, and hands
// over to the persistence manager; its first step calls back InitializeAll, which gives the
// hub to the managers. So no manager may read the hub before the data preparation begins.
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
