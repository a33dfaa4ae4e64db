/*
 * Runs the queued calls in posting order, each in its own try block.
 */
#include "platform/services/deferred_calls.h"

#include <exception>

#include "platform/log.h"

namespace qm {

void DeferredCalls::Run() {
    std::vector<std::function<void()>> due;
    // Swapping first lets a call post more without disturbing the loop.
    due.swap(pending_);
    for (auto& call : due) {
        try {
            call();
        } catch (const std::exception& e) {
            log::Errorf("{}: a result handler threw: {}", owner_, e.what());
        } catch (...) {
            log::Errorf("{}: a result handler threw", owner_);
        }
    }
}

}  // namespace qm
