/*
 * Checks sound from waveform to playback: the synthesised clips, pitch change and WAV encoding,
 * the JSON table that ties sound types to clips, and the bank that plays them. The bank joins a
 * table to an audio output, and the silent output used here keeps a history that tests read
 * instead of listening. The shipped table is loaded from the source content folder, while faulty
 * tables are written inline. Problems in a table or a request show up as log messages, which the
 * tests capture.
 */
#include "source_dirs.h"
#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

#include "platform/audio/silent_audio_output.h"
#include "platform/audio/sound_bank.h"
#include "platform/audio/sound_clips.h"
#include "platform/audio/sound_table.h"
#include "platform/log.h"

namespace qm {
namespace {

TEST(SoundClips, EveryClipIsShortAudibleAndNeverClips) {
    // The names come from the library's own list, so a newly added clip is held to these limits
    // without a change here.
    for (std::string_view name : ClipNames()) {
        SCOPED_TRACE(std::string(name));
        auto clip = SynthesizeClip(name);
        ASSERT_TRUE(clip);
        EXPECT_EQ(clip->sampleRate, PcmBuffer::kDefaultSampleRate);
        // The theme is a loop, so the limits on length and on silent ends do not apply to it; its
        // join has a test of its own.
        if (name != "theme") {
            EXPECT_GT(clip->Seconds(), 0.03f);
            EXPECT_LT(clip->Seconds(), 1.5f);
            // One-shots start and end at silence (a cut waveform clicks).
            EXPECT_LT(std::abs(clip->samples.front()), 200);
            // 200 is about 0.6 percent of the 16-bit full scale of 32767.
            EXPECT_LT(std::abs(clip->samples.back()), 200);
        }
        // Loud enough to hear, scaled rather than clipped.
        EXPECT_GT(clip->Peak(), 32767 / 10);
        // 0.8 of full scale is 26213 once the fraction is cut, and the added 1 leaves room for
        // rounding.
        EXPECT_LE(clip->Peak(), static_cast<int>(0.8f * 32767) + 1);
    }
    EXPECT_FALSE(SynthesizeClip("no_such_clip"));
}

TEST(SoundClips, ThemeLoopsWithoutASeam) {
    PcmBuffer theme = SynthesizeThemeLoop();
    const float expectedSeconds = 60.0f / kThemeBeatsPerMinute * kThemeBeats;
    // Beats times seconds per beat, to within one sample, because a loop of the wrong length would
    // drift off the beat at each repeat.
    EXPECT_NEAR(theme.Seconds(), expectedSeconds, 1.0f / theme.sampleRate);
    // The step from the last sample back to the first is no bigger than the steps inside.
    int largestStep = 0;
    // Starts at 1 because each step looks back at the sample before it.
    for (std::size_t i = 1; i < theme.samples.size(); ++i) {
        largestStep = std::max(largestStep, std::abs(theme.samples[i] - theme.samples[i - 1]));
    }
    EXPECT_LE(std::abs(theme.samples.front() - theme.samples.back()), largestStep);
}

TEST(PcmBuffer, PitchChangesLengthAndWavHeaderIsComplete) {
    PcmBuffer tone = *SynthesizeClip("coins");
    PcmBuffer higher = ChangePitch(tone, 2.0f);
    // Pitch is changed by playing the samples faster, so twice the pitch takes half the time.
    EXPECT_NEAR(higher.Seconds(), tone.Seconds() / 2, 0.001f);
    EXPECT_EQ(ChangePitch(tone, 0.0f).samples.size(), tone.samples.size());  // nonsense pitch: unchanged

    auto wav = EncodeWav(tone);
    // A plain PCM WAV file has a 44-byte header, followed here by two bytes for each sample of the
    // single channel.
    ASSERT_EQ(wav.size(), 44 + tone.samples.size() * 2);
    EXPECT_EQ(std::string(wav.begin(), wav.begin() + 4), "RIFF");
    EXPECT_EQ(std::string(wav.begin() + 8, wav.begin() + 16), "WAVEfmt ");
    auto u32 = [&](std::size_t at) {
        // WAV numbers are little-endian, so the lowest byte comes first. The top byte is made
        // unsigned before shifting, since 24 places could push it into an int's sign bit.
        return wav[at] | wav[at + 1] << 8 | wav[at + 2] << 16 | static_cast<std::uint32_t>(wav[at + 3]) << 24;
    };
    // The RIFF size leaves out the first eight bytes, which are the tag and the size field itself.
    // Offset 24 holds the sample rate and offset 40 the byte length of the sample data.
    EXPECT_EQ(u32(4), wav.size() - 8);
    EXPECT_EQ(u32(24), 44100u);
    EXPECT_EQ(u32(40), tone.samples.size() * 2);
    // Joins the first two data bytes, low byte first; the cast brings back the sign of a negative
    // sample.
    EXPECT_EQ(static_cast<std::int16_t>(wav[44] | wav[45] << 8), tone.samples[0]);
}

TEST(SoundTable, ShippedTableCoversEveryTypeCleanly) {
    log::Capture capture;
    SoundTable table = LoadSoundTable(QM_SOURCE_CONTENT_DIR);
    // An entry that was skipped or clamped would leave a message, so a count of zero means the
    // shipped file was taken as written.
    EXPECT_EQ(capture.Count(log::Level::Warning) + capture.Count(log::Level::Error), 0);
    // Walks the type numbers from 0 up, so a newly added sound type fails here until the table has
    // an entry for it.
    for (int i = 0; i < kSoundTypeCount; ++i) {
        EXPECT_TRUE(table.Find(static_cast<SoundType>(i))) << SoundTypeName(static_cast<SoundType>(i));
    }
    const Sound* theme = table.Find(SoundType::MainTheme);
    ASSERT_TRUE(theme);
    EXPECT_TRUE(theme->isSourced);
    EXPECT_TRUE(theme->loop);
}

TEST(SoundTable, BadEntriesAreSkippedOrClampedWithTheirFieldNamed) {
    log::Capture capture;
    // One fault per entry: a volume above the range, a repeated type, an unknown type, an unknown
    // clip and a pitch that is not a number. The first and last are repaired and kept, the middle
    // three are skipped, which leaves two sounds.
    SoundTable table = ParseSoundTable(R"({"sounds": [
        {"soundType": 5, "clip": "click", "volume": 3},
        {"soundType": 5, "clip": "coins"},
        {"soundType": 42, "clip": "click"},
        {"soundType": 8, "clip": "kazoo"},
        {"soundType": 9, "clip": "sparkle", "pitch": "high"}
    ]})",
                                       "sounds.json");
    ASSERT_EQ(table.Sounds().size(), 2u);
    // For a repeated type the first entry wins, so Click keeps "click" and not "coins".
    EXPECT_EQ(table.Find(SoundType::Click)->clip, "click");
    EXPECT_FLOAT_EQ(table.Find(SoundType::Click)->volume, 1.0f);
    // A pitch of the wrong type falls back to 1 instead of costing the whole entry.
    EXPECT_FLOAT_EQ(table.Find(SoundType::LevelUpCollect)->pitch, 1.0f);
    EXPECT_TRUE(
        capture.Has(log::Level::Warning, "sounds.json: sounds[0].volume: 3 is out of range [0, 1]; using 1"));
    EXPECT_TRUE(capture.Has(log::Level::Error,
                            "sounds.json: sounds[1].soundType: a second entry for Click; entry skipped"));
    EXPECT_TRUE(capture.Has(log::Level::Error,
                            "sounds.json: sounds[2].soundType: 42 is not a sound type; entry skipped"));
    EXPECT_TRUE(capture.Has(log::Level::Error,
                            "sounds.json: sounds[3].clip: no clip named \"kazoo\"; entry skipped"));
    EXPECT_EQ(capture.Count(log::Level::Warning), 2);  // the volume and the wrong-typed pitch

    // Valid JSON with an array at the top has no sounds to read: the table is empty and the errors
    // go from three to four.
    EXPECT_TRUE(ParseSoundTable("[1, 2]", "sounds.json").Sounds().empty());
    EXPECT_EQ(capture.Count(log::Level::Error), 4);
}

