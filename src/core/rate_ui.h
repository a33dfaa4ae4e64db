#pragma once
// The rating prompt window: a question with a rate button and a close button. The decisions
// (when it shows, what the buttons change) are the game manager's; this only shows and hides.
namespace qm {

class Button;
class Node;

class RateUI {
public:
    RateUI() = default;  // no widgets: bookkeeping only (headless tests)
    explicit RateUI(Node& canvas);
    RateUI(const RateUI&) = delete;
    RateUI& operator=(const RateUI&) = delete;

    void Show();
    void Hide();
    bool IsShown() const { return isShown_; }

    // nullptr without widgets.
    Node* Root() const { return root_; }
    Button* RateButton() const { return rateButton_; }
    Button* CloseButton() const { return closeButton_; }

    // Over the windows and the main screen (it asks while the town is in view).
    static constexpr int kSortKey = 60;

private:
    Node* root_ = nullptr;
    Button* rateButton_ = nullptr;
    Button* closeButton_ = nullptr;
    bool isShown_ = false;
};

}  // namespace qm
