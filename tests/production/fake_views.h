/*
 * Test doubles that stand in for the views the factory code calls. Requests are counted or listed
 * in public fields, while answers come from fields the test sets beforehand. Nothing resets them,
 * so a test clears or compares them itself.
 */
#pragma once
// Stand-ins for the factory window and a site's town object that record what production asks
// of them.
#include <string>
#include <vector>

#include "platform/routine/wait.h"
#include "production/factory_script.h"
#include "production/factory_view.h"

namespace qm::testing {

class FakeFactoryView : public IFactoryView {
public:
    // Not owned; null means the window shows no factory.
    const FactoryEntity* shown = nullptr;
    std::vector<std::string> opened;
    int closed = 0, tapsRebuilt = 0, markersCleared = 0, boxMoves = 0, switchAnimations = 0;

    const FactoryEntity* CurFactoryEntity() const override { return shown; }
    // Takes as long as a bottle change: a switching time of 0.4 gives a wait of 0.8 seconds.
    Routine SwitchBottle(TapEntity*, float switchingBottleTime) override {
        ++switchAnimations;
        co_await WaitSeconds(2.0 * switchingBottleTime);
    }
    void MoveBoxToStorage(bool) override { ++boxMoves; }
    void UpdateTaps() override { ++tapsRebuilt; }
    void ClearRepairMarkers() override { ++markersCleared; }
    void OpenFactoryWindow(std::string_view id) override { opened.emplace_back(id); }
    void CloseFactoryWindow(bool) override { ++closed; }
};

class FakeSiteView : public IFactorySiteView {
public:
    int rings = 0;
    std::vector<double> earnings;
    void EarningCircleAnim() override { ++rings; }
    void EarningsAnim(double money) override { earnings.push_back(money); }
};

class FakeEmployeeSlot : public IEmployeeSlot {
public:
    bool filled = false;
    EmployeeTraits traits;
    // Points into this slot, so edits to the traits show through a pointer handed out earlier.
    const EmployeeTraits* Employee() const override { return filled ? &traits : nullptr; }
};

}  // namespace qm::testing
