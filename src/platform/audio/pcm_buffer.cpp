/*
 * Finds the loudest sample of a sound, resamples a sound to change its pitch, and packs one into
 * WAV bytes. Each function reads its input unchanged and returns a fresh value. The WAV numbers
 * are split by shifting, low byte first, so the bytes come out the same on any host.
 */
#include "platform/audio/pcm_buffer.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>

namespace qm {

// Returns int because the sample -32768 counts as 32768, one more than a 16-bit sample can hold.
// No samples give 0.
int PcmBuffer::Peak() const {
    int peak = 0;
    for (std::int16_t s : samples)
        peak = std::max(peak, std::abs(static_cast<int>(s)));
    return peak;
}

PcmBuffer ChangePitch(const PcmBuffer& sound, float pitch) {
    // The negated test also catches NaN, which fails every comparison. An empty sound must leave
    // here, since size() - 1 below is unsigned and would wrap.
    if (!(pitch > 0) || !std::isfinite(pitch) || std::fabs(pitch - 1.0f) < 1e-4f || sound.samples.empty()) {
        return sound;
    }
    PcmBuffer out;
    out.sampleRate = sound.sampleRate;
    // Sized so that the last read stays inside the input: 5 samples at pitch 2 give floor(4 / 2) +
    // 1 = 3, read at 0, 2 and 4.
    const auto length = static_cast<std::size_t>(std::floor((sound.samples.size() - 1) / pitch)) + 1;
    out.samples.resize(length);
    for (std::size_t i = 0; i < length; ++i) {
        const double at = static_cast<double>(i) * pitch;
        const auto a = static_cast<std::size_t>(at);
        // When a is the last sample there is no next one, so b stays on it.
        const std::size_t b = std::min(a + 1, sound.samples.size() - 1);
        const double t = at - static_cast<double>(a);
        out.samples[i] =
            static_cast<std::int16_t>(std::lround(sound.samples[a] * (1 - t) + sound.samples[b] * t));
    }
    return out;
}

namespace {
void PutU32(std::vector<std::uint8_t>& out, std::uint32_t v) {
    for (int i = 0; i < 4; ++i)
        out.push_back(static_cast<std::uint8_t>(v >> (8 * i)));
}
void PutU16(std::vector<std::uint8_t>& out, std::uint16_t v) {
    out.push_back(static_cast<std::uint8_t>(v));
    out.push_back(static_cast<std::uint8_t>(v >> 8));
}
// Byte by byte: g++ 12 at -O2 misreads a ranged insert here as an overflow.
void PutTag(std::vector<std::uint8_t>& out, const char* tag) {
    for (int i = 0; i < 4; ++i)
        out.push_back(static_cast<std::uint8_t>(tag[i]));
}
}  // namespace

std::vector<std::uint8_t> EncodeWav(const PcmBuffer& sound) {
    const auto dataBytes = static_cast<std::uint32_t>(sound.samples.size() * 2);
    const auto rate = static_cast<std::uint32_t>(sound.sampleRate);
    std::vector<std::uint8_t> out;
    out.reserve(44 + dataBytes);
    PutTag(out, "RIFF");
    // The RIFF size leaves out its own tag and size field: 44 - 8 = 36 header bytes, plus the
    // samples.
    PutU32(out, 36 + dataBytes);
    PutTag(out, "WAVE");
    PutTag(out, "fmt ");
    PutU32(out, 16);  // fmt chunk size
    PutU16(out, 1);   // PCM
    PutU16(out, 1);   // mono
    PutU32(out, rate);
    PutU32(out, rate * 2);  // bytes per second
    PutU16(out, 2);         // block align
    PutU16(out, 16);        // bits per sample
    PutTag(out, "data");
    PutU32(out, dataBytes);
    for (std::int16_t s : sound.samples)
        PutU16(out, static_cast<std::uint16_t>(s));
    return out;
}

}  // namespace qm
