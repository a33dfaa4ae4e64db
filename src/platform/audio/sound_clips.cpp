#include "platform/audio/sound_clips.h"

#include <array>

#include "platform/audio/synth.h"

namespace qm {
namespace {

// Notes by MIDI number: 60 = middle C.
constexpr int C5 = 72, E5 = 76, G5 = 79, C6 = 84, E6 = 88, G6 = 91, B5 = 83;

PcmBuffer Click(int rate) {
    Synth s(0.06f, false, rate);
    s.Tone({0, 0.05f, 1900, 1200, 0.5f, Wave::Sine, 0.001f, 0.012f});
    s.Noise({0, 0.01f, 0.25f, 7000, 3000, 800, false, 0.003f}, 5);
    return s.Finish(0.6f);
}

PcmBuffer Coins(int rate) {  // two bright bell notes, a rising fourth
    Synth s(0.5f, false, rate);
    s.Bell(0, NoteFrequency(B5), 0.5f, 0.06f);
    s.Bell(0.07f, NoteFrequency(E6), 0.6f, 0.09f);
    return s.Finish(0.7f);
}

PcmBuffer Register(int rate) {  // the drawer's clack, then a bright major chord
    Synth s(1.0f, false, rate);
    s.Noise({0, 0.05f, 0.35f, 3500, 1500, 300, false, 0.015f}, 7);
    s.Tone({0, 0.04f, 220, 140, 0.3f, Wave::Triangle, 0.001f, 0.012f});
    s.Bell(0.06f, NoteFrequency(C6), 0.35f, 0.15f);
    s.Bell(0.06f, NoteFrequency(E6), 0.3f, 0.15f);
    s.Bell(0.06f, NoteFrequency(G6), 0.25f, 0.15f);
    s.Bell(0.2f, NoteFrequency(C6 + 12), 0.2f, 0.15f);
    return s.Finish(0.75f);
}

PcmBuffer Whoosh(int rate) {
    Synth s(0.45f, false, rate);
    s.Noise({0, 0.45f, 0.9f, 500, 3500, 250, true, 0}, 11);
    return s.Finish(0.6f);
}

PcmBuffer Pop(int rate) {  // two bubbles
    Synth s(0.25f, false, rate);
    s.Tone({0, 0.09f, 320, 950, 0.6f, Wave::Sine, 0.002f, 0.035f});
    s.Tone({0.08f, 0.09f, 420, 1200, 0.4f, Wave::Sine, 0.002f, 0.03f});
    return s.Finish(0.65f);
}

PcmBuffer Stick(int rate) {  // a label pressed on: a soft slap
    Synth s(0.16f, false, rate);
    s.Noise({0, 0.05f, 0.5f, 1800, 600, 150, false, 0.012f}, 13);
    s.Tone({0, 0.1f, 180, 110, 0.5f, Wave::Triangle, 0.001f, 0.03f});
    return s.Finish(0.6f);
}

PcmBuffer Upgrade(int rate) {  // a rising fifth with a shimmer
    Synth s(0.5f, false, rate);
    s.Tone({0, 0.12f, NoteFrequency(C5), 0, 0.4f, Wave::Triangle, 0.004f, 0.06f});
    s.Tone({0.08f, 0.35f, NoteFrequency(G5), 0, 0.45f, Wave::Triangle, 0.004f, 0.12f});
    s.Bell(0.08f, NoteFrequency(G6), 0.15f, 0.08f);
    return s.Finish(0.7f);
}

PcmBuffer Denied(int rate) {  // two low falling notes, soft enough not to scold
    Synth s(0.42f, false, rate);
    s.Tone({0, 0.15f, 233, 220, 0.35f, Wave::SoftSquare, 0.004f, 0.08f});
    s.Tone({0.16f, 0.25f, 196, 185, 0.35f, Wave::SoftSquare, 0.004f, 0.1f});
    return s.Finish(0.55f);
}

PcmBuffer Sparkle(int rate) {  // a quick run of high bells
    Synth s(0.7f, false, rate);
    const std::array<int, 5> notes = {G5 + 12, B5 + 12, 98, 103, 107};
    for (std::size_t i = 0; i < notes.size(); ++i) {
        s.Bell(0.05f * static_cast<float>(i), NoteFrequency(notes[i]), 0.3f, 0.08f);
    }
    return s.Finish(0.65f);
}

PcmBuffer Fanfare(int rate) {  // the level-up arpeggio, last note held
    Synth s(1.4f, false, rate);
    const std::array<int, 4> notes = {C5, E5, G5, C6};
    for (std::size_t i = 0; i < notes.size(); ++i) {
        const float at = 0.12f * static_cast<float>(i);
        const bool last = i + 1 == notes.size();
        const float length = last ? 1.0f : 0.2f;
        s.Tone({at, length, NoteFrequency(notes[i]), 0, 0.35f, Wave::Triangle, 0.005f, last ? 0.35f : 0.1f});
        s.Bell(at, NoteFrequency(notes[i] + 12), 0.18f, last ? 0.2f : 0.06f);
    }
    s.Tone({0.36f, 1.0f, NoteFrequency(E5), 0, 0.2f, Wave::Triangle, 0.01f, 0.35f});
    s.Tone({0.36f, 1.0f, NoteFrequency(G5), 0, 0.2f, Wave::Triangle, 0.01f, 0.35f});
    return s.Finish(0.75f);
}

PcmBuffer Card(int rate) {  // a card flicked over
    Synth s(0.22f, false, rate);
    s.Noise({0, 0.16f, 0.8f, 2000, 6000, 900, true, 0}, 17);
    s.Tone({0.12f, 0.08f, 880, 0, 0.2f, Wave::Sine, 0.001f, 0.02f});
    return s.Finish(0.6f);
}

PcmBuffer Theme(int rate) {
    return SynthesizeThemeLoop(rate);
}

struct Recipe {
    std::string_view name;
    PcmBuffer (*make)(int);
};
constexpr std::array<Recipe, 12> kRecipes = {{
    {"click", Click},
    {"coins", Coins},
    {"register", Register},
    {"whoosh", Whoosh},
    {"pop", Pop},
    {"stick", Stick},
    {"upgrade", Upgrade},
    {"denied", Denied},
    {"sparkle", Sparkle},
    {"fanfare", Fanfare},
    {"card", Card},
    {"theme", Theme},
}};

constexpr std::array<std::string_view, kRecipes.size()> kNames = [] {
    std::array<std::string_view, kRecipes.size()> names{};
    for (std::size_t i = 0; i < kRecipes.size(); ++i)
        names[i] = kRecipes[i].name;
    return names;
}();

}  // namespace

std::span<const std::string_view> ClipNames() {
    return kNames;
}

std::optional<PcmBuffer> SynthesizeClip(std::string_view name, int sampleRate) {
    for (const Recipe& r : kRecipes) {
        if (r.name == name) return r.make(sampleRate);
    }
    return std::nullopt;
}

PcmBuffer SynthesizeThemeLoop(int sampleRate) {
    const float beat = 60.0f / kThemeBeatsPerMinute;
    Synth s(beat * kThemeBeats, /*loop=*/true, sampleRate);
    // C, A minor, F, G: one chord per bar of four beats.
    struct Chord {
        int root;
        std::array<int, 3> tones;
    };
    constexpr std::array<Chord, 4> chords = {{
        {48, {60, 64, 67}},
        {45, {57, 60, 64}},
        {41, {57, 60, 65}},
        {43, {59, 62, 67}},
    }};
    for (std::size_t bar = 0; bar < chords.size(); ++bar) {
        const float barStart = beat * 4 * static_cast<float>(bar);
        const Chord& c = chords[bar];
        // A soft pad; its tail runs into the next bar and, at the end, wraps to the start.
        for (int tone : c.tones) {
            s.Tone({barStart, beat * 4.5f, NoteFrequency(tone), 0, 0.07f, Wave::Triangle, 0.25f, 2.5f});
        }
        // Bass on beats one and three.
        for (int b : {0, 2}) {
            s.Tone({barStart + beat * b, beat * 1.8f, NoteFrequency(c.root), 0, 0.28f, Wave::Sine, 0.01f,
                    0.45f});
        }
        // A plucked arpeggio in eighth notes, up and down the chord an octave higher.
        constexpr std::array<int, 8> pattern = {0, 1, 2, 1, 0, 1, 2, 1};
        for (std::size_t i = 0; i < pattern.size(); ++i) {
            const float at = barStart + beat * 0.5f * static_cast<float>(i);
            const int note = c.tones[static_cast<std::size_t>(pattern[i])] + 12;
            s.Tone({at, beat * 0.9f, NoteFrequency(note), 0, 0.11f, Wave::Sine, 0.004f, 0.16f});
        }
    }
    return s.Finish(0.5f);
}

}  // namespace qm
