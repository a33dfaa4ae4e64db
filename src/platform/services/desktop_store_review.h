#pragma once
// Desktop review flow: there is no store, so each step logs and succeeds on the next tick,
// unless a test sets the error of the next request or launch.
#include "platform/services/deferred_calls.h"
#include "platform/services/store_review.h"

namespace qm {

class DesktopStoreReview final : public StoreReview {
public:
    void RequestReviewFlow(std::function<void(ReviewError)> done) override;
    void LaunchReviewFlow(std::function<void(ReviewError)> done) override;
    void Tick(const GameTime&) override { completions_.Run(); }

    void SetNextRequestError(ReviewError error) { nextRequestError_ = error; }
    void SetNextLaunchError(ReviewError error) { nextLaunchError_ = error; }
    int RequestCount() const { return requests_; }
    int LaunchCount() const { return launches_; }

private:
    DeferredCalls completions_{"Store review"};
    ReviewError nextRequestError_ = ReviewError::NoError;
    ReviewError nextLaunchError_ = ReviewError::NoError;
    bool haveReviewInfo_ = false;
    int requests_ = 0;
    int launches_ = 0;
};

}  // namespace qm
