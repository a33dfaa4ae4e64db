// The money and crystal effects: eased in along their pace curve, backing away first when the
// curve starts below 0, landing on their counter (never swinging past it, however fast), and
// gone with a counter that went.
#include <gtest/gtest.h>

#include <memory>

#include "platform/scene/canvas.h"
#include "platform/scene/display_preferences.h"
#include "platform/scene/node.h"
#include "shell/effects/effect_manager.h"

namespace qm {
namespace {

// Spawns effects in a layer beside two counters and steps them by hand until they land. Each
// effect carries a node, its target counter and a curve time t; FixedUpdate moves it along the
// curve and removes it on arrival or once its target is destroyed. The tests watch the distance to
// the counter, the number still flying and the layer's children, since an effect must take its
// node with it.
constexpr float kStep = 0.02f;

class FlyEffects : public ::testing::Test {
protected:
    FlyEffects() {
        money_ = &canvas_->AddChild("Money");
        money_->SetPosition({540, 60});
        money_->SetSize({200, 80});
        crystals_ = &canvas_->AddChild("Crystals");
        crystals_->SetPosition({940, 60});
        crystals_->SetSize({120, 80});
        layer_ = &canvas_->AddChild("Effects");
        layer_->SetPivot({0, 0});
        layer_->SetSize({kCanvasWidth, kCanvasHeight});
    }
    // Both looks get the same speed and start time, so the two kinds differ here only in picture
    // and target. The targets are set before anything is spawned.
    std::unique_ptr<EffectManager> Make(float speed, float start) {
        FlyEffectsSO looks;
        looks.money = {"icon_coin", {80, 80}, speed, start};
        looks.crystal = {"icon_crystal", {80, 80}, speed, start};
        auto effects = std::make_unique<EffectManager>(*layer_, looks);
        effects->moneyTarget = money_;
        effects->crystalTarget = crystals_;
        return effects;
    }
    // Needs at least one effect in flight, because it looks at the front of the list.
    float DistanceToMoney(const EffectManager& effects) const {
        const Node* node = effects.Effects().front().node.Get();
        return (node->WorldCenter() - money_->WorldCenter()).Length();
    }

    std::unique_ptr<Node> canvas_ = MakeCanvasRoot("Canvas");
    Node* money_ = nullptr;
    Node* crystals_ = nullptr;
    Node* layer_ = nullptr;
};

TEST_F(FlyEffects, EachLandsOnItsCounterAndGoes) {
    struct Case {
        float speed, startDeltaTime;
        int maxSteps;
    };
    // The designers' pace; one starting on the curve's rise; one so fast a step outruns the way left.
    for (Case c : {Case{2400, -0.4f, 150}, Case{1500, 2.0f, 150}, Case{1e6f, 1.0f, 3}}) {
        SCOPED_TRACE(::testing::Message() << "speed " << c.speed << " start " << c.startDeltaTime);
        auto effects = Make(c.speed, c.startDeltaTime);
        effects->SpawnMoneyEffect({500, 1400});
        ASSERT_EQ(effects->Flying(), 1u);
        float before = DistanceToMoney(*effects);
        bool backedAway = false;
        int steps = 0;
        while (effects->Flying() > 0 && steps < c.maxSteps) {
            // Read before the step, since the effect may land during it and be gone.
            const float t = effects->Effects().front().t;
            effects->FixedUpdate(kStep);
            ++steps;
            // A landed effect leaves nothing to measure.
            if (effects->Flying() == 0) break;
            const float now = DistanceToMoney(*effects);
            // Curve time is still at or below 0 after this step: from -0.4 in steps of 0.02 that
            // lasts about 20 steps, in which the effect may back away.
            if (t + kStep <= 0) {
                backedAway = backedAway || now > before;
            } else {
                EXPECT_LE(now, before + 1e-3f);  // only ever closer once the curve is past 0
            }
            before = now;
        }
        EXPECT_EQ(effects->Flying(), 0u) << "still flying after " << steps << " steps";
        EXPECT_EQ(backedAway, c.startDeltaTime < 0);
        // Landing removes the node from the layer as well as the entry from the list.
        EXPECT_EQ(layer_->ChildCount(), 0u);
    }
}

TEST_F(FlyEffects, ACrystalGoesToItsOwnCounterAndAnEffectWhoseCounterWentIsRemoved) {
    auto effects = Make(2400, -0.4f);
    effects->SpawnCrystalEffect({300, 1500});
    effects->SpawnMoneyEffect({300, 1500});
    // 40 steps are 0.8 s, taking the curve time from -0.4 to about 0.4: past the backing away and
    // on the way to the counter.
    for (int i = 0; i < 40; ++i)
        effects->FixedUpdate(kStep);
    const Node* crystal = effects->Effects()[0].node.Get();
    ASSERT_NE(crystal, nullptr);
    EXPECT_LT((crystal->WorldCenter() - crystals_->WorldCenter()).Length(),
              (Vec2{300, 1500} - crystals_->WorldCenter()).Length());

    money_->Destroy();
    effects->FixedUpdate(kStep);
    ASSERT_EQ(effects->Flying(), 1u);  // the crystal flies on
    EXPECT_EQ(effects->Effects()[0].target.Get(), crystals_);
}

TEST_F(FlyEffects, NothingFliesWithReducedMotion) {
    auto effects = Make(2400, -0.4f);
    DisplayPreferences::SetCurrent({.reducedMotion = true});
    effects->SpawnMoneyEffect({500, 1400});
    effects->SpawnCrystalEffect({500, 1400});
    // Reset as soon as the spawning is done: the preference is shared, and other tests expect
    // motion.
    DisplayPreferences::SetCurrent({});
    EXPECT_EQ(effects->Flying(), 0u);
    EXPECT_EQ(layer_->ChildCount(), 0u);
}

}  // namespace
}  // namespace qm
