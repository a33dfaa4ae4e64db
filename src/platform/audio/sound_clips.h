#pragma once
// The clips the designers' sound table can name, each made by the synthesiser.
#include <optional>
#include <span>
#include <string_view>

#include "platform/audio/pcm_buffer.h"

namespace qm {

// "click", "coins", "register", "whoosh", "pop", "stick", "upgrade", "denied", "sparkle",
// "fanfare", "card", "theme".
std::span<const std::string_view> ClipNames();

// The clip of that name, or none for a name no recipe knows.
std::optional<PcmBuffer> SynthesizeClip(std::string_view name,
                                        int sampleRate = PcmBuffer::kDefaultSampleRate);

// The main theme: a gentle four-chord loop that repeats without a seam.
PcmBuffer SynthesizeThemeLoop(int sampleRate = PcmBuffer::kDefaultSampleRate);
inline constexpr float kThemeBeatsPerMinute = 100;
inline constexpr int kThemeBeats = 16;

}  // namespace qm
