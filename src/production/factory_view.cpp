/*
 * Draws nothing: with no window, a bottle change just waits both halves out.
 */
#include "production/factory_view.h"

#include "platform/routine/wait.h"

namespace qm {

Routine NullFactoryView::SwitchBottle(TapEntity* tap, float switchingBottleTime) {
    (void)tap;
    co_await WaitSeconds(2.0 * switchingBottleTime);
}

}  // namespace qm
