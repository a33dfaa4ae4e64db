/*
 * Turns a press and release on a town site into a tap that opens its factory window, and passes
 * animation and storage calls on to the site's view and manager. Both are optional, so each call
 * without its target does nothing.
 */
#include "production/factory_script.h"

#include "core/analytics_events.h"
#include "platform/log.h"
#include "production/factories_manager.h"

namespace qm {

void FactoryScript::FingerDown(Vec2 pointer) {
    _startTouchPos = pointer;
    touchStarted = true;
}

void FactoryScript::FingerUp(Vec2 pointer) {
    // A release counts only after a press on this same site.
    if (!touchStarted) return;
    touchStarted = false;
    // Moving 6 across and 8 down gives exactly 10, already a drag.
    if ((pointer - _startTouchPos).Length() >= kTapMovement) return;  // a camera drag
    Tap();
}

void FactoryScript::Tap() {
    // The next site to unlock shows only its level: it has no window yet.
    if (!look.factoryBtn || factoriesManager == nullptr || factoriesManager->factoryView == nullptr) return;
    if (factoryEntity && factoryEntity->isBought) {
        ReportEvent(factoriesManager->analytics,
                    AnalyticsEventNames::Event(AnalyticsEventNames::openFactory, DrinkTypeText()));
    }
    factoriesManager->factoryView->OpenFactoryWindow(mId);
}

void FactoryScript::EarningCircleAnim() {
    if (siteView) siteView->EarningCircleAnim();
}

void FactoryScript::EarningsAnim(double money) {
    if (siteView) siteView->EarningsAnim(money);
}

void FactoryScript::CheckLotCount() {
    if (factoriesManager) factoriesManager->CheckLotCount(*this);
}

}  // namespace qm
