/*
 * Prepares one slot per sound type from the table, then uses the slots to route plays and mutes to
 * the output. A slot without a channel plays as a one-shot. Volume and looping are read from the
 * table at each play.
 */
#include "platform/audio/sound_bank.h"

#include "platform/audio/sound_clips.h"
#include "platform/log.h"

namespace qm {

// The output is held by reference, so it must outlive the bank.
SoundBank::SoundBank(AudioOutput& output, SoundTable table, int sampleRate)
    : output_(output), table_(std::move(table)) {
    for (const Sound& sound : table_.Sounds()) {
        std::optional<PcmBuffer> clip = SynthesizeClip(sound.clip, sampleRate);
        if (!clip) continue;  // the table was checked at load; nothing to play otherwise
        Slot& slot = slots_[Index(sound.soundType)];
        // The device has no pitch control, so a sound's pitch is baked into its clip.
        slot.clip = output_.AddClip(ChangePitch(*clip, sound.pitch));
        if (sound.isSourced) {
            slot.channel = output_.AddChannel();
            // Only the starting state: the next Apply overwrites it.
            output_.SetMuted(slot.channel, sound.mute);
        }
    }
}

void SoundBank::Play(SoundType type) {
    const Sound* sound = table_.Find(type);
    const int index = static_cast<int>(type);
    // The range is tested before the slot is read, because Index does not check it.
    if (!sound || index < 0 || index >= kSoundTypeCount || slots_[Index(type)].clip < 0) {
        log::Errorf("No sound with name {}", SoundTypeName(type));
        return;
    }
    const Slot& slot = slots_[Index(type)];
    if (slot.channel >= 0) {
        output_.Play(slot.channel, slot.clip, sound->volume, sound->loop);
    } else {
        output_.PlayOneShot(slot.clip, sound->volume);
    }
}

void SoundBank::Apply(bool musicEnabled, bool soundsEnabled) {
    for (const Sound& sound : table_.Sounds()) {
        const ChannelId channel = slots_[Index(sound.soundType)].channel;
        // Sounds without a channel are covered by the one-shot switch below.
        if (channel < 0) continue;
        const bool enabled = sound.soundType == SoundType::MainTheme ? musicEnabled : soundsEnabled;
        output_.SetMuted(channel, !enabled);
    }
    output_.SetOneShotsMuted(!soundsEnabled);
}

}  // namespace qm
