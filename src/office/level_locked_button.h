#pragma once
// A main-screen button that works from a player level on: below it the button takes no
// presses and a lock lies over it with "Unlock at {0}lvl".
#include <string>

#include "platform/math.h"

namespace qm {

class Button;
class Label;
class Node;

class LevelLockedButton {
public:
    LevelLockedButton(Node& bar, std::string name, Vec2 center, std::string icon, const std::string& caption);

    // Open when `level` has reached `required`.
    void Update(int level, int required);

    Button& GetButton() const { return *button_; }
    Node& GetNode() const;
    bool IsUnlocked() const { return unlocked_; }
    const Node& Lock() const { return *lock_; }
    const Label& LockText() const { return *lockText_; }

private:
    Button* button_ = nullptr;
    Node* lock_ = nullptr;
    Label* lockText_ = nullptr;
    int shownRequired_ = -1;
    bool unlocked_ = false;
};

}  // namespace qm
