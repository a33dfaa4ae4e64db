/*
 * Stands in for a device by keeping clip lengths, the flags of each channel and, if asked, a list
 * of plays. Ids are indexes into vectors that only grow, so an id once given stays valid. Calls on
 * an unknown channel do nothing.
 */
#include "platform/audio/silent_audio_output.h"

namespace qm {

ClipId SilentAudioOutput::AddClip(const PcmBuffer& clip) {
    clipSeconds_.push_back(clip.Seconds());
    return static_cast<ClipId>(clipSeconds_.size() - 1);
}

ChannelId SilentAudioOutput::AddChannel() {
    channels_.emplace_back();
    return static_cast<ChannelId>(channels_.size() - 1);
}

void SilentAudioOutput::Play(ChannelId channel, ClipId clip, float volume, bool loop) {
    if (!Valid(channel)) return;
    channels_[channel].playing = loop;  // a one-off clip counts as over at once
    // Whether the sound is audible is settled here, from the mute state at this moment; muting the
    // channel later leaves the entry as it was.
    if (keepHistory_) history_.push_back({clip, channel, volume, loop, !channels_[channel].muted});
}

void SilentAudioOutput::Stop(ChannelId channel) {
    if (Valid(channel)) channels_[channel].playing = false;
}

void SilentAudioOutput::SetMuted(ChannelId channel, bool muted) {
    if (Valid(channel)) channels_[channel].muted = muted;
}

void SilentAudioOutput::PlayOneShot(ClipId clip, float volume) {
    if (keepHistory_) history_.push_back({clip, -1, volume, false, !oneShotsMuted_});
}

bool SilentAudioOutput::IsPlaying(ChannelId channel) const {
    return Valid(channel) && channels_[channel].playing;
}

bool SilentAudioOutput::IsMuted(ChannelId channel) const {
    return Valid(channel) && channels_[channel].muted;
}

float SilentAudioOutput::ClipSeconds(ClipId clip) const {
    return clip >= 0 && clip < static_cast<int>(clipSeconds_.size()) ? clipSeconds_[clip] : 0.0f;
}

}  // namespace qm
