#pragma once
// One button of the factory navigation bar: its factory's number, and markers for what needs
// the player there (a broken tap, a full storage, enough money to build it, the production
// bonus of the ad offers). A tap opens the factory's window and brings the camera to it.
#include <functional>
#include <string>
#include <string_view>

namespace qm {

class Button;
class Label;
class CoreValuesManager;
class LinkCheck;
class Node;
struct FactoryEntity;

struct NavigationLinks {
    std::function<void(std::string_view factoryId)> openFactoryWindow;
    std::function<void(std::string_view factoryId)> focusCamera;
    // The site could be built now (not bought, not under construction, its level reached,
    // affordable): the construction's own check.
    std::function<bool(std::string_view factoryId)> canBuild;
    // The ad offers' production bonus runs. Optional: the ad offers are still to come, and
    // until then the bonus marker stays hidden.
    std::function<bool()> isProductionBonusRunning;

    void CheckLinks(LinkCheck& check) const;
};

class NaviigationUIManager {
public:
    // Builds the button under `parent` at `center` (canvas units of the parent's frame).
    NaviigationUIManager(Node& parent, int factoryNum, float centerY, CoreValuesManager& hub,
                         const NavigationLinks& links);

    const int factoryNum;  // 1-based
    const std::string factoryId;

    // The button's picture and markers from the factory's record.
    void Refresh();
    // The button: the factory's window, and the camera to its building.
    void OpenFactoryUI();

    Button& GetButton() const { return *button_; }
    Node* breakObj = nullptr;
    Node* overstoragedObj = nullptr;
    Node* prodBonus = nullptr;
    Node* factoryAvailable = nullptr;

    static constexpr float kNotBoughtAlpha = 0.5f;

private:
    const FactoryEntity* Record() const;

    CoreValuesManager& hub_;
    const NavigationLinks& links_;
    Button* button_ = nullptr;
    Node* face_ = nullptr;
    Label* number_ = nullptr;
};

}  // namespace qm
