// Who owns the game clock's speed: the asked speed survives every override the game holds,
// and each override, when released, restores what ran before it in whatever order they end.
#include "platform/app/game_speed.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <string>
#include <vector>

#include "platform/app/app.h"
#include "platform/log.h"

namespace qm {
namespace {

// One step of a scenario: what happens, then the speed the game runs at.
struct Step {
    enum Kind { Ask, AdPause, AdEnd, CameraSlow, CameraEnd, Settings, SettingsEnd } kind;
    // Ask, CameraSlow and Settings pass this on. AdPause sets 0 by itself and the three end steps
    // take no speed, so their rows write 0 here.
    float value;
    float expected;
};

struct Scenario {
    const char* name;
    std::vector<Step> steps;
};

// Runs each scenario step by step against one clock with three possible holders. The expected
// speeds follow from multiplying the asked speed by every factor still held: 10 asked with a
// camera factor of 0.25 gives 2.5, and a held 0 stops the clock whatever else is held.
TEST(GameSpeed, OverridesRestoreWhatRanBeforeThemAndTheAskedSpeedSurvives) {
    using S = Step;
    // A second Set on the same holder replaces its factor instead of stacking: Settings 2 gives
    // 20, then Settings 1 gives 10 again. In the nested case the camera ends while the ad still
    // holds 0, so the speed stays 0 until the ad ends too and 3 returns.
    const Scenario scenarios[] = {
        {"an ad pauses x10 and gives x10 back", {{S::Ask, 10, 10}, {S::AdPause, 0, 0}, {S::AdEnd, 0, 10}}},
        {"the camera's slow motion on x10 ends at x10, not x1",
         {{S::Ask, 10, 10}, {S::CameraSlow, 0.25f, 2.5f}, {S::CameraEnd, 0, 10}}},
        {"ChangeTimeScale scales the asked speed and its 1 is neutral",
         {{S::Ask, 10, 10}, {S::Settings, 2, 20}, {S::Settings, 1, 10}, {S::SettingsEnd, 0, 10}}},
        {"nested overrides ending out of order",
         {{S::Ask, 3, 3},
          {S::CameraSlow, 0.5f, 1.5f},
          {S::AdPause, 0, 0},
          {S::CameraEnd, 0, 0},
          {S::AdEnd, 0, 3}}},
        {"the slider moves during an ad: the video stays paused, the new speed follows it",
         {{S::Ask, 2, 2}, {S::AdPause, 0, 0}, {S::Ask, 5, 0}, {S::AdEnd, 0, 5}}},
        {"refused values change nothing",
         {{S::Ask, 4, 4},
          {S::Ask, -1, 4},
          {S::Ask, std::numeric_limits<float>::quiet_NaN(), 4},
          {S::Settings, std::numeric_limits<float>::infinity(), 4},
          {S::Settings, -2, 4}}},
        {"ending an override twice or one never held is harmless",
         {{S::Ask, 6, 6}, {S::AdEnd, 0, 6}, {S::AdPause, 0, 0}, {S::AdEnd, 0, 6}, {S::AdEnd, 0, 6}}},
    };
    for (const Scenario& scenario : scenarios) {
        SCOPED_TRACE(scenario.name);
        log::Capture quiet;
        GameSpeed speed;
        // The holders are declared after the clock they point to, so they are destroyed first and
        // can still release into it.
        SpeedOverride ad(&speed), camera(&speed), settings(&speed);
        for (std::size_t i = 0; i < scenario.steps.size(); ++i) {
            const Step& step = scenario.steps[i];
            switch (step.kind) {
                case Step::Ask:
                    speed.SetAsked(step.value);
                    break;
                case Step::AdPause:
                    ad.Set(0);
                    break;
                case Step::AdEnd:
                    ad.Release();
                    break;
                case Step::CameraSlow:
                    camera.Set(step.value);
                    break;
                case Step::CameraEnd:
                    camera.Release();
                    break;
                case Step::Settings:
                    settings.Set(step.value);
                    break;
                case Step::SettingsEnd:
                    settings.Release();
                    break;
            }
            // Checking after every step, not only at the end, catches a wrong speed that a later
            // release would hide.
            EXPECT_FLOAT_EQ(speed.Effective(), step.expected) << "after step " << i;
        }
    }
}

// Release is never called here: leaving the scope has to give the factor back.
TEST(GameSpeed, AnOverrideEndsWithItsHolder) {
    GameSpeed speed;
    speed.SetAsked(8);
    {
        SpeedOverride pause(&speed);
        pause.Set(0);
        EXPECT_EQ(speed.Effective(), 0.0f);
    }  // a scene unloaded mid-video must not leave the clock stopped
    EXPECT_EQ(speed.Effective(), 8.0f);
    // The speed alone would not show a leftover factor of 1, so the number of held overrides is
    // checked as well.
    EXPECT_EQ(speed.HeldCount(), 0u);
}

TEST(GameSpeed, TheAppRunsFramesAtTheEffectiveSpeed) {
    App app;  // headless, no scene: only its clock
    app.SetTimeScale(4);
    SpeedOverride pause(&app.Speed());
    pause.Set(0.5f);
    app.StepFrames(60);
    // Asked 4 times the held 0.5 is 2, so 60 frames, one second before scaling, advance the clock
    // by 2.
    EXPECT_NEAR(app.Time().time, 2.0, 1e-4);
    EXPECT_FLOAT_EQ(app.TimeScale(), 2.0f);
    pause.Release();
    app.StepFrames(60);
    // With the override gone the next 60 frames run at 4: 2 + 4 = 6.
    EXPECT_NEAR(app.Time().time, 6.0, 1e-4);
}

}  // namespace
}  // namespace qm
