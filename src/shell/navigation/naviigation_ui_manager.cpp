/*
 * Builds one factory's button and redraws it from the factory's record in the hub. The constructor
 * creates the face, the number and four hidden markers; Refresh then sets the fade and switches
 * the markers. The record is looked up by id on each Refresh, so no pointer into the hub's list is
 * kept between calls. A click goes out through the shared links, which must be filled in before
 * the first click or Refresh.
 */
#include "shell/navigation/naviigation_ui_manager.h"

#include <algorithm>

#include "core/core_values_manager.h"
#include "platform/app/link_check.h"
#include "platform/scene/button.h"
#include "platform/scene/image.h"
#include "platform/scene/label.h"
#include "platform/scene/node.h"
#include "shell/main_ui_widgets.h"

namespace qm {

void NavigationLinks::CheckLinks(LinkCheck& check) const {
    // The production bonus link is left out on purpose: Refresh tests it before calling, while
    // these three are called without a test.
    check.Require("openFactoryWindow", openFactoryWindow)
        .Require("focusCamera", focusCamera)
        .Require("canBuild", canBuild);
}

namespace {

using namespace ui_style;

constexpr float kButtonSize = 116;
constexpr float kMarkerSize = 44;

// A marker in a corner of the button, wholly on it: a badge printed on the button's face.
Node& Marker(Node& button, const char* name, const char* art, Vec2 corner, Color tint) {
    // 58 - 22 - 2 = 34: the marker's centre lies 34 from the button's centre, so its outer edge is
    // at 56, 2 units inside the face.
    const float inset = kButtonSize / 2 - kMarkerSize / 2 - 2;
    Node& marker = ui::Picture(button, name, art, {corner.x * inset, corner.y * inset},
                               {kMarkerSize, kMarkerSize}, tint);
    marker.SetOverlapsByDesign(true);
    marker.SetActive(false);
    return marker;
}

}  // namespace

NaviigationUIManager::NaviigationUIManager(Node& parent, int number, float centerY, CoreValuesManager& hub,
                                           const NavigationLinks& links)
    : factoryNum(number), factoryId("factory_" + std::to_string(number)), hub_(hub), links_(links) {
    Node& node = parent.AddChild("Factory" + std::to_string(number));
    node.SetPosition({0, centerY});
    node.SetSize({kButtonSize, kButtonSize});
    node.AddImage("nav_button").SetTint(kPanelLight);
    face_ = &node;
    number_ = &ui::Text(node, "Number", std::to_string(number), {0, 4}, {60, 60}, 46, Color::White());
    number_->SetBold(true);
    node.FindChild("Number")->SetOverlapsByDesign(true);  // printed on the face
    button_ = &node.AddBehaviour<Button>();
    // The handler captures this, so the object must keep its address. The bar holds it through a
    // unique_ptr, and a growing vector does not move it.
    button_->onClick.Subscribe([this] { OpenFactoryUI(); });
    // The y axis points down, so {1, -1} is the top right. Each marker has its own corner, and
    // several can show at once.
    breakObj = &Marker(node, "Broken", "marker_broken", {1, -1}, kRed);
    overstoragedObj = &Marker(node, "Overstorage", "marker_overstorage", {1, 1}, kOrange);
    prodBonus = &Marker(node, "Bonus", "marker_bonus", {-1, -1}, kGold);
    factoryAvailable = &Marker(node, "Available", "marker_available", {-1, 1}, kGreen);
}

// Returns null when the hub has no record with this id. The pointer leads into the hub's list, so
// use it at once and do not store it.
const FactoryEntity* NaviigationUIManager::Record() const {
    for (const FactoryEntity& f : hub_.factoryEntities) {
        if (f.id == factoryId) return &f;
    }
    return nullptr;
}

void NaviigationUIManager::Refresh() {
    using namespace ui_style;
    // Without a record the button looks not bought and all four markers are hidden.
    const FactoryEntity* factory = Record();
    const bool bought = factory && factory->isBought;
    // The face and its number fade; the markers on it stay bright.
    const float alpha = bought ? 1.0f : kNotBoughtAlpha;
    face_->GetImage()->SetTint({kPanelLight.r, kPanelLight.g, kPanelLight.b, alpha});
    number_->SetColor({1, 1, 1, alpha});
    breakObj->SetActive(factory && std::any_of(factory->tapEntities.begin(), factory->tapEntities.end(),
                                               [](const TapEntity& t) { return t.isBroken; }));
    prodBonus->SetActive(bought && links_.isProductionBonusRunning && links_.isProductionBonusRunning());
    overstoragedObj->SetActive(factory && factory->isOverstoraged);
    // canBuild is asked only about a factory that has a record and is not bought yet.
    factoryAvailable->SetActive(factory && !bought && links_.canBuild(factoryId));
}

void NaviigationUIManager::OpenFactoryUI() {
    links_.openFactoryWindow(factoryId);
    links_.focusCamera(factoryId);
}

}  // namespace qm
