// The whole game headless over a real data folder: damaged settings never cost the save, and a
// data folder that cannot be written is told to the player once.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <memory>

#include "core/message_manager.h"
#include "game/game_scene.h"
#include "platform/app/app.h"
#include "platform/content/content_folder.h"
#include "platform/datetime.h"
#include "platform/log.h"
#include "platform/random.h"
#include "platform/scene/label.h"
#include "platform/scene/node.h"
#include "platform/store/file_store.h"
#include "platform/store/preference_store.h"
#include "support/test_temp_dir.h"

namespace qm {
namespace {

namespace fs = std::filesystem;

// One run of the game as main() starts it: the data folder, its settings read, the main scene.
class Session {
public:
    // secondsLater moves the hand-set clock on from one fixed moment, so a second session can open
    // the same folder as if the player came back later: 60 means a minute after the first.
    explicit Session(const fs::path& dataDir, double secondsLater = 0)
        : files_(dataDir.string()),
          prefs_(files_),
          clock_(DateTime{1'767'225'600, 0}.AddSeconds(secondsLater)) {
        // The settings are read before the scene is loaded, so the scene starts from whatever is
        // on disk, damaged or not.
        prefs_.Load();
        app_.RegisterScene(GameScene::kName, [this](App& a) {
            return std::make_unique<GameScene>(a, clock_, files_, prefs_, random_, FindContentFolder());
        });
        EXPECT_TRUE(app_.LoadScene(GameScene::kName));
    }
    GameScene& Scene() { return static_cast<GameScene&>(*app_.ActiveScene()); }
    App& Application() { return app_; }

private:
    // The order of these members matters: prefs_ is built over files_, and app_ comes last so that
    // it is destroyed first, while the stores and clock handed to its scene still exist.
    DiskFileStore files_;
    PreferenceStore prefs_;
    ManualClock clock_;
    Random random_{7};
    App app_;  // headless
};

// Binary mode gives the bytes back unchanged; a file that cannot be opened gives an empty string.
std::string Slurp(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
}

TEST(SavesFlow, DamagedSettingsKeepTheCoinsAndFactories) {
    const fs::path dir = qm::testing::TestTempDir("qm_saves_flow_prefs");
    // The lambdas only describe the damage. They run after the first session has quit, because
    // prefs.json does not exist until then.
    const std::pair<const char*, std::function<void()>> damages[] = {
        {"cut short", [&] { fs::resize_file(dir / "prefs.json", 7); }},
        {"a byte flipped",
         [&] {
             std::string text = Slurp(dir / "prefs.json");
             // A raw control character is not allowed anywhere in JSON, so the middle byte breaks
             // the text wherever it falls. The file must not be empty.
             text[text.size() / 2] = '\x01';
             std::ofstream(dir / "prefs.json", std::ios::binary) << text;
         }},
        {"firstRun missing", [&] { std::ofstream(dir / "prefs.json") << "{}"; }},
        {"lost with its copy",
         [&] {
             // With the .prev copy gone too, there is nothing to restore the settings from.
             fs::remove(dir / "prefs.json");
             fs::remove(dir / "prefs.json.prev");
         }},
    };
    for (const auto& [label, damage] : damages) {
        SCOPED_TRACE(label);
        // Each kind of damage starts from an empty folder; otherwise the save of the case before
        // would be loaded.
        fs::remove_all(dir);
        log::Capture quiet;
        {
            Session first(dir);
            ASSERT_TRUE(first.Scene().IsStarted());
            auto& hub = first.Scene().Hub();
            hub.coreDataValues.coinsCount = 4321;
            hub.factoryEntities[1].isBought = true;
            hub.factoryEntities[1].factoryName = "Mine";
            first.Application().RequestQuit();  // quitting saves
        }
        damage();
        // The first session's block has ended, so nothing of it can write over the damage. The
        // coins must still be exactly 4321.
        Session second(dir, 60);
        ASSERT_TRUE(second.Scene().IsStarted());
        auto& hub = second.Scene().Hub();
        EXPECT_FALSE(second.Scene().Data().IsNewGame());
        EXPECT_EQ(hub.coreDataValues.coinsCount, 4321);
        EXPECT_TRUE(hub.factoryEntities[1].isBought);
        EXPECT_EQ(hub.factoryEntities[1].factoryName, "Mine");
        EXPECT_FALSE(fs::exists(dir / "coreValues.json.old"));
    }
    fs::remove_all(dir);
}

// Every text of the toasts on the canvas.
void CollectTexts(const Node& node, std::vector<std::string>& out) {
    // Depth first, a node's own label before its children's. Hidden nodes are not skipped.
    if (const Label* label = node.GetLabel()) out.push_back(label->PlainText());
    for (std::size_t i = 0; i < node.ChildCount(); ++i)
        CollectTexts(node.Child(i), out);
}

TEST(SavesFlow, AnUnwritableDataFolderIsToldOnceAndSavingIsTriedAgain) {
    const fs::path dir = qm::testing::TestTempDir("qm_saves_flow_unwritable");
    fs::remove_all(dir);
    // A plain file on the folder's path makes every write below it fail, even for a user whom
    // permission bits would not stop.
    std::ofstream(dir) << "a file where the data folder should be";
    log::Capture capture;
    Session session(dir);
    ASSERT_TRUE(session.Scene().IsStarted());
    EXPECT_EQ(session.Scene().Messages().ShownCount(), 1u);
    std::vector<std::string> texts;
    CollectTexts(session.Application().SceneCanvas(), texts);
    bool told = false;
    for (const auto& text : texts)
        told = told || text == "Progress cannot be saved: " + dir.string() + ": Not a directory";
    EXPECT_TRUE(told);

    // Going to the background tries again, quietly.
    session.Scene().OnApplicationPause(true);
    session.Scene().OnApplicationPause(false);
    EXPECT_EQ(session.Scene().Messages().ShownCount(), 1u);
    int errors = 0;
    // Each matching line adds one. The capture began before the session, so the failed start and
    // the failed pause together may log only one error.
    for (const auto& line : capture.Lines())
        errors += line.text.starts_with("Progress cannot be saved: ");
    EXPECT_EQ(errors, 1);

    // Once the folder can be used, the next save moment writes the game.
    fs::remove(dir);
    // The test only removes the blocking file, so this save has to create the folder itself.
    session.Scene().OnApplicationPause(true);
    EXPECT_TRUE(fs::exists(dir / "coreValues.json"));
    fs::remove_all(dir);
}

}  // namespace
}  // namespace qm
