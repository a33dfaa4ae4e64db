/*
 * Builds short sounds in a float buffer and turns them into 16-bit samples. Tone and Noise compute
 * a source, an envelope and a gain for each sample and hand the product to Add, which sums it into
 * the mix, so layers can overlap. Bell is three calls to Tone. Finish reads the mix without
 * changing it, sets the level and converts.
 */
#include "platform/audio/synth.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "platform/random.h"

namespace qm {
namespace {

constexpr float kTwoPi = 2 * std::numbers::pi_v<float>;
constexpr float kEdgeFade = 0.004f;  // seconds; removes the click of a cut waveform

float Oscillator(Wave wave, float phase) {  // phase in cycles, [0, 1)
    switch (wave) {
        case Wave::Sine:
            return std::sin(kTwoPi * phase);
        case Wave::Triangle:
            return 4 * std::fabs(phase - 0.5f) - 1;
        case Wave::SoftSquare: {
            // The first three odd harmonics: square-ish but without the harsh top.
            const float x = kTwoPi * phase;
            return (std::sin(x) + std::sin(3 * x) / 3 + std::sin(5 * x) / 5) * 0.8f;
        }
    }
    return 0;
}

// Attack ramp, exponential fall, and a short fade at the very end of the note.
float Envelope(float t, float duration, float attack, float decay) {
    if (t < 0 || t >= duration) return 0;
    // The fall is timed from the end of the attack, where both branches meet at 1. The floor on
    // decay keeps a zero from dividing.
    float e = attack > 0 && t < attack ? t / attack : std::exp(-(t - attack) / std::max(decay, 1e-4f));
    const float tail = duration - t;
    if (tail < kEdgeFade) e *= tail / kEdgeFade;
    return e;
}

float OnePoleCoefficient(float cutoff, int sampleRate) {
    return 1 - std::exp(-kTwoPi * std::max(cutoff, 1.0f) / static_cast<float>(sampleRate));
}

}  // namespace

float NoteFrequency(int midiNote) {
    // Note 69 is 440 Hz and twelve steps double it: 81 gives 880, 57 gives 220. The float divisor
    // keeps the fraction of an octave.
    return 440.0f * std::pow(2.0f, (midiNote - 69) / 12.0f);
}

Synth::Synth(float seconds, bool loop, int sampleRate)
    : sampleRate_(sampleRate),
      loop_(loop),
      mix_(static_cast<std::size_t>(std::max(0.0f, seconds) * static_cast<float>(sampleRate)), 0.0f) {}

void Synth::Add(long index, float value) {
    const long n = static_cast<long>(mix_.size());
    if (n == 0) return;
    // In C++ the remainder of a negative number is not positive, so n is added and the remainder
    // taken again: with n = 1000, index -1 lands on 999 and 1000 on 0. A one-shot drops such
    // samples instead.
    if (loop_) index = ((index % n) + n) % n;
    if (index >= 0 && index < n) mix_[static_cast<std::size_t>(index)] += value;
}

void Synth::Tone(const ToneSpec& s) {
    const long first = std::lround(s.start * sampleRate_);
    const long count = std::lround(s.duration * sampleRate_);
    const bool glides = s.frequencyEnd > 0 && s.frequencyEnd != s.frequency;
    const float ratio = glides ? s.frequencyEnd / s.frequency : 1.0f;
    double phase = 0;
    for (long i = 0; i < count; ++i) {
        const float t = static_cast<float>(i) / sampleRate_;
        // Exponential glide sounds even to the ear (equal steps per octave).
        const float f = glides ? s.frequency * std::pow(ratio, t / s.duration) : s.frequency;
        Add(first + i, s.gain * Envelope(t, s.duration, s.attack, s.decay) *
                           Oscillator(s.wave, static_cast<float>(phase)));
        // Phase is summed step by step, because computing it as f * t would make it jump while a
        // glide changes f. Wrapping keeps it in the range Oscillator expects.
        phase += f / sampleRate_;
        phase -= std::floor(phase);
    }
}

void Synth::Bell(float start, float frequency, float gain, float decay) {
    // The tones last 5, 6 and 8 of their own time constants, so each has faded below one percent
    // before it is cut.
    Tone({start, decay * 5, frequency, 0, gain, Wave::Sine, 0.002f, decay});
    Tone({start, decay * 3, frequency * 2.01f, 0, gain * 0.35f, Wave::Sine, 0.001f, decay * 0.5f});
    Tone({start, decay * 2, frequency * 3.98f, 0, gain * 0.12f, Wave::Sine, 0.001f, decay * 0.25f});
}

void Synth::Noise(const NoiseSpec& s, std::uint64_t seed) {
    Random random(seed);
    const long first = std::lround(s.start * sampleRate_);
    const long count = std::lround(s.duration * sampleRate_);
    float low = 0, lowest = 0;
    for (long i = 0; i < count; ++i) {
        const float t = static_cast<float>(i) / sampleRate_;
        const float u = t / s.duration;
        const float cutoff = s.cutoffStart + (s.cutoffEnd - s.cutoffStart) * u;
        const float white = random.Range(-1.0f, 1.0f);
        low += OnePoleCoefficient(cutoff, sampleRate_) * (white - low);
        float value = low;
        if (s.highPass > 0) {
            // A second low-pass tracks the slow part of the first one's output; subtracting it
            // leaves the band between the two corners.
            lowest += OnePoleCoefficient(s.highPass, sampleRate_) * (low - lowest);
            value = low - lowest;
        }
        const float envelope =
            s.swell ? std::sin(std::numbers::pi_v<float> * u) : Envelope(t, s.duration, 0.002f, s.decay);
        Add(first + i, s.gain * envelope * value);
    }
}

PcmBuffer Synth::Finish(float peak) const {
    PcmBuffer out;
    out.sampleRate = sampleRate_;
    float loudest = 0;
    for (float v : mix_)
        loudest = std::max(loudest, std::fabs(v));
    // A loudest value of 1.6 with a peak of 0.8 gives 0.5. Quieter mixes keep their level, and
    // silence does not lead to a division by zero.
    const float scale = loudest > peak ? peak / loudest : 1.0f;
    // A loop gets no fade, since that would leave a dip at each repeat.
    const std::size_t fade = loop_ ? 0 : static_cast<std::size_t>(kEdgeFade * sampleRate_);
    out.samples.resize(mix_.size());
    for (std::size_t i = 0; i < mix_.size(); ++i) {
        float v = mix_[i] * scale;
        if (fade > 0) {
            const std::size_t fromEnd = mix_.size() - 1 - i;
            if (i < fade) v *= static_cast<float>(i) / fade;
            if (fromEnd < fade) v *= static_cast<float>(fromEnd) / fade;
        }
        out.samples[i] = static_cast<std::int16_t>(std::lround(std::clamp(v, -1.0f, 1.0f) * 32767.0f));
    }
    return out;
}

}  // namespace qm