class SoundBankTest : public ::testing::Test {
protected:
    // output_ is declared before bank_, so it is ready when the bank is built on it and outlives
    // the bank.
    SoundBankTest() : bank_(output_, LoadSoundTable(QM_SOURCE_CONTENT_DIR)) {}
    SilentAudioOutput output_;
    SoundBank bank_;
};

TEST_F(SoundBankTest, MusicOffSilencesTheThemeWhileClicksStillPlay) {
    bank_.Apply(/*music=*/false, /*sounds=*/true);
    bank_.Play(SoundType::MainTheme);
    bank_.Play(SoundType::Click);
    // The muted theme is in the history as well: it is started without being heard, so that it can
    // be unmuted later without starting again.
    ASSERT_EQ(output_.History().size(), 2u);
    EXPECT_EQ(output_.History()[0].channel, bank_.ChannelOf(SoundType::MainTheme));
    EXPECT_FALSE(output_.History()[0].audible);
    EXPECT_TRUE(output_.History()[0].loop);
    // A channel of -1 marks a one-shot, which has no channel of its own.
    EXPECT_EQ(output_.History()[1].channel, -1);
    EXPECT_TRUE(output_.History()[1].audible);

    // Turning music back on unmutes the running theme; turning sounds off mutes the rest.
    bank_.Apply(true, false);
    EXPECT_TRUE(output_.IsPlaying(bank_.ChannelOf(SoundType::MainTheme)));
    EXPECT_FALSE(output_.IsMuted(bank_.ChannelOf(SoundType::MainTheme)));
    // MoneySound has its own channel but is not music, so it follows the sounds setting. The
    // one-shots share a single mute, checked next.
    EXPECT_TRUE(output_.IsMuted(bank_.ChannelOf(SoundType::MoneySound)));
    EXPECT_TRUE(output_.OneShotsMuted());
}

TEST_F(SoundBankTest, PitchIsBakedIntoTheClip) {
    const Sound* color = bank_.Table().Find(SoundType::CreationColor);
    ASSERT_TRUE(color);
    // At a pitch of 1 the length check below would pass even if no pitch were applied, so the
    // shipped value has to be above 1.
    ASSERT_GT(color->pitch, 1.0f);
    EXPECT_NEAR(output_.ClipSeconds(bank_.ClipOf(SoundType::CreationColor)),
                SynthesizeClip(color->clip)->Seconds() / color->pitch, 0.001f);
}

TEST(SoundBank, MissingSoundLogsItsNameAndPlaysNothing) {
    SilentAudioOutput output;
    SoundBank bank(output, ParseSoundTable(R"({"sounds":[{"soundType":5,"clip":"click"}]})", "t.json"));
    // Capture starts after the table and bank are built, so it holds messages from the Play calls
    // alone.
    log::Capture capture;
    bank.Play(SoundType::ShopBuy);
    // A number outside the enum has no name to print, so the message falls back to the number
    // itself.
    bank.Play(static_cast<SoundType>(99));
    EXPECT_TRUE(capture.Has(log::Level::Error, "No sound with name ShopBuy"));
    EXPECT_TRUE(capture.Has(log::Level::Error, "No sound with name 99"));
    EXPECT_TRUE(output.History().empty());
}

}  // namespace
}  // namespace qm
