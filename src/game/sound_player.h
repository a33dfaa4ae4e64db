#pragma once
// The app's one sound player: made by the first caller (main, with the output it chose; a
// scene started without one makes a silent one) and kept by the app across scene changes.
// Every enabled button's click plays the click sound through it.
#include <memory>
#include <string>

#include "platform/audio/audio_output.h"
#include "shell/sound/audio_manager.h"

namespace qm {

class App;

// The app's sound player, made now if it has none: on `output`, or on a silent output when
// that is null. A later call keeps the first player (and drops its output).
AudioManager& InstallSoundPlayer(App& app, const std::string& contentDir, std::unique_ptr<AudioOutput> output);

}  // namespace qm
