// The factory window's animations: a bottle changing on a tap (production waits for it, so it
// lasts exactly two halves of switchingBottleTime), a full box flying into the storage, and
// the blinking storage figure of a stalled factory.
#include <algorithm>
#include <cmath>

#include "catalogue/upgrade_catalogue.h"
#include "core/core_values_manager.h"
#include "platform/routine/wait.h"
#include "platform/scene/bar.h"
#include "platform/scene/idle_child.h"
#include "platform/scene/image.h"
#include "platform/scene/label.h"
#include "platform/tween/tween_manager.h"
#include "platform/tween/tween_wait.h"
#include "production/factory_ui/factory_ui_manager.h"
#include "shell/main_ui_manager.h"

namespace qm {
namespace {

// Setters through weak references: a node may go while its tween still runs.
auto AlphaSetter(NodeRef ref) {
    return [ref](float a) {
        if (Node* n = ref.Get()) n->SetAlpha(a);
    };
}
auto ScaleSetter(NodeRef ref) {
    return [ref](float s) {
        if (Node* n = ref.Get()) n->SetScale(s);
    };
}
auto PositionSetter(NodeRef ref) {
    return [ref](Vec2 p) {
        if (Node* n = ref.Get()) n->SetPosition(p);
    };
}
// An effect's node goes idle when its flight ends, for the next flight to take.
auto HideWhenDone(NodeRef ref) {
    return [ref] {
        if (Node* n = ref.Get()) n->SetActive(false);
    };
}

Node& AddDrop(Node& effects) {
    Node& drop = effects.AddChild("Drop");
    drop.SetSize({90, 90});
    drop.AddImage("drop");
    return drop;
}
Node& AddFlyingBox(Node& effects) {
    Node& box = effects.AddChild("FlyingBox");
    box.SetSize({150, 110});
    box.AddImage("box_closed").SetPreserveAspect(true);
    return box;
}
// Made with the window, so even a busier moment than any before finds them ready.
constexpr int kKeptDrops = 2 * FactoryWindowWidgets::kTaps;
constexpr int kKeptFlyingBoxes = 4;

}  // namespace

void FactoryUIManager::PrepareEffects() {
    for (int i = 0; i < kKeptDrops; ++i)
        AddDrop(*widgets_.effects).SetActive(false);
    for (int i = 0; i < kKeptFlyingBoxes; ++i)
        AddFlyingBox(*widgets_.effects).SetActive(false);
}

Routine FactoryUIManager::SwitchBottle(TapEntity* tap, float switchingBottleTime) {
    const float half = switchingBottleTime;
    int index = -1;
    if (curFactoryEntity != nullptr && !curFactoryEntity->tapEntities.empty()) {
        const std::ptrdiff_t at = tap - curFactoryEntity->tapEntities.data();
        if (at >= 0 && at < FactoryWindowWidgets::kTaps &&
            static_cast<std::size_t>(at) < curFactoryEntity->tapEntities.size()) {
            index = static_cast<int>(at);
        }
    }
    if (index >= 0 && isWindowOpen) {
        TapWidgets& w = widgets_.taps[static_cast<std::size_t>(index)];
        const void* tag = &w;
        tweens_.KillTarget(tag);
        // First half: the bar empties, a drop of the drink flies into the open box and the
        // finished bottle fades away.
        NodeRef barRef = w.barNode->Ref();
        tweens_
            .To<float>([barRef] { return barRef ? barRef.Get()->Get<Bar>()->Value() : 0.0f; },
                       [barRef](float v) {
                           if (Node* n = barRef.Get()) n->Get<Bar>()->SetValue(v);
                       },
                       0.0f, 0.1f)
            .SetTarget(tag);
        Node* idleDrop = TakeIdleChild(*widgets_.effects, "Drop");
        Node& drop = idleDrop ? *idleDrop : AddDrop(*widgets_.effects);
        drop.SetPosition(widgets_.effects->WorldToLocal(w.bottle->WorldCenter()));
        drop.SetScale(0.2f);
        drop.SetAlpha(1);
        Color liquid = curFactoryEntity->drinkEntity.fluidColor;
        liquid.a = 0.6f;
        drop.GetImage()->SetTint(liquid);
        NodeRef dropRef = drop.Ref();
        const Vec2 boxPoint = widgets_.effects->WorldToLocal(widgets_.boxPicture->WorldCenter());
        SequenceHandle flight = tweens_.Sequence();
        flight.Append(tweens_.FromTo<float>(0.2f, 1.0f, 0.3f, ScaleSetter(dropRef)))
            .Append(tweens_.FromTo<Vec2>(drop.Position(), boxPoint, 0.4f, PositionSetter(dropRef))
                        .SetEase(Ease::InQuad))
            .Insert(0.5f, tweens_.FromTo<float>(1.0f, 0.0f, 0.2f, AlphaSetter(dropRef)))
            .AppendCallback(HideWhenDone(dropRef));
        NodeRef bottleRef = w.bottle->Ref();
        tweens_.FromTo<float>(1.0f, 0.0f, half, AlphaSetter(bottleRef)).SetTarget(tag);
        // Second half: an empty bottle fades in and swells a little.
        tweens_
            .DelayedCall(
                half,
                [this, bottleRef, half, tag] {
                    Node* bottle = bottleRef.Get();
                    if (bottle == nullptr) return;
                    PackagingPreview::SetFluidFill(*bottle, 0);
                    tweens_.FromTo<float>(0.0f, 1.0f, half, AlphaSetter(bottleRef)).SetTarget(tag);
                    SequenceHandle swell = tweens_.Sequence();
                    swell.Append(tweens_.FromTo<float>(1.0f, 1.05f, half / 2, ScaleSetter(bottleRef)))
                        .Append(tweens_.FromTo<float>(1.05f, 1.0f, half / 2, ScaleSetter(bottleRef)));
                    swell.SetTarget(tag);
                })
            .SetTarget(tag);
    }
    // One wait for the whole change, so it ends on the same frame as a change with the window closed.
    co_await WaitSeconds(2.0 * half);
}

void FactoryUIManager::MoveBoxToStorage(bool addWaiting) {
    if (!isWindowOpen) return;
    routines_.Start(MoveBoxRoutine(addWaiting));
}

Routine FactoryUIManager::MoveBoxRoutine(bool addWaiting) {
    // The box closes in this same frame; the flight starts once the storage counts it.
    co_await WaitSeconds(addWaiting ? 0.2 : 0.0);
    if (!isWindowOpen || curFactoryEntity == nullptr) co_return;
    const FactoryEntity& entity = *curFactoryEntity;
    int level = 1;
    for (const UpgradeEntity& upgrade : entity.upgradeEntities) {
        if (upgrade.upgradeId == kMaxLotCountUpgrade) level = upgrade.upgradeLevel;
    }
    const int images = std::clamp(level, 1, FactoryWindowWidgets::kStorageBoxImages);
    const int slot =
        entity.storageCapacity > 0
            ? static_cast<int>(std::floor(static_cast<float>(images) *
                                          static_cast<float>(std::max(0, entity.curLotCount - 1)) /
                                          static_cast<float>(entity.storageCapacity)))
            : 0;
    Node& target =
        *widgets_.storageBaseBoxesImages[static_cast<std::size_t>(std::clamp(slot, 0, images - 1))];

    Node* idleBox = TakeIdleChild(*widgets_.effects, "FlyingBox");
    Node& flying = idleBox ? *idleBox : AddFlyingBox(*widgets_.effects);
    flying.SetPosition(widgets_.effects->WorldToLocal(widgets_.boxPicture->WorldCenter()));
    flying.SetScale(0);
    NodeRef flyingRef = flying.Ref();
    SequenceHandle flight = tweens_.Sequence();
    flight.Append(tweens_.FromTo<float>(0.0f, 1.0f, 0.3f, ScaleSetter(flyingRef)))
        .Append(tweens_
                    .FromTo<Vec2>(flying.Position(), widgets_.effects->WorldToLocal(target.WorldCenter()),
                                  0.5f, PositionSetter(flyingRef))
                    .SetEase(Ease::InOutQuad))
        .Join(tweens_.FromTo<float>(1.0f, 0.35f, 0.5f, ScaleSetter(flyingRef)))
        .AppendCallback(HideWhenDone(flyingRef));
    flight.SetTarget(this);

    // The open box empties: it shrinks away, comes back empty and pops.
    NodeRef boxRef = widgets_.boxPicture->Ref();
    TweenHandle shrink = tweens_.FromTo<float>(1.0f, 0.0f, 0.25f, ScaleSetter(boxRef)).SetTarget(this);
    co_await WaitTween(shrink);
    if (!isWindowOpen) {
        widgets_.boxPicture->SetScale(1);
        co_return;
    }
    widgets_.boxFill->GetImage()->SetFillAmount(0);
    widgets_.boxPercent->SetText("0%");
    mainUi_.MoneyAnimation(widgets_.boxPicture->WorldCenter(), mainUi_.Widgets().money->WorldCenter(), 4, 90,
                           true);
    TweenHandle pop = tweens_.FromTo<float>(0.0f, 1.1f, 0.2f, ScaleSetter(boxRef)).SetTarget(this);
    UpdateTapBox();
    UpdateStoragePart();
    co_await WaitTween(pop);
    tweens_.FromTo<float>(1.1f, 1.0f, 0.05f, ScaleSetter(boxRef)).SetTarget(this);
}

Routine FactoryUIManager::Blink() {
    _isBlinking = true;
    NodeRef occupancy = widgets_.occupancy->Ref();
    const FactoryEntity* blinking = curFactoryEntity;
    while (isWindowOpen && curFactoryEntity == blinking && blinking != nullptr && blinking->isOverstoraged) {
        // Out over 0.5 s, back in over 0.4 s, then a pause of 0.5 s.
        SequenceHandle cycle = tweens_.Sequence();
        cycle.Append(tweens_.FromTo<float>(1.0f, 0.0f, 0.5f, AlphaSetter(occupancy)))
            .Append(tweens_.FromTo<float>(0.0f, 1.0f, 0.4f, AlphaSetter(occupancy)))
            .AppendInterval(0.5f);
        cycle.SetTarget(this);
        co_await WaitTween(cycle);
    }
    if (Node* node = occupancy.Get()) node->SetAlpha(1);
    _isBlinking = false;
}

}  // namespace qm
