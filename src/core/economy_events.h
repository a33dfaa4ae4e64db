#pragma once
// The two economy notifications many windows listen to. They live in the core so that any
// subsystem can subscribe without depending on the one that raises them.
#include "platform/event.h"

namespace qm {

struct EconomyEvents {
    // After every box payment into the wallet (raised by the drinks manager).
    Event<> moneyEarnedEvent;
    // Once a second of play (raised by the day tick).
    Event<> dayEndedEvent;
};

}  // namespace qm
