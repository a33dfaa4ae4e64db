/*
 * Checks the SDL sound output where nothing can be heard: once with the whole sound table played
 * through a bank, once with an environment that names an unknown driver.
 */
#include "source_dirs.h"
#include "platform/sdl/sdl_audio_output.h"

#include <SDL.h>
#include <gtest/gtest.h>

#include <cstdlib>

#include "platform/audio/sound_bank.h"
#include "platform/log.h"

namespace qm {
namespace {

TEST(SdlAudioOutput, PlaysTheWholeTableOnTheDummyDriver) {
    SdlAudioOutput output;
    ASSERT_TRUE(output.IsOpen());
    EXPECT_TRUE(output.IsSilent());  // the dummy driver is heard by nobody
    SoundBank bank(output, LoadSoundTable(QM_SOURCE_CONTENT_DIR));
    bank.Apply(true, true);
    for (int i = 0; i < kSoundTypeCount; ++i)
        bank.Play(static_cast<SoundType>(i));
    bank.Apply(false, false);
    bank.Play(SoundType::Click);
    output.Stop(bank.ChannelOf(SoundType::MainTheme));
}

TEST(SdlAudioOutput, AMissingDeviceFallsBackToTheDummyDriver) {
    // An environment naming a driver that does not exist: the first open fails.
    const char* before = std::getenv("SDL_AUDIODRIVER");
    // The text is copied because the pointer from getenv may no longer be valid after setenv.
    const std::string saved = before ? before : "";
    setenv("SDL_AUDIODRIVER", "no_such_driver", 1);
    log::Capture capture;
    {
        // The inner scope closes the output before the environment is put back, while `capture`,
        // made earlier, still sees the warning from opening.
        SdlAudioOutput output;
        EXPECT_TRUE(output.IsOpen());
        EXPECT_TRUE(output.IsSilent());
        const ClipId clip = output.AddClip(PcmBuffer{44100, std::vector<std::int16_t>(441, 0)});
        output.PlayOneShot(clip, 1);
    }
    EXPECT_EQ(capture.Count(log::Level::Warning), 1);
    if (before)
        setenv("SDL_AUDIODRIVER", saved.c_str(), 1);
    else
        unsetenv("SDL_AUDIODRIVER");
    // SDL hints last for the whole process, so the driver hint is cleared for later tests.
    SDL_ResetHint(SDL_HINT_AUDIODRIVER);
}

}  // namespace
}  // namespace qm
