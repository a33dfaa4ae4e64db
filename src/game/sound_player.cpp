#include "game/sound_player.h"

#include "platform/app/app.h"
#include "platform/audio/silent_audio_output.h"
#include "platform/log.h"

namespace qm {

AudioManager& InstallSoundPlayer(App& app, const std::string& contentDir, std::unique_ptr<AudioOutput> output) {
    if (AudioManager* existing = app.Persistents().Find<AudioManager>()) {
        if (output) log::Warning("A sound player exists already; the second one is not made");
        return *existing;
    }
    if (!output) output = std::make_unique<SilentAudioOutput>(/*keepHistory=*/false);
    AudioManager& sound = app.Persistents().Emplace<AudioManager>(std::move(output), LoadSoundTable(contentDir));
    sound.currentFrame = [&app] { return app.FrameCount(); };
    // Looked up at each click: the player may be replaced or gone while the input system lives on.
    app.Input().buttonClicked.Subscribe([&app] {
        if (AudioManager* player = app.Persistents().Find<AudioManager>()) player->Play(SoundType::Click);
    });
    return sound;
}

}  // namespace qm
