#pragma once
// The windowed front end and its sound, when this build has one (the SDL back end); nullptr otherwise or
// when no window can be made.
#include <memory>
#include <string>

#include "platform/app/front_end.h"
#include "platform/audio/audio_output.h"

namespace qm {

std::unique_ptr<FrontEnd> MakeWindowFrontEnd(const std::string& contentDir);

// The windowed run's sound: the mixer (on a device, SDL's dummy driver, or silent); nullptr
// when this build has no SDL back end.
std::unique_ptr<AudioOutput> MakeWindowAudioOutput();

}  // namespace qm
