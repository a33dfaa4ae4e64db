#pragma once
// The sounds of the sound table made ready on an output: every clip synthesised once at
// start, every sourced sound on a channel of its own, the rest on the shared one-shot channel.
// The music switch mutes the theme; the sound switch mutes everything else.
#include <array>

#include "platform/audio/audio_output.h"
#include "platform/audio/sound_table.h"

namespace qm {

class SoundBank {
public:
    SoundBank(AudioOutput& output, SoundTable table, int sampleRate = PcmBuffer::kDefaultSampleRate);

    // A sourced sound restarts on its channel; any other plays once on the shared channel.
    // A type missing from the table logs "No sound with name <type>" and plays nothing.
    void Play(SoundType type);
    void Apply(bool musicEnabled, bool soundsEnabled);

    bool Has(SoundType type) const { return table_.Find(type) != nullptr; }
    ChannelId ChannelOf(SoundType type) const { return slots_[Index(type)].channel; }
    ClipId ClipOf(SoundType type) const { return slots_[Index(type)].clip; }
    const SoundTable& Table() const { return table_; }

private:
    struct Slot {
        ClipId clip = -1;
        ChannelId channel = -1;
    };
    static std::size_t Index(SoundType type) { return static_cast<std::size_t>(type); }

    AudioOutput& output_;
    SoundTable table_;
    std::array<Slot, kSoundTypeCount> slots_{};
};

}  // namespace qm
