// The sound player over a recording output: the switches (as player actions) take effect on
// what is already playing, hold between scenes, and a click asked twice in one frame plays once.
#include <gtest/gtest.h>

#include <memory>

#include "platform/audio/silent_audio_output.h"
#include "platform/log.h"
#include "records/records_core.h"
#include "shell/sound/audio_manager.h"

namespace qm {
namespace {

constexpr const char* kTable = R"({"sounds":[
    {"soundType":0,"clip":"theme","volume":0.4,"loop":true,"isSourced":true},
    {"soundType":5,"clip":"click","volume":0.6},
    {"soundType":8,"clip":"coins","volume":0.5,"isSourced":true}]})";

class SoundPlayer : public ::testing::Test {
protected:
    SoundPlayer() {
        auto output = std::make_unique<SilentAudioOutput>();
        output_ = output.get();
        player_ = std::make_unique<AudioManager>(std::move(output), ParseSoundTable(kTable, "t.json"));
        core_.isMusicEnable = core_.isSoundsEnable = true;
        player_->Link(&core_);
    }
    ChannelId Theme() const { return player_->Bank().ChannelOf(SoundType::MainTheme); }
    ChannelId Coins() const { return player_->Bank().ChannelOf(SoundType::MoneySound); }

    CoreDataValuesEntity core_;
    SilentAudioOutput* output_ = nullptr;
    std::unique_ptr<AudioManager> player_;
};

TEST_F(SoundPlayer, SwitchesFromTheSavedRecordApplyAtStartAndWhilePlaying) {
    struct Case {
        bool music, sounds;
    };
    for (Case c : {Case{false, true}, Case{true, false}, Case{false, false}, Case{true, true}}) {
        SCOPED_TRACE(::testing::Message() << "music " << c.music << " sounds " << c.sounds);
        core_.isMusicEnable = c.music;
        core_.isSoundsEnable = c.sounds;
        output_->ClearHistory();
        player_->StartFunction();  // the theme starts with the switches as saved
        player_->Play(SoundType::Click);
        ASSERT_EQ(output_->History().size(), 2u);
        EXPECT_EQ(output_->History()[0].channel, Theme());
        EXPECT_EQ(output_->History()[0].audible, c.music);
        EXPECT_EQ(output_->History()[1].audible, c.sounds);
        EXPECT_TRUE(output_->IsPlaying(Theme()));

        // The settings window flips both: the running theme follows at once, and the flags
        // are in the record that is saved.
        EXPECT_TRUE(player_->SetMusicOn(!c.music).Done());
        EXPECT_TRUE(player_->SetSoundOn(!c.sounds).Done());
        EXPECT_EQ(output_->IsMuted(Theme()), c.music);
        EXPECT_EQ(output_->IsMuted(Coins()), c.sounds);
        EXPECT_EQ(output_->OneShotsMuted(), c.sounds);
        EXPECT_EQ(core_.isMusicEnable, !c.music);
        EXPECT_EQ(core_.isSoundsEnable, !c.sounds);
        EXPECT_EQ(player_->IsMusicOn(), !c.music);
    }
}

TEST_F(SoundPlayer, BetweenScenesTheLastSwitchesHoldAndCannotBeChanged) {
    player_->SetMusicOn(false);
    player_->Link(nullptr);  // the scene and its record are gone
    core_.isMusicEnable = true;
    EXPECT_FALSE(player_->IsMusicOn());
    EXPECT_TRUE(player_->IsSoundOn());
    log::Capture capture;
    EXPECT_FALSE(player_->SetSoundOn(false).Done());
    EXPECT_TRUE(capture.Has(log::Level::Info, "action ChangeSoundSetting enable=no: refused: no game running"));
    EXPECT_TRUE(player_->IsSoundOn());
    EXPECT_TRUE(output_->IsMuted(Theme()));
}

TEST_F(SoundPlayer, TheSameOneShotInOneFramePlaysOnce) {
    std::int64_t frame = 1;
    player_->currentFrame = [&frame] { return frame; };
    player_->Play(SoundType::Click);
    player_->Play(SoundType::Click);      // the button's click and the window it opens
    player_->Play(SoundType::MoneySound);  // its own channel: restarts, never piles up
    player_->Play(SoundType::MoneySound);
    frame = 2;
    player_->Play(SoundType::Click);
    ASSERT_EQ(output_->History().size(), 4u);
    EXPECT_EQ(output_->History()[0].channel, -1);
    EXPECT_EQ(output_->History()[1].channel, Coins());
    EXPECT_EQ(output_->History()[2].channel, Coins());
    EXPECT_EQ(output_->History()[3].channel, -1);

    log::Capture capture;
    player_->Play(SoundType::ShopBuy);
    EXPECT_TRUE(capture.Has(log::Level::Error, "No sound with name ShopBuy"));
    EXPECT_EQ(output_->History().size(), 4u);
}

}  // namespace
}  // namespace qm
