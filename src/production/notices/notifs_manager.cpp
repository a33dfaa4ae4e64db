/*
 * Keeps the column of notice icons in step with the factories. Update runs a timed check for
 * buildable factories, advances the blinks and hides the column under windows, while other code
 * can request a kind directly. The shown icons are entries in _currIcons that refer to nodes held
 * in kept_, so showing and clearing mostly toggles a node and edits the list. A tap clears its
 * kind, picks a factory by the state at that moment and hands its id to the factory window.
 */
#include "production/notices/notifs_manager.h"

#include <algorithm>
#include <cmath>

#include "core/core_values_manager.h"
#include "platform/app/game_time.h"
#include "platform/log.h"
#include "platform/scene/button.h"
#include "platform/scene/canvas.h"
#include "platform/scene/label.h"
#include "platform/text/localization.h"
#include "production/factories_manager.h"
#include "production/factory_view.h"
#include "shell/main_ui_widgets.h"

namespace qm {
namespace {

// Down the right edge below the top bar, across the screen from the navigation bar.
constexpr Vec2 kColumnTop{kCanvasWidth - 90, 330};

bool IsOverstoraged(const FactoryScript& factory) {
    return factory.factoryEntity && factory.factoryEntity->isOverstoraged;
}

bool HasBrokenTap(const FactoryScript& factory) {
    if (!factory.factoryEntity) return false;
    const auto& taps = factory.factoryEntity->tapEntities;
    return std::any_of(taps.begin(), taps.end(), [](const TapEntity& tap) { return tap.isBroken; });
}

std::string Caption(NotifType type) {
    return L::Localize("Notices." + NotifTypeName(type));
}

}  // namespace

// The flag is held by reference and read every frame, so the caller's variable must outlive the
// manager.
NotifsManager::NotifsManager(CoreValuesManager& hub, FactoriesManager& factories, Random& random, Node& parent,
                             const bool& isAnyWindowOpen)
    : hub_(hub), factories_(factories), random_(random), isAnyWindowOpen_(isAnyWindowOpen) {
    column_ = &parent.AddChild("Notices");
    column_->SetPosition(kColumnTop);
    column_->SetSize({kIconSize, kIconSize});
    _currIcons.reserve(kNotifTypeCount);
}

NotifsManager::~NotifsManager() = default;

// One cycle lasts 1.2 s: 0.3 s in gives 0.5, 0.6 gives 0, 0.9 gives 0.5 again. Negative times
// count as 0.
float NotifsManager::BlinkAlpha(float seconds) {
    const float phase = std::fmod(std::max(seconds, 0.0f), 2 * kFadeSeconds);
    return phase < kFadeSeconds ? 1 - phase / kFadeSeconds : (phase - kFadeSeconds) / kFadeSeconds;
}

bool NotifsManager::FactoryWindowOpen() const {
    return factoryWindow && factoryWindow->CurFactoryEntity() != nullptr;
}

// The pointer leads into _currIcons, so it goes stale once icons are added or removed.
const NotifIcon* NotifsManager::Find(NotifType type) const {
    for (const NotifIcon& icon : _currIcons) {
        if (icon.type == type && icon.icon) return &icon;
    }
    return nullptr;
}

void NotifsManager::Update(const GameTime& time) {
    if (time.time >= _refreshTime) {
        CheckForNotifs();
        // Counted from now rather than from the missed due time, so a long frame causes one check
        // and not a burst. The start value 0 makes the first Update check at once.
        _refreshTime = time.time + hub_.gameProperties.refreshTime;
    }
    DropGoneIcons();
    for (NotifIcon& icon : _currIcons)
        Blink(icon, time.deltaTime);
    column_->SetActive(!isAnyWindowOpen_);
}

void NotifsManager::Blink(NotifIcon& icon, float deltaTime) {
    if (!icon.blinking) return;
    Node* node = icon.icon.Get();
    if (node == nullptr) return;
    // Only a blink that has not started is held back; one already running goes on when the window
    // opens.
    if (icon.blinkSeconds == 0 && FactoryWindowOpen()) return;  // waits for the window to close
    icon.blinkSeconds += deltaTime;
    // Four blinks of 1.2 s end at 4.8 s, and the icon then stays fully opaque.
    if (icon.blinkSeconds >= kBlinks * 2 * kFadeSeconds) {
        icon.blinking = false;
        node->SetAlpha(1);
        return;
    }
    node->SetAlpha(BlinkAlpha(icon.blinkSeconds));
}

// Erases entries whose node reference is empty, keeping the order of the rest, and closes the gaps
// they leave in the column.
void NotifsManager::DropGoneIcons() {
    const auto gone = std::remove_if(_currIcons.begin(), _currIcons.end(),
                                     [](const NotifIcon& icon) { return !icon.icon; });
    if (gone == _currIcons.end()) return;
    _currIcons.erase(gone, _currIcons.end());
    PlaceIcons();
}

void NotifsManager::PlaceIcons() {
    float y = 0;
    for (NotifIcon& icon : _currIcons) {
        if (Node* node = icon.icon.Get()) {
            // Hung from the column's top: the first icon at 0, the second at 150, the third at
            // 300.
            node->SetPosition({0, y});
            y += kIconSpacing;
        }
    }
}

void NotifsManager::CollectAvailableFactories() {
    candidates_.clear();
    for (const FactoryScript& factory : factories_.localFactories) {
        const FactoryEntity* entity = factory.factoryEntity;
        if (entity && entity->isAvailable && !entity->isBought) candidates_.push_back(&factory);
    }
}

void NotifsManager::CheckForNotifs() {
    // Clearing keeps the capacity, so after this the list is refilled without allocating until
    // there are more factories.
    if (candidates_.capacity() < factories_.localFactories.size())
        candidates_.reserve(factories_.localFactories.size());
    CollectAvailableFactories();
    ShowFactoryNotif(candidates_, NotifType::NewFactory);
}

void NotifsManager::ShowFactoryNotif(const std::vector<const FactoryScript*>& factories, NotifType type) {
    if (factories.empty()) {
        TryClearUselessNotif(type);
    } else {
        TryShowNotif(type);
    }
}

void NotifsManager::TryShowNotif(NotifType type) {
    if (Find(type) == nullptr) ShowNotif(type);
}

// Needs availableNotifs filled beforehand; a kind missed here gets its icon when first shown.
void NotifsManager::PrepareIcons() {
    for (const NotifSO& so : availableNotifs)
        KeptIconFor(so);
}

NotifsManager::KeptIcon& NotifsManager::KeptIconFor(const NotifSO& so) {
    const NotifType type = so.Type();
    KeptIcon& kept = kept_[static_cast<std::size_t>(type)];
    // The early return also keeps the tap subscribed once per node; a second subscription would
    // run OpenNotif twice for one tap.
    if (kept.node) return kept;
    Node& node = ui::Picture(*column_, NotifTypeName(type), so.sprite, {0, 0}, {kIconSize, kIconSize});
    ui::Text(node, "Text", Caption(type), {0, kIconSize * 0.36f},
             {kIconSize - 12, 34}, 26, Color::White())
        .SetBestFit(true);
    node.SetActive(false);
    kept.node = node.Ref();
    kept.btn = &node.AddBehaviour<Button>();
    kept.btn->onClick.Subscribe([this, type] { OpenNotif(type); });
    kept.language = L::CurrentLanguage();
    return kept;
}

// Go through TryShowNotif unless the kind is known to be hidden: each kind has a single kept node,
// and a second call would list it twice.
void NotifsManager::ShowNotif(NotifType type) {
    const auto so = std::find_if(availableNotifs.begin(), availableNotifs.end(),
                                 [type](const NotifSO& n) { return n.Type() == type; });
    if (so == availableNotifs.end()) {
        log::Warningf("No notifSO with {} type", NotifTypeName(type));
        return;
    }
    DropGoneIcons();
    KeptIcon& kept = KeptIconFor(*so);
    Node* node = kept.node.Get();
    if (kept.language != L::CurrentLanguage()) {
        node->FindChild("Text")->GetLabel()->SetText(Caption(type));
        kept.language = L::CurrentLanguage();
    }
    node->SetActive(true);
    // A notice cleared in mid-blink leaves its node partly faded, so the opacity is reset before
    // reuse.
    node->SetAlpha(1);
    node->SetAsLastSibling();
    NotifIcon icon;
    icon.type = type;
    icon.icon = kept.node;
    icon.btn = kept.btn;
    icon.blinking = type != openedNotif;
    _currIcons.push_back(std::move(icon));
    PlaceIcons();
}

void NotifsManager::TryClearUselessNotif(NotifType type) {
    bool removed = false;
    for (NotifIcon& icon : _currIcons) {
        if (icon.type != type) continue;
        if (Node* node = icon.icon.Get()) node->SetActive(false);  // kept for the next notice
        // Emptying the reference only marks the entry; the erase waits until the loop is done, as
        // it would invalidate the iteration.
        icon.icon = {};
        removed = true;
    }
    if (removed) DropGoneIcons();
}

// Picks the buildable factory with the lowest required level: for levels 5, 3, 3 the second one
// wins.
const FactoryScript* NotifsManager::NewFactoryToOpen() const {
    const FactoryScript* best = nullptr;
    for (const FactoryScript& factory : factories_.localFactories) {
        const FactoryEntity* entity = factory.factoryEntity;
        if (!entity || !entity->isAvailable || entity->isBought) continue;
        if (best == nullptr || factory.requiredLevel < best->requiredLevel) best = &factory;  // first among equals
    }
    return best;
}

// Reuses candidates_, so a list collected earlier is lost. The empty case returns before the draw,
// which needs at least one index to choose from.
const FactoryScript* NotifsManager::DrawFactory(bool (*matches)(const FactoryScript&)) {
    candidates_.clear();
    for (const FactoryScript& factory : factories_.localFactories) {
        if (matches(factory)) candidates_.push_back(&factory);
    }
    if (candidates_.empty()) return nullptr;
    return candidates_[static_cast<std::size_t>(random_.Range(0, static_cast<int>(candidates_.size())))];
}

// The kind is recorded first, so if its factory is still unbought at the next check, the icon
// comes back without blinking. The state may have changed since the notice appeared; when no
// factory matches any more, the icon goes and no window opens.
void NotifsManager::OpenNotif(NotifType type) {
    openedNotif = type;
    TryClearUselessNotif(type);
    const FactoryScript* factory = nullptr;
    switch (type) {
        case NotifType::NewFactory: factory = NewFactoryToOpen(); break;
        case NotifType::FactoryOverstorage: factory = DrawFactory(&IsOverstoraged); break;
        case NotifType::FactoryOverload: factory = DrawFactory(&HasBrokenTap); break;
        default: break;
    }
    if (factory && factoryWindow) factoryWindow->OpenFactoryWindow(factory->mId);
}

}  // namespace qm
