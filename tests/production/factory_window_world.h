/*
 * Lets a test open the factory window and step time by hand. The constructor prepares the world,
 * makes the window its factory view and starts the main screen. Frame then advances one shared
 * clock and passes it to each part in turn, and Run repeats Frame.
 */
#pragma once
// The production world with the factory window and the main screen on a headless canvas, and
// a frame that runs as the app runs one: tweens, routines, then the managers.
#include <memory>

#include "core/input_manager.h"
#include "platform/content/content_folder.h"
#include "platform/scene/canvas.h"
#include "platform/tween/tween_manager.h"
#include "production/factory_ui/factory_ui_manager.h"
#include "production_world.h"
#include "shell/main_ui_manager.h"

namespace qm::testing {

class FactoryWindowWorld {
public:
    FactoryWindowWorld() {
        w.Prepare();
        w.factories.factoryView = &window;
        art = LoadPackagingArt(ContentFolder(FindContentFolder()));
        mainUi.Preview().art = &art;
        mainUi.Start();
    }
    // The window is destroyed before w, so the pointer to it is cleared first.
    ~FactoryWindowWorld() { w.factories.factoryView = nullptr; }

    void Frame(float dt = 1.0f / 60.0f) {
        GameTime& t = w.time;
        t.deltaTime = t.unscaledDeltaTime = dt;
        t.time += dt;
        t.unscaledTime += dt;
        t.frameCount += 1;
        tweens.Tick(t);
        w.scheduler.Tick(t);
        w.factories.Update(t);
        w.drinks.Update(dt);
        mainUi.Update(dt);
        window.Update(dt);
    }
    void Run(double seconds) {
        // Advances in whole frames, so a partial frame is rounded up.
        for (double s = 0; s < seconds; s += 1.0 / 60.0)
            Frame();
    }

    // Declared first because the screens below take references into it.
    ProductionWorld w;
    std::unique_ptr<Node> canvas = MakeCanvasRoot("Canvas");
    TweenManager tweens;
    InputManager input;
    bool anyWindowOpen = false;
    // Stays ahead of mainUi, whose preview keeps a pointer to it.
    std::vector<PackagingArtSO> art;
    MainUIManager mainUi{*canvas,     w.hub,   w.game,        w.events, tweens,
                         w.scheduler, w.clock, anyWindowOpen, w.random};
    FactoryUIManager window{*canvas,    w.hub,  w.game, w.events, w.factories,
                            w.upgrades, mainUi, input,  tweens,   w.scheduler};
};

}  // namespace qm::testing
