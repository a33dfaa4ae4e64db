#pragma once
// Where sounds go: the SDL mixer on a device, or nowhere (tests, headless runs, a machine
// without sound). The game never needs to know which.
#include "platform/audio/pcm_buffer.h"

namespace qm {

using ClipId = int;     // -1: no clip
using ChannelId = int;  // -1: no channel

class AudioOutput {
public:
    virtual ~AudioOutput() = default;

    // True when nothing will ever be heard (no device could be opened).
    virtual bool IsSilent() const = 0;

    virtual ClipId AddClip(const PcmBuffer& clip) = 0;
    // A channel of its own (the theme, any sourced sound): playing on it restarts it.
    virtual ChannelId AddChannel() = 0;
    virtual void Play(ChannelId channel, ClipId clip, float volume, bool loop) = 0;
    virtual void Stop(ChannelId channel) = 0;
    virtual void SetMuted(ChannelId channel, bool muted) = 0;
    // The shared channel for one-shot sounds: they may overlap and are muted together.
    virtual void PlayOneShot(ClipId clip, float volume) = 0;
    virtual void SetOneShotsMuted(bool muted) = 0;
};

}  // namespace qm
