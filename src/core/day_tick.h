#pragma once
// The one-second heartbeat of play: counts total play time, grants experience while a
// factory is bought, and raises dayEndedEvent for the per-second bookkeeping (storage and
// truck usage histories, the main screen's income figure, truck planning).
namespace qm {

class CoreValuesManager;
class GameManager;
struct EconomyEvents;

class DayTick {
public:
    DayTick(CoreValuesManager& hub, GameManager& gameManager, EconomyEvents& events)
        : hub_(hub), gameManager_(gameManager), events_(events) {}

    // Runs every frame with the frame's scaled time.
    void Update(float deltaTime);

    float currDayTimer = 1;  // seconds left in the current day of this tick

private:
    CoreValuesManager& hub_;
    GameManager& gameManager_;
    EconomyEvents& events_;
};

}  // namespace qm
