/*
 * Plays short visual effects on nodes that may be destroyed while an effect runs, so they are held
 * by NodeRef and looked up again at each use. Shakes are advanced by Update, which must be called
 * every frame; coin bursts run as a routine that starts tweens, and button rings are tweens alone.
 * Coins and rings are reused: an inactive coin or a ring that isn't busy is free for the next
 * effect.
 */
#include "shell/ui_effects.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <numbers>
#include <utility>

#include "platform/log.h"
#include "platform/routine/wait.h"
#include "platform/scene/display_preferences.h"
#include "platform/scene/image.h"
#include "platform/tween/tween_manager.h"
#include "platform/tween/tween_wait.h"

namespace qm {

// A 200x160 picture in a 100x50 box becomes 100x80 by width, then 62.5x50 by height. The second
// step only shrinks, so the width still fits. A picture smaller than the box is not enlarged.
void FitPicture(Node& image, Vec2 pictureSize, SpriteAlign align) {
    const Vec2 box = image.Size();
    Vec2 size = pictureSize;
    if (size.x <= 0 || size.y <= 0) return;  // no picture: the box stays as it was
    if (size.x > box.x) size = size * (box.x / size.x);
    if (size.y > box.y) size = size * (box.y / size.y);
    if (align == SpriteAlign::bottom) {
        // The node's bottom edge in the parent's frame stays where it was.
        const float oldBottom = image.Position().y + (1 - image.Pivot().y) * box.y * image.Scale().y;
        const float newBottom = image.Position().y + (1 - image.Pivot().y) * size.y * image.Scale().y;
        // With pivot 0.5, scale 1 and y 0, a box 100 high has its bottom at 50. A picture 60 high
        // would end at 30, so the node moves down by 20.
        image.SetPosition({image.Position().x, image.Position().y + oldBottom - newBottom});
    }
    // This replaces the box size: a later call on the same node measures against the fitted size
    // unless the box is set again first.
    image.SetSize(size);
}

UiEffects::UiEffects(Node& layer, TweenManager& tweens, RoutineScheduler& scheduler, Random& random)
    : layer_(layer), tweens_(tweens), random_(random), routines_(scheduler) {
    // A few bursts' worth made at start, so even a busier moment than any before finds them.
    coins_.reserve(kKeptCoins);
    for (int i = 0; i < kKeptCoins; ++i)
        AddCoin("icon_coin").SetActive(false);
}

UiEffects::~UiEffects() {
    // The other tweens capture only NodeRefs, so they can outlive this object.
    tweens_.KillTarget(this);  // the pool's return calls point back here
}

// ---- shakes ----

bool UiEffects::Shake(Node& item, float total, float decreasePoint, float angle) {
    // total matters only for this check; Update times the shake by decreasePoint alone.
    if (decreasePoint >= total) {
        log::Error("decreasePoint must be less than totalShakeDuration...Exiting");
        return false;
    }
    // A second shake would record the displaced position as its rest position and leave the
    // element there.
    if (IsShaking(item)) return false;
    if (DisplayPreferences::Current().reducedMotion) return false;  // the element stays still
    shakes_.push_back({item.Ref(), item.Position(), item.Rotation(), decreasePoint, angle, 0});
    return true;
}

bool UiEffects::IsShaking(const Node& item) const {
    return std::any_of(shakes_.begin(), shakes_.end(),
                       [&](const ShakeState& s) { return s.node.Get() == &item; });
}

void UiEffects::Update(float deltaTime) {
    for (ShakeState& shake : shakes_) {
        Node* node = shake.node.Get();
        if (node == nullptr) continue;
        shake.elapsed += deltaTime;
        // Full strength for decreasePoint seconds, then fading linearly over as long again.
        float strength = 1;
        if (shake.elapsed > shake.decreasePoint) {
            // With decreasePoint 0.5, strength is 1 up to 0.5 s, 0.5 at 0.75 s and 0 at 1 s. A
            // decreasePoint of 0 ends the shake at once instead of dividing by zero.
            strength =
                shake.decreasePoint > 0 ? 1 - (shake.elapsed - shake.decreasePoint) / shake.decreasePoint : 0;
        }
        if (strength <= 0) {
            node->SetPosition(shake.restPosition);
            node->SetRotation(shake.restRotation);
            // An empty reference marks the shake as finished. It is erased after the loop,
            // together with those whose node is gone, since erasing here would upset the
            // iteration.
            shake.node = {};
            continue;
        }
        // A random point of the unit disc.
        const float turn = random_.Range(0.0f, 2 * std::numbers::pi_v<float>);
        // The square root spreads the points evenly over the disc: a draw of 0.25 gives radius
        // 0.5, which encloses a quarter of the area. Without it they would crowd the centre.
        const float radius = std::sqrt(random_.Range(0.0f, 1.0f));
        // At full strength this is 0.02 x 192 = 3.84 canvas units.
        const float amplitude = kShakeOffset * kCanvasUnitsPerShakeUnit * strength;
        // Offsets start from the rest position, not the current one, so they don't add up from
        // frame to frame.
        node->SetPosition(shake.restPosition +
                          Vec2{std::cos(turn) * radius * amplitude, std::sin(turn) * radius * amplitude});
        const float maxAngle = shake.angle * strength;
        node->SetRotation(shake.restRotation + random_.Range(-maxAngle, maxAngle));
    }
    std::erase_if(shakes_, [](const ShakeState& s) { return !s.node; });
}

// ---- coins ----

void UiEffects::CoinBurst(Vec2 start, Vec2 end, int count, float range, std::function<void()> arrived,
                          std::string art) {
    routines_.Start(CoinRoutine(start, end, count, range, std::move(arrived), std::move(art)));
}

std::size_t UiEffects::FlyingCoins() const {
    return static_cast<std::size_t>(std::count_if(coins_.begin(), coins_.end(), [](const NodeRef& coin) {
        const Node* node = coin.Get();
        return node != nullptr && node->IsActiveSelf();
    }));
}

Node& UiEffects::TakeCoin(const std::string& art) {
    for (const NodeRef& ref : coins_) {
        Node* coin = ref.Get();
        if (coin == nullptr || coin->IsActiveSelf()) continue;
        coin->SetActive(true);
        coin->SetAsLastSibling();  // on top, as a new coin would be
        coin->GetImage()->SetArtId(art);
        return *coin;
    }
    std::erase_if(coins_, [](const NodeRef& coin) { return !coin; });
    return AddCoin(art);
}

Node& UiEffects::AddCoin(const std::string& art) {
    Node& coin = layer_.AddChild("Coin");
    coin.SetSize({64, 64});
    coin.AddImage(art).SetPreserveAspect(true);
    coin.SetOverlapsByDesign(true);  // flies across whatever is on screen
    coins_.push_back(coin.Ref());
    return coin;
}

Vec2 UiEffects::BurstPoint(Vec2 start, float range) {
    // Redrawn until it lies clear of the start, so the burst reads as a burst. A handful of
    // tries always suffices in practice; the last one is taken anyway.
    Vec2 point = start;
    for (int attempt = 0; attempt < 32; ++attempt) {
        point = start + Vec2{random_.Range(-range, range), random_.Range(-range, range)};
        // With range 100 a point must lie at least 40 units from the start; about one draw in
        // eight falls closer. With range 0 the first draw passes.
        if ((point - start).Length() >= 0.4f * range) break;
    }
    return point;
}

// Parameters are taken by value because the routine goes on after CoinBurst has returned.
Routine UiEffects::CoinRoutine(Vec2 start, Vec2 end, int count, float range, std::function<void()> arrived,
                               std::string art) {
    // Keeps the index inside the array and the division below away from zero: 0 asks for one coin,
    // 50 for twenty.
    count = std::clamp(count, 1, kMaxCoins);
    // The coins are taken from those of earlier bursts that have landed, and go idle again
    // when they land.
    std::array<NodeRef, kMaxCoins> mine;
    for (int i = 0; i < count; ++i) {
        Node& coin = TakeCoin(art);
        coin.SetPosition(layer_.WorldToLocal(start));
        NodeRef ref = coin.Ref();
        mine[static_cast<std::size_t>(i)] = ref;
        const Vec2 target = layer_.WorldToLocal(BurstPoint(start, range));
        auto get = [ref] { return ref ? ref.Get()->Position() : Vec2{}; };
        auto set = [ref](Vec2 p) {
            if (Node* n = ref.Get()) n->SetPosition(p);
        };
        tweens_.To<Vec2>(get, set, target, random_.Range(0.2f, 0.5f)).SetEase(Ease::OutQuad);
        // Spreads the launches over 0.2 s in total, so four coins leave 0.05 s apart.
        co_await WaitSeconds(0.2 / count);
    }
    co_await WaitSeconds(0.4);
    TweenHandle last;
    const Vec2 landing = layer_.WorldToLocal(end);
    for (int i = 0; i < count; ++i) {
        const NodeRef& ref = mine[static_cast<std::size_t>(i)];
        auto get = [ref] { return ref ? ref.Get()->Position() : Vec2{}; };
        auto set = [ref](Vec2 p) {
            if (Node* n = ref.Get()) n->SetPosition(p);
        };
        last = tweens_.To<Vec2>(get, set, landing, 0.5f).SetEase(Ease::InQuad);
    }
    // These tweens start together and last 0.5 s each, so waiting for the last one covers them
    // all.
    co_await WaitTween(last);
    co_await WaitSeconds(0.75);
    // The coins are still active here, so a burst started by this callback can't take them.
    if (arrived) arrived();
    // Slots beyond count hold empty references and are skipped.
    for (const NodeRef& ref : mine) {
        if (Node* n = ref.Get()) n->SetActive(false);
    }
}

// ---- button effects ----

void UiEffects::ButtonEffect(Vec2 position) {
    PooledEffect* effect = nullptr;
    for (PooledEffect& pooled : pool_) {
        if (pooled.node && !pooled.busy) effect = &pooled;
    }
    if (effect == nullptr) {
        Node& node = layer_.AddChild("BtnEffect");
        node.AddImage("ring").SetTint({1, 1, 1, 0.8f});
        pool_.push_back({node.Ref(), false});
        // Taken after push_back, which may move the pool's entries.
        effect = &pool_.back();
    }
    Node& node = *effect->node.Get();
    effect->busy = true;
    // A reused ring was left inactive, enlarged and transparent, so its starting state is set
    // again in full.
    node.SetActive(true);
    node.SetPosition(layer_.WorldToLocal(position));
    node.SetSize({120, 120});
    node.SetScale(0.4f);
    node.SetAlpha(1);
    // The callbacks keep this reference, not `effect`, because a later press may grow the pool and
    // move its entries. The unscaled clock lets the ring play while game time is slowed or
    // stopped.
    NodeRef ref = effect->node;
    tweens_
        .To<float>([ref] { return ref ? ref.Get()->Scale().x : 1.0f; },
                   [ref](float s) {
                       if (Node* n = ref.Get()) n->SetScale(s);
                   },
                   1.6f, 0.45f)
        .SetClock(TweenClock::Unscaled);
    tweens_
        .To<float>([ref] { return ref ? ref.Get()->Alpha() : 0.0f; },
                   [ref](float a) {
                       if (Node* n = ref.Get()) n->SetAlpha(a);
                   },
                   0.0f, 0.45f)
        .SetClock(TweenClock::Unscaled);
    // Back to the pool after its second.
    tweens_
        .DelayedCall(kButtonEffectSeconds,
                     [this, ref] {
                         // The entry is found again by its node, as its address may have changed
                         // since the press.
                         for (PooledEffect& pooled : pool_) {
                             if (pooled.node.Get() == ref.Get()) pooled.busy = false;
                         }
                         if (Node* n = ref.Get()) n->SetActive(false);
                     })
        .SetClock(TweenClock::Unscaled)
        .SetTarget(this);
}

}  // namespace qm
