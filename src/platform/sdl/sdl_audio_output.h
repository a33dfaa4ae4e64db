#pragma once
// Sound through SDL_mixer. The mixer does not fall back to a silent driver on its own: when
// no device opens, the audio subsystem is restarted on SDL's "dummy" driver, and if even
// that fails the output runs silent. It never stops the game.
#include <memory>
#include <vector>

#include "platform/audio/audio_output.h"

struct Mix_Chunk;

namespace qm {

class SdlAudioOutput final : public AudioOutput {
public:
    SdlAudioOutput();
    ~SdlAudioOutput() override;
    SdlAudioOutput(const SdlAudioOutput&) = delete;
    SdlAudioOutput& operator=(const SdlAudioOutput&) = delete;

    bool IsSilent() const override { return !open_ || onDummyDriver_; }
    bool IsOpen() const { return open_; }
    ClipId AddClip(const PcmBuffer& clip) override;
    ChannelId AddChannel() override;
    void Play(ChannelId channel, ClipId clip, float volume, bool loop) override;
    void Stop(ChannelId channel) override;
    void SetMuted(ChannelId channel, bool muted) override;
    void PlayOneShot(ClipId clip, float volume) override;
    void SetOneShotsMuted(bool muted) override;

private:
    static constexpr int kChannels = 32;
    static constexpr int kMaxOwnChannels = 16;
    bool TryOpen();
    Mix_Chunk* ChunkOf(ClipId clip) const;
    void ApplyVolume(ChannelId channel);

    bool subsystemUp_ = false;
    bool open_ = false;
    bool onDummyDriver_ = false;
    bool oneShotsMuted_ = false;
    std::vector<Mix_Chunk*> chunks_;
    struct Own {
        float volume = 1;
        bool muted = false;
    };
    std::vector<Own> own_;
};

// The sound output for a windowed run: the mixer (on a device, on SDL's dummy driver, or
// silent), never nullptr. Headless runs use SilentAudioOutput instead.
std::unique_ptr<AudioOutput> MakeSdlAudioOutput();

}  // namespace qm
