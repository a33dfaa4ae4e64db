#pragma once
// One factory site of the town as the production code sees it: its designer data (with the
// build cost and time that remote configuration may replace), its bound save record, the
// employee slot and what the town shows of it.
#include <string>
#include <vector>

#include "catalogue/factory_sites.h"
#include "platform/math.h"
#include "records/records.h"

namespace qm {

// The characteristics an assigned employee brings to a factory.
struct EmployeeTraits {
    float management = 0;
    float finance = 0;
    float chemistry = 0;
    float technology = 0;
};

// The employee slot of a site (filled by the office's hiring).
class IEmployeeSlot {
public:
    virtual ~IEmployeeSlot() = default;
    // The employee's traits, or nullptr while the slot is empty.
    virtual const EmployeeTraits* Employee() const = 0;
};

// Animations of the site's object in the town (the site's icon over the town draws them).
class IFactorySiteView {
public:
    virtual ~IFactorySiteView() = default;
    // After every produced drink: the box-progress ring.
    virtual void EarningCircleAnim() {}
    // After every box payment: the amount rising above the factory.
    virtual void EarningsAnim(double money) { (void)money; }
};

// Which parts of the site the town shows (written by UpdateFactoriesPart, read by the town).
struct FactorySiteLook {
    bool builtFactory = false;  // the producing building
    bool constructFac = false;  // the construction site
    bool baseFac = false;       // the empty plot
    bool canvas = true;         // the site's tap target and labels
    bool factoryBtn = true;     // tapping the site opens its window
    bool requiredLvlText = false;
    std::string requiredLvlLabel;    // "{0}lvl" of the next site to unlock
    bool contractCircleObj = false;  // box-progress ring (bought)
    bool buildCircleObj = false;     // construction ring (building)
    float buildCircleFill = 0;       // construction progress, 0..1
};

class FactoriesManager;

class FactoryScript {
public:
    FactoriesManager* factoriesManager = nullptr;  // the manager that made the site (SetupSites)

    std::string mId;  // equals the record's id
    int requiredLevel = 1;
    double buildCost = 0;  // designer value until remote configuration replaces it
    int buildTime = 0;     // seconds; likewise
    FactoryDrinkTypeSO factoryDrinkType;
    bool hasContractRing = true;

    FactoryEntity* factoryEntity = nullptr;  // bound by PrepareFactories
    IEmployeeSlot* employeeSlot = nullptr;   // optional: empty until the office hires for the site
    IFactorySiteView* siteView = nullptr;    // the site's icon, made once the data is prepared
    FactorySiteLook look;

    // ---- touches on the site (town coordinates of the pointer, canvas units) ----
    // A press and release less than 10 units apart is a tap: it opens the factory window. A
    // longer movement is a camera drag and does nothing here.
    void FingerDown(Vec2 pointer);
    void FingerUp(Vec2 pointer);
    // A tap on the site: opens its factory window (the next site to unlock has none).
    void Tap();
    Vec2 _startTouchPos;
    bool touchStarted = false;
    static constexpr float kTapMovement = 10;

    // ---- the icon above the site ----
    // After every produced drink: the box-progress ring; after a box payment: the amount.
    void EarningCircleAnim();
    void EarningsAnim(double money);
    // The storage check after an upgrade (the storage may now be over its capacity).
    void CheckLotCount();

    // The text events and log lines name the site's drink type with.
    std::string DrinkTypeText() const { return factoryDrinkType.AssetText(); }
    DrinkTypeObject* DrinkType() const { return factoryDrinkType.drinkTypeObject; }

    // What the production loop keeps per tap between frames, beside the record. A tap never
    // has two changes at once (its isSwitching flag guards it).
    struct TapClock {
        bool changeRunning = false;         // a bottle change, counted down by the loop
        bool changeWaitsForWindow = false;  // the window's animation routine carries it instead
        double changeSecondsLeft = 0;
        // Game time the tap has had but not yet used: a frame it spends starting a repair
        // costs it nothing, so a tap loses no time to how long frames are.
        double owedSeconds = 0;
    };
    std::vector<TapClock> tapClocks;
    TapClock& ClockOf(std::size_t tap) {
        if (tap >= tapClocks.size()) tapClocks.resize(tap + 1);
        return tapClocks[tap];
    }
};

}  // namespace qm
