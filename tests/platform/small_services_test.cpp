/*
 * Checks the desktop side of three small services: store review, link opening and local
 * notifications. Review results arrive through callbacks as Tick is called, the link opener
 * filters a URL before passing it to the function it was given, and notifications are kept in a
 * list that can be read back. Refusals come back as error codes or as false, and log::Capture
 * collects the lines that the link and notification tests compare.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/log.h"
#include "platform/services/desktop_store_review.h"
#include "platform/services/link_opener.h"
#include "platform/services/local_notifications.h"

namespace qm {
namespace {

TEST(StoreReview, RequestThenLaunchCompletesOnLaterTicks) {
    DesktopStoreReview review;
    std::vector<ReviewError> results;
    review.RequestReviewFlow([&](ReviewError e) {
        results.push_back(e);
        // Launching from inside the request's callback means the service has to accept a new call
        // while it is still delivering a result. Nothing arrives before the first Tick, and two
        // ticks are enough for both results.
        review.LaunchReviewFlow([&](ReviewError l) { results.push_back(l); });
    });
    EXPECT_TRUE(results.empty());
    review.Tick({});
    review.Tick({});
    EXPECT_EQ(results, (std::vector<ReviewError>{ReviewError::NoError, ReviewError::NoError}));
}

TEST(StoreReview, FailuresAreReportedNotThrown) {
    DesktopStoreReview review;
    std::vector<ReviewError> results;
    auto record = [&](ReviewError e) { results.push_back(e); };
    review.LaunchReviewFlow(record);  // no request before
    // The error has to be set before the request it applies to. A failed request does not open the
    // way for a launch, so the second launch ends like the one made with no request at all.
    review.SetNextRequestError(ReviewError::Failed);
    review.RequestReviewFlow(record);
    review.Tick({});
    review.LaunchReviewFlow(record);  // the failed request left nothing to launch
    review.Tick({});
    EXPECT_EQ(results, (std::vector<ReviewError>{ReviewError::NotRequested, ReviewError::Failed,
                                                 ReviewError::NotRequested}));
    // The failed request is counted, the two launches are not.
    EXPECT_EQ(review.RequestCount(), 1);
}

TEST(LinkOpener, PassesOnlyWebAndMailLinks) {
    std::vector<std::string> handed;
    DesktopLinkOpener opener([&](const std::string& url) {
        handed.push_back(url);
        return true;
    });
    log::Capture capture;
    EXPECT_TRUE(opener.OpenUrl("https://play.example.com/store/apps/details?id=com.tallowbrook.quenchmoor"));
    EXPECT_TRUE(
        opener.OpenUrl("mailto:feedback@example.com?subject=" + EscapeUriComponent("Quenchmoor feedback")));
    // Each of these seven is refused with one warning, which gives the count of 7 at the end, and
    // none reaches the handed list.
    for (const char* bad : {"file:///etc/passwd", "javascript:alert(1)", "https://a b", "https://x\n--flag",
                            "mailto:", "", "/usr/bin/xterm"}) {
        EXPECT_FALSE(opener.OpenUrl(bad)) << bad;
    }
    EXPECT_EQ(handed, (std::vector<std::string>{
                          "https://play.example.com/store/apps/details?id=com.tallowbrook.quenchmoor",
                          "mailto:feedback@example.com?subject=Quenchmoor%20feedback"}));
    EXPECT_EQ(capture.Count(log::Level::Warning), 7);
}

TEST(LinkOpener, EscapesEverythingButUnreservedCharacters) {
    EXPECT_EQ(EscapeUriComponent("Quenchmoor feedback"), "Quenchmoor%20feedback");
    // Escaping works on bytes, so é, two bytes in UTF-8, becomes %C3%A9.
    EXPECT_EQ(EscapeUriComponent("a&b=c/d?é~_.-"), "a%26b%3Dc%2Fd%3F%C3%A9~_.-");
}

TEST(LinkOpener, WithoutAnOpenerItOnlyLogs) {
    DesktopLinkOpener opener;
    log::Capture capture;
    // With no function to call the result is still true, so a caller sees success.
    EXPECT_TRUE(opener.OpenUrl("https://example.com"));
    EXPECT_TRUE(capture.Has(log::Level::Info, "Opening link: https://example.com"));
}

TEST(LocalNotifications, ScheduleReplacesByIdAndCancelAllClears) {
    DesktopLocalNotifications notifications;
    log::Capture capture;
    EXPECT_TRUE(notifications.Schedule({"factory_built", "Quenchmoor", "Your factory is ready", 3600, ""}));
    EXPECT_TRUE(notifications.Schedule({"daily_1", "Quenchmoor", "Your daily bonus awaits", 86400, "bonus"}));
    // The same id again replaces the first entry, so two remain and the delay is now 90 instead of
    // 3600. The entry is then found at index 1, behind daily_1.
    EXPECT_TRUE(notifications.Schedule({"factory_built", "Quenchmoor", "Your factory is ready", 90, ""}));
    EXPECT_FALSE(notifications.Schedule({"", "t", "x", 10, ""}));
    EXPECT_FALSE(notifications.Schedule({"late", "t", "x", -1, ""}));
    // NaN needs its own care in a range check, because a test such as seconds < 0 is false for it.
    EXPECT_FALSE(notifications.Schedule({"nan", "t", "x", std::nan(""), ""}));
    ASSERT_EQ(notifications.Scheduled().size(), 2u);
    EXPECT_EQ(notifications.Scheduled()[1].id, "factory_built");
    EXPECT_EQ(notifications.Scheduled()[1].fireInSeconds, 90);
    EXPECT_TRUE(
        capture.Has(log::Level::Info,
                    "Notification factory_built scheduled in 90 s: Quenchmoor - Your factory is ready"));
    notifications.SetAppInBackground(true);
    EXPECT_TRUE(notifications.InBackground());
    notifications.CancelAll();
    EXPECT_TRUE(notifications.Scheduled().empty());
}

}  // namespace
}  // namespace qm
