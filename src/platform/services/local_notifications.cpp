/*
 * Keeps the pending notifications in a list with one entry per id, and logs each change. Schedule
 * validates before it touches the list, so a refused call leaves an earlier entry with that id in
 * place. The background flag is only stored and logged; it does not affect the list.
 */
#include "platform/services/local_notifications.h"

#include <algorithm>
#include <cmath>

#include "platform/log.h"

namespace qm {

bool DesktopLocalNotifications::Schedule(const LocalNotification& notification) {
    // NaN compares false with everything, so the test for a negative delay alone would let it
    // through.
    if (notification.id.empty() || !std::isfinite(notification.fireInSeconds) ||
        notification.fireInSeconds < 0) {
        log::Warningf("Notification \"{}\" refused: it needs an id and a delay of 0 s or more (got {})",
                      notification.id, notification.fireInSeconds);
        return false;
    }
    std::erase_if(scheduled_, [&](const LocalNotification& n) { return n.id == notification.id; });
    scheduled_.push_back(notification);
    log::Infof("Notification {} scheduled in {:.0f} s: {} - {}", notification.id, notification.fireInSeconds,
               notification.title, notification.text);
    return true;
}

void DesktopLocalNotifications::CancelAll() {
    if (!scheduled_.empty()) log::Infof("Notifications: {} cancelled", scheduled_.size());
    scheduled_.clear();
}

void DesktopLocalNotifications::SetAppInBackground(bool inBackground) {
    inBackground_ = inBackground;
    log::Infof("Notifications: app {}", inBackground ? "in the background" : "back in the foreground");
}

}  // namespace qm
