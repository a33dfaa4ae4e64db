#pragma once
// Mono 16-bit sound data as the synthesiser makes it, and its WAV form (the audio device
// converts WAV to whatever format it was opened with).
#include <cstdint>
#include <vector>

namespace qm {

struct PcmBuffer {
    static constexpr int kDefaultSampleRate = 44100;
    int sampleRate = kDefaultSampleRate;
    std::vector<std::int16_t> samples;

    float Seconds() const { return sampleRate > 0 ? static_cast<float>(samples.size()) / sampleRate : 0.0f; }
    int Peak() const;
};

// A sound played back at `pitch` times its speed (so 2 is an octave up and half as long).
PcmBuffer ChangePitch(const PcmBuffer& sound, float pitch);

// A complete RIFF/WAVE file (PCM, mono, 16-bit little-endian).
std::vector<std::uint8_t> EncodeWav(const PcmBuffer& sound);

}  // namespace qm
