/*
 * Turns slider movement into a time scale and a caption. SetValue only hands the value to the
 * slider; Apply, subscribed to the slider's changes, calls setTimeScale when it is wired and
 * rewrites the label. The label starts as "x1" to match the slider's initial 1.0.
 */
#include "core/speed_control.h"

#include <charconv>
#include <utility>

#include "core/number_text.h"
#include "core/simple_widgets.h"
#include "platform/scene/image.h"
#include "platform/scene/label.h"
#include "platform/scene/node.h"
#include "platform/scene/slider.h"

namespace qm {
namespace {

Slider& MakeSlider(Node& root) {
    Node& track = root.AddChild("Slider");
    track.SetPosition({0, 40});
    track.SetSize({300, 40});
    track.AddImage().SetTint({0.3f, 0.3f, 0.35f, 1});
    Node& fill = track.AddChild("Fill");
    fill.SetSize({300, 40});
    fill.AddImage().SetTint({0.2f, 0.7f, 0.4f, 1});
    return track.AddBehaviour<Slider>(SpeedControl::kMinScale, SpeedControl::kMaxScale, 1.0f);
}

}  // namespace

std::string ShortFloatText(float value) {
    char buffer[32];
    // The shortest form of a float needs far fewer than 32 characters, so it fits. No terminating
    // zero is written, which is why the string is built from the end pointer.
    auto result = std::to_chars(buffer, buffer + sizeof buffer, value);
    std::string text(buffer, result.ptr);
    char separator = NumberCulture::Current().decimalSeparator;
    for (char& c : text) {
        // The conversion writes a point whatever the locale; with a comma culture 2.5 becomes
        // "2,5".
        if (c == '.') c = separator;
    }
    return text;
}

SpeedControl::SpeedControl(Node& canvas)
    : root_(canvas.AddChild("SpeedControl")),
      slider_(MakeSlider(root_)),
      label_(*MakeText(root_, "Value", "x1", {0, -20}, {300, 60}, 36).GetLabel()) {
    root_.SetPosition({900, 120});
    slider_.onValueChanged.Subscribe([this](float value) { Apply(value); });
}

void SpeedControl::SetValue(float value) {
    slider_.SetValue(value);
}

const std::string& SpeedControl::Text() const {
    return label_.Text();
}

void SpeedControl::Apply(float value) {
    if (setTimeScale) setTimeScale(value);
    std::string text = "x";  // appended, not "x" + ...: GCC 12 at -O2 warns falsely on that form
    text += ShortFloatText(value);
    label_.SetText(std::move(text));
}

}  // namespace qm
