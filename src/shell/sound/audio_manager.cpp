/*
 * Turns sound requests into calls on the sound bank and keeps the music and sound switches applied
 * to it. While a record is linked the switches are read from it; UpdateSound copies them, and the
 * copies answer once Link(nullptr) has run. Link itself applies nothing, so UpdateSound or
 * StartFunction has to follow.
 */
#include "shell/sound/audio_manager.h"

#include "platform/log.h"
#include "records/records_core.h"

namespace qm {

// bank_ is built on *output_, so output_ must stay declared before it.
AudioManager::AudioManager(std::unique_ptr<AudioOutput> output, SoundTable table)
    : output_(std::move(output)), bank_(*output_, std::move(table)) {}

void AudioManager::Link(CoreDataValuesEntity* switches) {
    switches_ = switches;
}

void AudioManager::StartFunction() {
    UpdateSound();
    Play(SoundType::MainTheme);
}

bool AudioManager::IsMusicOn() const {
    return switches_ ? switches_->isMusicEnable : musicOn_;
}

bool AudioManager::IsSoundOn() const {
    return switches_ ? switches_->isSoundsEnable : soundOn_;
}

void AudioManager::UpdateSound() {
    musicOn_ = IsMusicOn();
    soundOn_ = IsSoundOn();
    bank_.Apply(musicOn_, soundOn_);
}

bool AudioManager::PlayedThisFrame(SoundType type) {
    if (!currentFrame) return false;
    const std::int64_t frame = currentFrame();
    // A new frame number clears the marks, so a sound played in frame 41 may play again in frame
    // 42.
    if (frame != oneShotFrame_) {
        oneShotFrame_ = frame;
        oneShotsThisFrame_.reset();
    }
    const auto index = static_cast<std::size_t>(type);
    if (index >= oneShotsThisFrame_.size()) return false;
    if (oneShotsThisFrame_.test(index)) return true;
    oneShotsThisFrame_.set(index);
    return false;
}

void AudioManager::Play(SoundType type) {
    // Sourced sounds restart on their own channel, so only one-shots can pile up.
    const bool oneShot = bank_.Has(type) && bank_.ChannelOf(type) < 0;
    if (oneShot && PlayedThisFrame(type)) return;
    bank_.Play(type);
}

std::optional<Refusal> AudioManager::CheckLinked() const {
    if (switches_ == nullptr) return Refuse("no game running");
    return std::nullopt;
}

void AudioManager::Apply(const actions::ChangeMusicSetting& action) {
    // CheckLinked must have passed: switches_ is used without a test.
    switches_->isMusicEnable = action.enable;
    UpdateSound();
}

void AudioManager::Apply(const actions::ChangeSoundSetting& action) {
    switches_->isSoundsEnable = action.enable;
    UpdateSound();
}

}  // namespace qm
