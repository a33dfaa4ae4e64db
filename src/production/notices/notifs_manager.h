#pragma once
// The event notices: small blinking icons in a column on the main screen, each pointing the
// player at a factory that needs them: one that can be built, a storage that is full. At most
// one icon per kind is shown; tapping one removes it and opens a matching factory's window.
//
//     Update          every frame: the regular new-factory check, the blinks
//     CheckForNotifs  also when a window closes and when a truck has loaded
//     TryShowNotif    a request (the full-storage notice, from production)
//
// The icons are not saved: the new-factory notice comes back at the next check.
#include <array>
#include <string>
#include <vector>

#include "platform/app/link_check.h"
#include "platform/random.h"
#include "platform/scene/node.h"
#include "production/notices/notif_type.h"
#include "production/notices/notifs_content.h"

namespace qm {

class Button;
class CoreValuesManager;
class FactoriesManager;
class FactoryScript;
class IFactoryView;
struct GameTime;

// One shown icon.
struct NotifIcon {
    NotifType type = NotifType::CompletedContract;
    NodeRef icon;
    Button* btn = nullptr;
    // Blinking: waits until no factory window is open, then fades out and in kBlinks times.
    bool blinking = false;
    float blinkSeconds = 0;
};

class NotifsManager {
public:
    // The icons go into a column under `parent` (the main screen), hidden while a window
    // covers the screen (`isAnyWindowOpen`).
    NotifsManager(CoreValuesManager& hub, FactoriesManager& factories, Random& random, Node& parent,
                  const bool& isAnyWindowOpen);
    ~NotifsManager();
    NotifsManager(const NotifsManager&) = delete;
    NotifsManager& operator=(const NotifsManager&) = delete;

    std::vector<NotifSO> availableNotifs;
    IFactoryView* factoryWindow = nullptr;  // the factory window the icons open
    NotifType openedNotif = NotifType::CompletedContract;  // the kind tapped last: it shows without blinking

    void CheckLinks(LinkCheck& check) const { check.Require("factoryWindow", factoryWindow); }

    // Every frame: the regular check once the game time passes the next refresh (every
    // refreshTime of the balance values), the blinks, and the column hidden under windows.
    void Update(const GameTime& time);
    // The new-factory notice shows while some factory is available and not bought.
    void CheckForNotifs();
    // Shows the kind unless one of its icons is shown already.
    void TryShowNotif(NotifType type);
    // Makes every available kind's icon, hidden, so no notice builds one in play.
    void PrepareIcons();
    // Shows the kind when `factories` is not empty, else removes its icons.
    void ShowFactoryNotif(const std::vector<const FactoryScript*>& factories, NotifType type);
    // A new icon of the kind (blinking unless it is the kind tapped last). Without designer
    // data for the kind: the warning "No notifSO with <type> type", and nothing shows.
    void ShowNotif(NotifType type);
    // The icon's tap: it goes, and the window of a matching factory opens (none when no
    // factory matches).
    void OpenNotif(NotifType type);
    // Removes every icon of the kind.
    void TryClearUselessNotif(NotifType type);

    const std::vector<NotifIcon>& CurrIcons() const { return _currIcons; }
    const NotifIcon* Find(NotifType type) const;
    Node& Column() const { return *column_; }

    static constexpr float kFadeSeconds = 0.6f;
    static constexpr int kBlinks = 4;
    static constexpr float kIconSize = 132;
    static constexpr float kIconSpacing = 150;
    // The icon's opacity `seconds` into its blink: out over kFadeSeconds, in over as long.
    static float BlinkAlpha(float seconds);

private:
    bool FactoryWindowOpen() const;
    void Blink(NotifIcon& icon, float deltaTime);
    void DropGoneIcons();
    void PlaceIcons();
    // The factories a tap on the kind may open.
    void CollectAvailableFactories();
    const FactoryScript* NewFactoryToOpen() const;
    const FactoryScript* DrawFactory(bool (*matches)(const FactoryScript&));

    CoreValuesManager& hub_;
    FactoriesManager& factories_;
    Random& random_;
    const bool& isAnyWindowOpen_;
    Node* column_ = nullptr;
    std::vector<NotifIcon> _currIcons;
    // An icon that is cleared is hidden and kept for its kind's next notice (a storage stalls
    // and recovers many times in a session); its caption is redone after a language change.
    struct KeptIcon {
        NodeRef node;
        Button* btn = nullptr;
        std::string language;
    };
    std::array<KeptIcon, kNotifTypeCount> kept_{};
    KeptIcon& KeptIconFor(const NotifSO& so);
    std::vector<const FactoryScript*> candidates_;  // kept between checks: no allocation
    double _refreshTime = 0;
};

}  // namespace qm
