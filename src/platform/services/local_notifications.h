#pragma once
// Notifications the device shows while the game is closed, scheduled when it goes to the
// background.
#include <string>
#include <vector>

namespace qm {

struct LocalNotification {
    std::string id;  // scheduling the same id again replaces the earlier one
    std::string title;
    std::string text;
    double fireInSeconds = 0;  // from now
    std::string image;         // optional picture shown with it
};

class LocalNotifications {
public:
    virtual ~LocalNotifications() = default;
    // Refused (with a warning) without an id or with a negative or non-finite delay.
    virtual bool Schedule(const LocalNotification& notification) = 0;
    virtual void CancelAll() = 0;
    // The app went to the background (true) or came back (false).
    virtual void SetAppInBackground(bool inBackground) = 0;
};

// Desktop: keeps the schedule in a list and logs it; nothing is shown.
class DesktopLocalNotifications final : public LocalNotifications {
public:
    bool Schedule(const LocalNotification& notification) override;
    void CancelAll() override;
    void SetAppInBackground(bool inBackground) override;

    const std::vector<LocalNotification>& Scheduled() const { return scheduled_; }
    bool InBackground() const { return inBackground_; }

private:
    std::vector<LocalNotification> scheduled_;
    bool inBackground_ = false;
};

}  // namespace qm
