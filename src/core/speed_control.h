#pragma once
// The test speed slider: drags the game's time scale and shows it as "x{value}".
#include <functional>
#include <string>

#include "platform/app/link_check.h"

namespace qm {

class Label;
class Node;
class Slider;

class SpeedControl {
public:
    static constexpr float kMinScale = 0;
    static constexpr float kMaxScale = 20;

    explicit SpeedControl(Node& canvas);

    std::function<void(float)> setTimeScale;  // wired once to the frame loop
    void CheckLinks(LinkCheck& check) const { check.Require("setTimeScale", setTimeScale); }

    void SetValue(float value);
    Slider& GetSlider() const { return slider_; }
    const std::string& Text() const;
    Node& Root() const { return root_; }

private:
    void Apply(float value);
    Node& root_;
    Slider& slider_;
    Label& label_;
};

// The shortest text that reads back as the value, in the current culture: "1", "2.5", "0.25".
std::string ShortFloatText(float value);

}  // namespace qm
