/*
 * Plays sound through SDL_mixer. Sources get a mixer channel of their own, with its own volume,
 * mute and looping; one-shots take whichever unreserved channel is free. Clips are held in chunks_
 * and named by index, and index n in own_ is also mixer channel n. When no output opens at all,
 * the calls still hand out ids and remember settings but make no sound.
 */
#include "platform/sdl/sdl_audio_output.h"

#include <SDL.h>
#include <SDL_mixer.h>

#include <algorithm>
#include <cstring>

#include "platform/log.h"

namespace qm {

// The subsystem is shut down again when the mixer fails to open, because SDL picks its driver
// during initialisation: a second try can only use another driver if it starts afresh.
bool SdlAudioOutput::TryOpen() {
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) return false;
    subsystemUp_ = true;
    if (Mix_OpenAudio(PcmBuffer::kDefaultSampleRate, MIX_DEFAULT_FORMAT, 2, 1024) != 0) {
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
        subsystemUp_ = false;
        return false;
    }
    return true;
}

SdlAudioOutput::SdlAudioOutput() {
    open_ = TryOpen();
    if (!open_) {
        log::Warningf("No sound device ({}); trying SDL's silent driver", Mix_GetError());
        // Override: an SDL_AUDIODRIVER variable naming the missing driver would win otherwise.
        SDL_SetHintWithPriority(SDL_HINT_AUDIODRIVER, "dummy", SDL_HINT_OVERRIDE);
        open_ = TryOpen();
    }
    if (!open_) {
        log::Warningf("Sound is off: {}", Mix_GetError());
        return;
    }
    const char* driver = SDL_GetCurrentAudioDriver();
    onDummyDriver_ = driver && std::strcmp(driver, "dummy") == 0;
    Mix_AllocateChannels(kChannels);
    log::Infof("Sound on the {} audio driver", driver ? driver : "?");
}

SdlAudioOutput::~SdlAudioOutput() {
    if (open_) {
        // Playback is halted before the chunks are freed, and the chunks are freed before the
        // mixer that made them closes.
        Mix_HaltChannel(-1);
        for (Mix_Chunk* c : chunks_) {
            if (c) Mix_FreeChunk(c);
        }
        Mix_CloseAudio();
    }
    if (subsystemUp_) SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

ClipId SdlAudioOutput::AddClip(const PcmBuffer& clip) {
    Mix_Chunk* chunk = nullptr;
    if (open_) {
        // As WAV, so the mixer converts it to whatever format the device was opened with.
        const std::vector<std::uint8_t> wav = EncodeWav(clip);
        // SDL_RWFromConstMem does not copy, so wav must live until the load returns; the final 1
        // lets the loader close the stream.
        chunk = Mix_LoadWAV_RW(SDL_RWFromConstMem(wav.data(), static_cast<int>(wav.size())), 1);
        if (!chunk) log::Warningf("A sound could not be prepared: {}", Mix_GetError());
    }
    chunks_.push_back(chunk);  // ids stay in step even when silent
    return static_cast<ClipId>(chunks_.size() - 1);
}

Mix_Chunk* SdlAudioOutput::ChunkOf(ClipId clip) const {
    return clip >= 0 && clip < static_cast<int>(chunks_.size()) ? chunks_[static_cast<std::size_t>(clip)]
                                                                : nullptr;
}

ChannelId SdlAudioOutput::AddChannel() {
    if (static_cast<int>(own_.size()) >= kMaxOwnChannels) {
        log::Warning("No channel left for another sourced sound; it plays on the shared one");
        return -1;
    }
    own_.emplace_back();
    // Reserved channels are never picked for one-shots.
    if (open_) Mix_ReserveChannels(static_cast<int>(own_.size()));
    return static_cast<ChannelId>(own_.size() - 1);
}

void SdlAudioOutput::ApplyVolume(ChannelId channel) {
    if (!open_) return;
    const Own& o = own_[static_cast<std::size_t>(channel)];
    // MIX_MAX_VOLUME is 128, so 0.5 becomes 64 and 1.5 is clamped to 128. Muting leaves o.volume
    // alone, so unmuting brings the old level back.
    Mix_Volume(channel, o.muted ? 0 : static_cast<int>(std::clamp(o.volume, 0.0f, 1.0f) * MIX_MAX_VOLUME));
}

void SdlAudioOutput::Play(ChannelId channel, ClipId clip, float volume, bool loop) {
    // A channel of -1, which AddChannel returns once all 16 are taken, ends up here; the sound
    // then plays once even if loop was asked for.
    if (channel < 0 || channel >= static_cast<int>(own_.size())) {
        PlayOneShot(clip, volume);
        return;
    }
    own_[static_cast<std::size_t>(channel)].volume = volume;
    Mix_Chunk* chunk = ChunkOf(clip);
    if (!open_ || !chunk) return;
    ApplyVolume(channel);
    Mix_PlayChannel(channel, chunk, loop ? -1 : 0);
}

void SdlAudioOutput::Stop(ChannelId channel) {
    if (open_ && channel >= 0 && channel < static_cast<int>(own_.size())) Mix_HaltChannel(channel);
}

void SdlAudioOutput::SetMuted(ChannelId channel, bool muted) {
    if (channel < 0 || channel >= static_cast<int>(own_.size())) return;
    own_[static_cast<std::size_t>(channel)].muted = muted;
    ApplyVolume(channel);
}

void SdlAudioOutput::PlayOneShot(ClipId clip, float volume) {
    Mix_Chunk* chunk = ChunkOf(clip);
    if (!open_ || !chunk || oneShotsMuted_) return;
    const int channel = Mix_PlayChannel(-1, chunk, 0);
    // The mixer's choice of channel is known only after playing starts, and is -1 when none is
    // free; the sound is then dropped.
    if (channel >= 0) Mix_Volume(channel, static_cast<int>(std::clamp(volume, 0.0f, 1.0f) * MIX_MAX_VOLUME));
}

void SdlAudioOutput::SetOneShotsMuted(bool muted) {
    oneShotsMuted_ = muted;
    if (!open_ || !muted) return;
    // One-shots are short: muting simply ends those still sounding.
    for (int c = static_cast<int>(own_.size()); c < kChannels; ++c)
        Mix_HaltChannel(c);
}

std::unique_ptr<AudioOutput> MakeSdlAudioOutput() {
    return std::make_unique<SdlAudioOutput>();
}

}  // namespace qm
