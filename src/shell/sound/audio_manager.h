#pragma once
// The sound player: the one object that plays the game's sounds. It lives for the whole run
// (the app keeps it across scene changes) and plays through whichever output the app chose
// (the mixer on a device, or silence). Each scene that has the switches links its core
// record at start (`Link`) and unlinks it when it ends; between scenes the last switches stay.
//
//     sound.StartFunction();          // data prepared: the switches apply, the theme starts
//     sound.Play(SoundType::Update);  // any sound of the table
//     sound.SetMusicOn(false);        // the settings window: heard at once, saved with the record
#include <bitset>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>

#include "core/player_action.h"
#include "platform/audio/audio_output.h"
#include "platform/audio/sound_bank.h"
#include "platform/audio/sound_table.h"
#include "shell/sound/sound_actions.h"

namespace qm {

struct CoreDataValuesEntity;

class AudioManager {
public:
    AudioManager(std::unique_ptr<AudioOutput> output, SoundTable table);
    AudioManager(const AudioManager&) = delete;
    AudioManager& operator=(const AudioManager&) = delete;

    // The record holding the switches (isMusicEnable, isSoundsEnable); nullptr when its scene
    // ends. Its switches apply from StartFunction on: at link time the record may not be read yet.
    void Link(CoreDataValuesEntity* switches);
    bool IsLinked() const { return switches_ != nullptr; }

    // Once the data is prepared: the switches apply, then the main theme starts.
    void StartFunction();
    // Mutes the theme while music is off, every other sound while sounds are off.
    void UpdateSound();
    // A type missing from the table logs "No sound with name <type>" and plays nothing. The
    // same one-shot asked twice in one frame (a button's click that also opens a window with
    // a click) plays once.
    void Play(SoundType type);

    // ---- the switches (the settings window) ----
    bool IsMusicOn() const;
    bool IsSoundOn() const;
    ActionResult SetMusicOn(bool on) { return Perform(*this, actions::ChangeMusicSetting{on}); }
    ActionResult SetSoundOn(bool on) { return Perform(*this, actions::ChangeSoundSetting{on}); }
    // Refused only while no scene has linked its record: there is nothing to keep them in.
    std::optional<Refusal> Check(const actions::ChangeMusicSetting&) const { return CheckLinked(); }
    std::optional<Refusal> Check(const actions::ChangeSoundSetting&) const { return CheckLinked(); }

    // The app's frame counter, so that one-shots of the same frame can be told apart. Unset,
    // every request plays.
    std::function<std::int64_t()> currentFrame;

    AudioOutput& Output() { return *output_; }
    const SoundBank& Bank() const { return bank_; }

private:
    friend struct ActionRunner;
    void Apply(const actions::ChangeMusicSetting& action);
    void Apply(const actions::ChangeSoundSetting& action);
    std::optional<Refusal> CheckLinked() const;
    bool PlayedThisFrame(SoundType type);

    std::unique_ptr<AudioOutput> output_;
    SoundBank bank_;
    CoreDataValuesEntity* switches_ = nullptr;
    // The switches as last applied: they hold between scenes, when no record is linked.
    bool musicOn_ = true;
    bool soundOn_ = true;
    std::int64_t oneShotFrame_ = -1;
    std::bitset<kSoundTypeCount> oneShotsThisFrame_;
};

}  // namespace qm
