#pragma once
// The factory window's widget tree, built once (hidden) under the scene's canvas. Node names
// are stable so that scripts and tests find everything by path:
//
//   FactoryWindow
//     Dim, Panel, CloseButton, Name
//     BuildPanel         Picture, DrinkName, BuildTime, Cost, BuildButton
//     ConstructionPanel  Picture, Timer, Bar, SkipButton (Text "x{price}")
//     Production
//       DrinkInfo   Preview, DrinkName, DrinkDesc, PriceUpgrade, CreateDrink, Ingredients/Slot0..,
//                   InfoBars/BoxEarnings, InfoBars/BoxesPerMinute, Metrics/Metric0..2, Speed,
//                   StageBar (Fill, Reward, NextReward, Percent, Profit)
//       Taps        Tap0..Tap2 (Nozzle, Bottle, Bar, BuyButton/Cost, Repairing, Hint)
//       Box         Picture (Fill), Percent
//       Storage     Level, Occupancy (Bar, Percent), Capacity, Boxes, TakenOut, BoxRow/Box0..
//       Upgrades    Item0..Item2 (Icon, Name, Level, Value, Bar, Button/Price, Hint)
//       EmployeeBar Photo, Stars/Star0..4
#include <array>
#include <vector>

#include "platform/math.h"

namespace qm {

class Bar;
class Button;
class Label;
class Node;

// One tap position: its buy button and price, the bottle being filled, its fill bar and the
// repairing marker.
struct TapWidgets {
    Node* root = nullptr;
    Node* bottle = nullptr;  // a packaging preview
    Bar* bar = nullptr;
    Node* barNode = nullptr;
    Button* buyButton = nullptr;
    Label* cost = nullptr;
    Node* repairing = nullptr;
    Label* repairText = nullptr;
    Node* hint = nullptr;  // tapBuyBtnEffect
    Node* nozzle = nullptr;
};

// One upgrade of the factory: icon, name, level, value, level bar and the buy button.
struct UpgradeItemWidgets {
    Node* root = nullptr;
    Node* icon = nullptr;
    Label* name = nullptr;
    Label* description = nullptr;
    Label* level = nullptr;
    Label* value = nullptr;
    Bar* bar = nullptr;
    Button* button = nullptr;
    Label* price = nullptr;
    Node* hint = nullptr;  // upgradeBtnEffect
};

struct FactoryWindowWidgets {
    static constexpr int kTaps = 3;
    static constexpr int kUpgrades = 3;
    static constexpr int kStorageBoxImages = 10;
    static constexpr int kIngredientSlots = 3;
    static constexpr int kMetrics = 3;

    Node* root = nullptr;
    Button* closeButton = nullptr;
    Label* name = nullptr;

    // Build and construction panels.
    Node* buildPanel = nullptr;
    Node* buildPicture = nullptr;
    Label* buildDrinkName = nullptr;
    Label* buildTime = nullptr;
    Label* buildCost = nullptr;
    Button* buildButton = nullptr;
    Node* constructionPanel = nullptr;
    Label* constructionDrinkName = nullptr;
    Label* constructionTimer = nullptr;
    Bar* constructionBar = nullptr;
    Button* skipButton = nullptr;
    Label* skipPrice = nullptr;

    // The producing factory.
    Node* production = nullptr;
    Node* drinkInfo = nullptr;
    Node* drinkPreview = nullptr;
    Label* drinkName = nullptr;
    Label* drinkDesc = nullptr;
    Label* priceUpgrade = nullptr;  // priceUpgradeItem: the recipe's name and level
    Button* createDrink = nullptr;
    std::array<Node*, kIngredientSlots> ingredientSlots{};
    Node* boxEarnings = nullptr;
    Bar* boxEarningsBar = nullptr;
    Label* boxEarningsText = nullptr;
    Node* boxesPerMinute = nullptr;
    Bar* boxesPerMinuteBar = nullptr;
    Label* boxesPerMinuteText = nullptr;
    std::array<Label*, kMetrics> metrics{};  // textMetrics by type: capacity, filling time, price
    Label* speedText = nullptr;              // the production-speed readout
    Bar* stageBar = nullptr;
    Node* stageBarNode = nullptr;
    Label* stageReward = nullptr;
    Label* stageNextReward = nullptr;
    Label* stagePercent = nullptr;
    Label* stageProfit = nullptr;

    Node* tapsPart = nullptr;
    std::array<TapWidgets, kTaps> taps;

    Node* box = nullptr;
    Node* boxPicture = nullptr;
    Node* boxFill = nullptr;
    Label* boxPercent = nullptr;

    Node* storagePart = nullptr;
    Label* storageLevel = nullptr;
    Node* occupancy = nullptr;  // the bar and percentage that blink while overstoraged
    Bar* occupancyBar = nullptr;
    Label* occupancyPercent = nullptr;
    Label* capacity = nullptr;
    Label* boxesInStorage = nullptr;
    Label* takenOut = nullptr;
    std::array<Node*, kStorageBoxImages> storageBaseBoxesImages{};

    Node* upgradesPart = nullptr;
    std::array<UpgradeItemWidgets, kUpgrades> upgradeItems;

    Node* employeeBar = nullptr;
    std::array<Node*, 5> employeeStars{};

    // Flying things of the animations (bottles' liquid, boxes, coins).
    Node* effects = nullptr;
};

// Builds the window (hidden) under the scene's canvas.
FactoryWindowWidgets BuildFactoryWindowWidgets(Node& canvas);

}  // namespace qm
