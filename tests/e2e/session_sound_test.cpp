// What a played session asks the sound player for, heard through a recording output: the
// theme at start, a click for the tap on a factory and for every button, the purchase's own
// sound, nothing for a disabled button's click.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "e2e/playable_game.h"
#include "platform/audio/silent_audio_output.h"

namespace qm::testing {
namespace {

class SessionSound : public ::testing::Test {
protected:
    SessionSound() {
        auto output = std::make_unique<SilentAudioOutput>();
        output_ = output.get();
        game_ = std::make_unique<PlayableGame>(nullptr, std::move(output));
    }

    // The sound types asked for since the last call, in order.
    std::vector<std::string> Heard() {
        const SoundBank& bank = game_->Scene().Sound()->Bank();
        std::vector<std::string> names;
        for (const SilentAudioOutput::Played& played : output_->History()) {
            std::string name = "?";
            for (int t = 0; t < kSoundTypeCount; ++t) {
                if (bank.ClipOf(static_cast<SoundType>(t)) == played.clip)
                    name = SoundTypeName(static_cast<SoundType>(t));
            }
            names.push_back(played.audible ? name : name + " (muted)");
        }
        output_->ClearHistory();
        return names;
    }

    SilentAudioOutput* output_ = nullptr;
    std::unique_ptr<PlayableGame> game_;
};

using Names = std::vector<std::string>;

TEST_F(SessionSound, TapOnAFactoryPurchasesAndAWindowOpenAndClose) {
    PlayableGame& game = *game_;
    game.SkipTutorial();
    game.Play("wait 0.5\n");
    EXPECT_EQ(Heard(), Names{"MainTheme"});

    game.TapSite("factory_1");  // a tap in the town, no button: the window's own click
    ASSERT_TRUE(game.Window().isWindowOpen);
    EXPECT_EQ(Heard(), Names{"Click"});

    game.Play("tap " + PlayableGame::PathOf(*game.Widgets().buildButton) + "\nwait 0.5\n");
    game.Play("tap " + PlayableGame::PathOf(*game.Widgets().skipButton) + "\nwait 0.5\n");
    ASSERT_TRUE(game.Factory().isBought);
    EXPECT_EQ(Heard(), (Names{"Click", "Click"}));

    game.Play("tap " + PlayableGame::PathOf(*game.Widgets().taps[0].buyButton) + "\nwait 0.5\n");
    ASSERT_TRUE(game.Factory().tapEntities[0].isBought);
    EXPECT_EQ(Heard(), (Names{"Click", "Update"}));

    game.Play("tap " + PlayableGame::PathOf(*game.Widgets().closeButton) + "\nwait 0.5\n");
    ASSERT_FALSE(game.Window().isWindowOpen);
    EXPECT_EQ(Heard(), Names{"Click"});

    // With sounds off the same tap asks for the click muted; the theme goes on.
    ASSERT_TRUE(game.Scene().Sound()->SetSoundOn(false).Done());
    game.TapSite("factory_1");
    EXPECT_EQ(Heard(), Names{"Click (muted)"});
    EXPECT_TRUE(output_->IsPlaying(game.Scene().Sound()->Bank().ChannelOf(SoundType::MainTheme)));
}

TEST_F(SessionSound, ThePlayerOutlivesARestartAndTheSwitchesComeBackSaved) {
    PlayableGame& game = *game_;
    AudioManager* player = game.Scene().Sound();
    ASSERT_TRUE(game.Scene().Actions().Do(actions::ChangeMusicSetting{false}));
    EXPECT_TRUE(output_->IsMuted(player->Bank().ChannelOf(SoundType::MainTheme)));
    game.Scene().OnApplicationQuit();  // saves
    ASSERT_TRUE(game.app.LoadScene(GameScene::kName));
    Heard();
    game.Play("wait 0.5\n");
    EXPECT_EQ(game.Scene().Sound(), player);  // the same player, on the same output
    EXPECT_FALSE(game.Hub().coreDataValues.isMusicEnable);
    EXPECT_TRUE(output_->IsMuted(player->Bank().ChannelOf(SoundType::MainTheme)));
    ASSERT_TRUE(player->SetMusicOn(true).Done());
    EXPECT_FALSE(output_->IsMuted(player->Bank().ChannelOf(SoundType::MainTheme)));
    EXPECT_TRUE(output_->IsPlaying(player->Bank().ChannelOf(SoundType::MainTheme)));
}

}  // namespace
}  // namespace qm::testing
