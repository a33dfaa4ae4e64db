#pragma once
// A tiny additive synthesiser: the game's sounds are made in code from tones, bells and
// filtered noise, so no audio files ship and every sound is reproducible.
#include <cstdint>
#include <vector>

#include "platform/audio/pcm_buffer.h"

namespace qm {

enum class Wave { Sine, Triangle, SoftSquare };

struct ToneSpec {
    float start = 0;  // seconds
    float duration = 0.1f;
    float frequency = 440;
    float frequencyEnd = 0;  // 0: no glide
    float gain = 0.5f;
    Wave wave = Wave::Sine;
    float attack = 0.005f;
    float decay = 0.1f;  // time constant of the exponential fall after the attack
};

struct NoiseSpec {
    float start = 0;
    float duration = 0.1f;
    float gain = 0.3f;
    float cutoffStart = 4000;  // Hz, the low-pass corner at the start...
    float cutoffEnd = 4000;    // ...and at the end
    float highPass = 0;        // Hz; 0 keeps the lows
    bool swell = false;        // rise and fall (a whoosh) instead of a sharp attack and decay
    float decay = 0.05f;
};

class Synth {
public:
    // A loop wraps notes that run past its end around to its start, so it repeats seamlessly.
    Synth(float seconds, bool loop = false, int sampleRate = PcmBuffer::kDefaultSampleRate);

    void Tone(const ToneSpec& spec);
    // A struck bell: the tone plus two softer inharmonic partials that fade faster.
    void Bell(float start, float frequency, float gain, float decay);
    void Noise(const NoiseSpec& spec, std::uint64_t seed = 1);

    // Scales down (never clips) to at most `peak` of full scale and fades the edges of a
    // one-shot so it starts and ends at silence.
    PcmBuffer Finish(float peak = 0.8f) const;

    int SampleRate() const { return sampleRate_; }

private:
    void Add(long index, float value);

    int sampleRate_;
    bool loop_;
    std::vector<float> mix_;
};

float NoteFrequency(int midiNote);

}  // namespace qm
