// The notices' designer file: the shipped one loads; a wrong one stops start-up with a message
// naming the file and the field.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "platform/content/content_error.h"
#include "platform/content/content_folder.h"
#include "production/notices/notifs_content.h"
#include "support/test_temp_dir.h"

namespace qm {
namespace {

TEST(NoticesContent, TheShippedNoticesLoadAndAWrongOneIsNamed) {
    // Comes first and outside any try, so a broken shipped file fails the test before the made-up
    // ones are tried.
    const NotifsSO shipped = LoadNotifs(ContentFolder(FindContentFolder()));
    ASSERT_FALSE(shipped.availableNotifs.empty());

    // A small content folder whose only picture is badge, so that "badge" resolves and "crate"
    // does not.
    const std::filesystem::path root = qm::testing::TestTempDir("qm_notices_content");
    std::filesystem::create_directories(root / "notices");
    std::filesystem::create_directories(root / "art");
    std::ofstream(root / "art/badge.svg") << "<svg/>";
    struct Case {
        const char* entries;
        const char* message;
    };
    // Each entries text is spliced into the availableNotifs array. The second case holds two
    // entries of type 4, and the message must blame index 1, the later one, while pointing back to
    // index 0.
    const Case cases[] = {
        {R"({"notifType": 7, "sprite": "badge"})",
         "field 'availableNotifs[0].notifType': must be between 0 and 5, found 7"},
        {R"({"notifType": 4, "sprite": "badge"}, {"notifType": 4, "sprite": "badge"})",
         "field 'availableNotifs[1].notifType': NewFactory has an entry already (availableNotifs[0])"},
        {R"({"notifType": 2, "sprite": "crate"})",
         "field 'availableNotifs[0].sprite': no picture 'crate' in content/art"},
        {R"({"notifType": 2, "sprite": "../badge"})",
         "field 'availableNotifs[0].sprite': must be a plain art id"},
        {R"({"notifType": 2})", "sprite"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.entries);
        // The temporary stream closes at the end of this statement, so the text is on disk before
        // the load below. Opening it again truncates what the previous case wrote.
        std::ofstream(root / "notices/notices.json") << R"({"availableNotifs": [)" << c.entries << "]}";
        try {
            LoadNotifs(ContentFolder(root.string()));
            // Reached only when nothing was thrown; it records a failure and lets the remaining
            // cases run.
            ADD_FAILURE() << "loaded";
        } catch (const ContentError& e) {
            const std::string message = e.what();
            EXPECT_NE(message.find("notices/notices.json"), std::string::npos) << message;
            EXPECT_NE(message.find(c.message), std::string::npos) << message;
        }
    }
    std::filesystem::remove_all(root);
}

}  // namespace
}  // namespace qm
