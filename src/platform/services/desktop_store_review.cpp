/*
 * Completes both review steps from Tick, in the order they were asked, so a launch queued right
 * after its request finds the review information ready.
 */
#include "platform/services/desktop_store_review.h"

#include <utility>

#include "platform/log.h"

namespace qm {

void DesktopStoreReview::RequestReviewFlow(std::function<void(ReviewError)> done) {
    ++requests_;
    // Taking the error resets it, so it affects one request only.
    const ReviewError error = std::exchange(nextRequestError_, ReviewError::NoError);
    log::Info("Store review: review flow requested (desktop)");
    completions_.Post([this, error, done = std::move(done)] {
        haveReviewInfo_ = error == ReviewError::NoError;
        if (done) done(error);
    });
}

void DesktopStoreReview::LaunchReviewFlow(std::function<void(ReviewError)> done) {
    ++launches_;
    ReviewError error = std::exchange(nextLaunchError_, ReviewError::NoError);
    completions_.Post([this, error, done = std::move(done)]() mutable {
        // Checked when the call runs, and it overrides an error set for the launch.
        if (!haveReviewInfo_) error = ReviewError::NotRequested;
        haveReviewInfo_ = false;  // the review information is good for one launch
        if (error == ReviewError::NoError) log::Info("Store review: the store's review sheet would show now");
        if (done) done(error);
    });
}

}  // namespace qm
