#pragma once
// The factory navigation bar down the left edge of the main screen: the settings button on
// top, then one button per factory (NaviigationUIManager). It steps aside while a window
// covers the town and while a hint leads the player (its bubble may take that side). The
// buttons' markers are refreshed when the bar shows and every second
// while it stays shown.
#include <functional>
#include <memory>
#include <vector>

#include "shell/navigation/naviigation_ui_manager.h"

namespace qm {

class Button;
class CoreValuesManager;
class LinkCheck;
class Node;

class NavigationBar {
public:
    static constexpr float kRefreshSeconds = 1;

    // `factories` buttons, numbered from 1, under the main screen's root.
    NavigationBar(Node& mainScreen, CoreValuesManager& hub, int factories, bool& isAnyWindowOpen);
    ~NavigationBar();
    NavigationBar(const NavigationBar&) = delete;
    NavigationBar& operator=(const NavigationBar&) = delete;

    NavigationLinks links;
    std::function<void()> openSettings;
    std::function<bool()> isHintShown;

    void CheckLinks(LinkCheck& check) const;

    // Every frame (scaled seconds): shown or hidden, and the markers' refresh.
    void Update(float deltaTime);
    void RefreshAll();

    Node& Root() const { return *root_; }
    Button& SettingsButton() const { return *settings_; }
    const std::vector<std::unique_ptr<NaviigationUIManager>>& Buttons() const { return buttons_; }

private:
    Node* root_ = nullptr;
    Button* settings_ = nullptr;
    std::vector<std::unique_ptr<NaviigationUIManager>> buttons_;
    bool& isAnyWindowOpen_;
    bool shown_ = false;
    float untilRefresh_ = 0;
};

}  // namespace qm
