#pragma once
// "Demo": a small scene of widgets (a title, a button that counts its taps, a progress bar,
// a scroll list) for trying the renderer and scripted input without the game's content.
#include "platform/app/scene.h"

namespace qm {

class App;
class Bar;
class Label;

class DemoScene final : public Scene {
public:
    static constexpr const char* kName = "Demo";
    explicit DemoScene(App& app);
    void Start() override;
    void Update(const GameTime& time) override;

    int Taps() const { return taps_; }

private:
    App& app_;
    Label* counter_ = nullptr;
    Bar* bar_ = nullptr;
    int taps_ = 0;
};

}  // namespace qm
