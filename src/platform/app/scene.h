#pragma once
// A scene: the main game ("GameScene") or a mini-game, loaded by name and started afresh.
// The app drives the active scene: Start once, then Update every frame and FixedUpdate
// every fixed step, and tells it when the app goes to the background, returns, or quits.
#include <string>
#include <utility>

#include "platform/app/game_time.h"

namespace qm {

class Scene {
public:
    explicit Scene(std::string name) : name_(std::move(name)) {}
    virtual ~Scene() = default;
    Scene(const Scene&) = delete;
    Scene& operator=(const Scene&) = delete;

    const std::string& Name() const { return name_; }

    virtual void Start() {}
    virtual void Update(const GameTime&) {}
    virtual void FixedUpdate(const GameTime&) {}
    // paused = true when the app goes to the background, false when it comes back.
    virtual void OnApplicationPause(bool /*paused*/) {}
    virtual void OnApplicationQuit() {}

private:
    std::string name_;
};

}  // namespace qm
