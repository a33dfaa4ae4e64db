#pragma once
// An output that plays nothing but remembers what it was asked to play, so headless runs
// work unchanged and tests can check what would have been heard. A run that nobody reads
// back keeps no history, so a long headless game does not grow it without end.
#include <vector>

#include "platform/audio/audio_output.h"

namespace qm {

class SilentAudioOutput : public AudioOutput {
public:
    struct Played {
        ClipId clip = -1;
        ChannelId channel = -1;  // -1: the one-shot channel
        float volume = 0;
        bool loop = false;
        bool audible = false;  // the channel was not muted when it started
    };

    explicit SilentAudioOutput(bool keepHistory = true) : keepHistory_(keepHistory) {}

    bool IsSilent() const override { return true; }
    ClipId AddClip(const PcmBuffer& clip) override;
    ChannelId AddChannel() override;
    void Play(ChannelId channel, ClipId clip, float volume, bool loop) override;
    void Stop(ChannelId channel) override;
    void SetMuted(ChannelId channel, bool muted) override;
    void PlayOneShot(ClipId clip, float volume) override;
    void SetOneShotsMuted(bool muted) override { oneShotsMuted_ = muted; }

    const std::vector<Played>& History() const { return history_; }
    void ClearHistory() { history_.clear(); }
    bool IsPlaying(ChannelId channel) const;  // a looping clip keeps playing until stopped
    bool IsMuted(ChannelId channel) const;
    bool OneShotsMuted() const { return oneShotsMuted_; }
    float ClipSeconds(ClipId clip) const;

private:
    struct Channel {
        bool muted = false;
        bool playing = false;
    };
    bool Valid(ChannelId channel) const {
        return channel >= 0 && channel < static_cast<int>(channels_.size());
    }

    std::vector<float> clipSeconds_;
    std::vector<Channel> channels_;
    std::vector<Played> history_;
    bool oneShotsMuted_ = false;
    bool keepHistory_ = true;
};

}  // namespace qm
