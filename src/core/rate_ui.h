#pragma once
// The rating prompt window: a question with a rate button and a close button. The decisions
// (when it shows, what the buttons change) are the game manager's; this only shows and hides.
namespace qm {

class RateUI {
public:
    void Show() { isShown_ = true; }
    void Hide() { isShown_ = false; }
    bool IsShown() const { return isShown_; }

private:
    bool isShown_ = false;
};

}  // namespace qm
