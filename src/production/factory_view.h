#pragma once
// What production asks of the factory window (FactoryUIManager implements it). With no window
// wired production uses NullFactoryView: like a closed window it shows no factory, so every
// "if the window shows this factory" step is skipped.
#include <string_view>

#include "platform/routine/routine.h"
#include "records/records.h"

namespace qm {

class IFactoryView {
public:
    virtual ~IFactoryView() = default;

    // The factory the window shows (its curFactoryEntity), or nullptr while it is closed.
    virtual const FactoryEntity* CurFactoryEntity() const = 0;
    bool Shows(const FactoryEntity& factory) const { return CurFactoryEntity() == &factory; }

    // The bottle-change animation of a tap, which the bottle change waits for while the window
    // shows its factory. It lasts two halves of switchingBottleTime.
    virtual Routine SwitchBottle(TapEntity* tap, float switchingBottleTime) = 0;
    // The box moving into storage after a box closes.
    virtual void MoveBoxToStorage(bool addWaiting) { (void)addWaiting; }

    virtual void UpdateTapsFilling() {}  // the tap fill bars
    virtual void UpdateTaps() {}         // rebuilds the tap widgets and their repair markers
    virtual void ClearRepairMarkers() {}
    virtual void UpdateTapBox() {}
    virtual void UpdateStoragePart() {}
    virtual void UpdateBuildingPart() {}  // the construction panel
    virtual void UpdateUpgradesValues() {}
    virtual void UpdateDrinkTypeValues() {}  // the stage bar of the drink level

    virtual void OpenFactoryWindow(std::string_view factoryId) { (void)factoryId; }
    virtual void CloseFactoryWindow(bool enableEnv) { (void)enableEnv; }
};

// The stand-in while no window exists: shows nothing.
class NullFactoryView final : public IFactoryView {
public:
    const FactoryEntity* CurFactoryEntity() const override { return nullptr; }
    Routine SwitchBottle(TapEntity* tap, float switchingBottleTime) override;
};

}  // namespace qm
