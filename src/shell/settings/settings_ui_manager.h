#pragma once
// The settings window: the music and sound switches, the number notation, the text size,
// reduced motion, and the reset of every setting (asked for confirmation first). Each answer
// is a button; the chosen answer of a row shows at full opacity and the others at half. The
// switches are the sound player's; the other rows are SettingsManager's. Every button clicks
// through the app's input, so the window plays no click of its own.
//
//   SettingsWindow
//     Dim, Panel, CloseButton
//     Music, Sounds, Numbers, TextSize, Motion   each: Icon, Caption and one button per answer
//                                                (On/Off; Suffixes/Scientific/Engineering;
//                                                Normal/Large; Full/Reduced)
//     ResetButton
#include <functional>
#include <string>
#include <vector>

#include "platform/event.h"

namespace qm {

class AudioManager;
class Button;
class InputManager;
class LinkCheck;
class MainUIManager;
class Node;
class SettingsManager;

struct SettingsUiLinks {
    AudioManager* sound = nullptr;            // the music and sound switches are the player's
    std::function<void(float)> setTimeScale;  // optional: no control calls it yet

    void CheckLinks(LinkCheck& check) const;
};

class SettingsUIManager {
public:
    SettingsUIManager(Node& canvas, SettingsManager& settings, MainUIManager& mainUi, InputManager& input);
    ~SettingsUIManager();
    SettingsUIManager(const SettingsUIManager&) = delete;
    SettingsUIManager& operator=(const SettingsUIManager&) = delete;

    SettingsUiLinks links;

    void OpenSettings();
    void CloseSettings();
    void ChangeMusicSetting(bool enable);
    void ChangeSoundSetting(bool enable);
    // Asks first; "Yes" erases the preference store and quits.
    void AskDeletePrefsAndQuit();
    void DeletePrefsAndQuit();
    void ChangeTimeScale(float t);

    bool IsOpen() const { return isOpen_; }
    Node& Root() const { return *root_; }

    // One row of answers: its buttons in order.
    struct Row {
        Node* root = nullptr;
        std::vector<Button*> answers;
    };
    const Row& MusicRow() const { return music_; }
    const Row& SoundsRow() const { return sounds_; }
    const Row& NumbersRow() const { return numbers_; }
    const Row& TextSizeRow() const { return textSize_; }
    const Row& MotionRow() const { return motion_; }
    Button& ResetButton() const { return *reset_; }

    static constexpr float kOtherAnswerAlpha = 0.5f;

private:
    void Build(Node& canvas);
    Row BuildRow(Node& parent, const char* name, const char* icon, const char* captionKey, float y,
                 const std::vector<std::string>& answerKeys);
    // The chosen answers at full opacity, the others at half.
    void ShowSwitches();

    SettingsManager& settings_;
    MainUIManager& mainUi_;
    InputManager& input_;
    Node* root_ = nullptr;
    Button* close_ = nullptr;
    Button* reset_ = nullptr;
    Row music_, sounds_, numbers_, textSize_, motion_;
    bool isOpen_ = false;
    SubscriptionId backBinding_ = 0;
    SubscriptionId changedSubscription_ = 0;
};

}  // namespace qm
