#pragma once
// The app store's in-app review flow: request it, then launch it with what the request
// returned. The store alone decides whether a review sheet really appears; the game only
// learns whether each step failed. Completions arrive from Tick.
#include <functional>

#include "platform/app/game_time.h"

namespace qm {

enum class ReviewError { NoError, NotRequested, Failed };

class StoreReview {
public:
    virtual ~StoreReview() = default;
    virtual void RequestReviewFlow(std::function<void(ReviewError)> done) = 0;
    // Needs a successful request first (ReviewError::NotRequested otherwise).
    virtual void LaunchReviewFlow(std::function<void(ReviewError)> done) = 0;
    virtual void Tick(const GameTime& time) = 0;
};

}  // namespace qm
