/*
 * Makes the SDL window and its audio output in builds with QM_HAVE_SDL_FRONT_END set; otherwise
 * both functions return null, on which main runs headless and InstallSoundPlayer uses a silent
 * output.
 */
#include "game/window_front_end.h"

#if QM_HAVE_SDL_FRONT_END
#include "platform/sdl/sdl_audio_output.h"
#include "platform/sdl/sdl_front_end.h"
#endif

namespace qm {

std::unique_ptr<FrontEnd> MakeWindowFrontEnd([[maybe_unused]] const std::string& contentDir) {
#if QM_HAVE_SDL_FRONT_END
    SdlFrontEndOptions options;
    options.artDir = contentDir + "/art";
    return MakeSdlFrontEnd(std::move(options));
#else
    return nullptr;
#endif
}

}  // namespace qm

namespace qm {

std::unique_ptr<AudioOutput> MakeWindowAudioOutput() {
#if QM_HAVE_SDL_FRONT_END
    return MakeSdlAudioOutput();
#else
    return nullptr;
#endif
}

}  // namespace qm
