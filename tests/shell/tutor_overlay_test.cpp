// The tutorial on screen: lifted widgets keep their place above the dimmed screen and go
// back where they were, the dim catches every other press, the character shows only when
// remote configuration allows it, the town steps move the camera, and skipping marks all.
#include "shell/tutor/tutor_overlays.h"

#include <gtest/gtest.h>

#include "core/core_values_manager.h"
#include "core/game_manager.h"
#include "event_log.h"
#include "platform/datetime.h"
#include "platform/input/input_system.h"
#include "platform/scene/button.h"
#include "platform/scene/canvas.h"
#include "platform/scene/image.h"
#include "shell/camera/camera_controller.h"
#include "shell/tutor_state.h"

namespace qm {
namespace {

// Joins a real tutorial manager to real overlays, a camera controller and a game manager, with one
// window on the canvas whose middle row the tests lift. A request to show a step goes from the
// manager through showOverlay to the overlays, and closing it comes back through hideOverlay. A
// press on Continue takes the other direction, from the overlay through onContinue to the manager.
// The tests then look at the node tree, at which node a press would hit, at the camera and at the
// viewed records in the hub.
struct TutorRig : ::testing::Test {
    TutorRig()
        : canvas(MakeCanvasRoot("Canvas")),
          overlays(*canvas),
          controller(camera, CameraSettingsSO{}),
          gameManager(clock) {
        // One unviewed record for each type number from 0 to 35; a step without a record would not
        // be shown.
        for (int i = 0; i < 36; ++i)
            hub.tutorsHolder.tutorEntities.push_back({static_cast<TutorsType>(i), false});
        TutorOverlaysSO looks;
        looks.f1CamPos = {12, 34};
        // Only these two steps get a look of their own: the first shows no dim, the second has a
        // Continue button. The other steps used below, such as firstTapBought, are not listed and
        // still get a dim and a hint.
        looks.overlays = {{"firstFactoryBuild", false, false, ""}, {"factoryDescr", true, true, ""}};
        overlays.Configure(looks, {});
        // Read when the overlays ask, so a test can change the flag after the rig is built.
        overlays.showCharacters = [this] { return characters; };
        overlays.onContinue = [this](TutorsType t) {
            // A press counts only for the step on screen; otherwise it would mark a different step
            // as viewed.
            if (tutor.ShownStep() == t) tutor.CloseTutorViewed();
        };
        controller.Start();
        tutor.coreValuesManager = &hub;
        tutor.gameManager = &gameManager;
        tutor.cameraController = &controller;
        tutor.f1CamPos = looks.f1CamPos;
        tutor.overlayNode = [this](TutorsType t) { return overlays.OverlayNode(t); };
        tutor.showOverlay = [this](TutorsType t, const std::vector<Node*>& l) { overlays.Show(t, l); };
        tutor.hideOverlay = [this](TutorsType t) { overlays.Hide(t); };

        // A window with three rows; the middle one (scaled, off-centre) gets lifted.
        Node& window = canvas->AddChild("Window");
        window.SetPosition({540, 1200});
        window.SetScale(0.9f);
        window.SetSize({900, 600});
        window.AddImage().SetTint({0.2f, 0.2f, 0.3f, 1});
        window.SetRaycastTarget(true);
        for (const char* name : {"Top", "Taps", "Bottom"}) {
            Node& row = window.AddChild(name);
            row.SetSize({800, 150});
            // The new row is already counted, so the rows get y = -200, 0 and 200. Taps, the
            // second, sits at 0.
            row.SetPosition({0, -200.0f + 200 * static_cast<float>(window.ChildCount() - 1)});
            row.AddImage();
            row.AddBehaviour<Button>();
        }
        // Kept as a pointer, because a search under the window does not find the row while it is
        // lifted.
        taps = window.FindChild("Taps");
        // The canvas is the only root, so one search covers the window and the overlays above it.
        input.SetUiRoots({canvas.get()});
    }

    // The order of the members matters: the canvas comes before the overlays built on it, the
    // camera before its controller and the clock before the game manager. They are destroyed in
    // reverse.
    ManualClock clock;
    std::unique_ptr<Node> canvas;
    TutorOverlays overlays;
    OrthoCamera camera;
    CameraController controller;
    CoreValuesManager hub;
    GameManager gameManager;
    TutorManager tutor;
    InputSystem input;
    Node* taps = nullptr;
    bool characters = false;
};

TEST_F(TutorRig, ALiftedElementKeepsItsPlaceAboveTheDimAndGoesBackWhereItWas) {
    Node* window = canvas->FindChild("Window");
    const Vec2 centre = taps->WorldCenter();
    // Subtracting the mapped origin removes the position and leaves the length of one local unit
    // in the world, which includes the window's 0.9.
    const Vec2 scale = taps->WorldMatrix().Apply({1, 0}) - taps->WorldMatrix().Apply({0, 0});

    tutor.TryShowTutor(TutorsType::firstTapBought, {taps});
    Node* overlay = overlays.OverlayNode(TutorsType::firstTapBought);
    ASSERT_EQ(taps->Parent(), overlay);
    EXPECT_NEAR(taps->WorldCenter().x, centre.x, 1e-3);
    EXPECT_NEAR(taps->WorldCenter().y, centre.y, 1e-3);
    const Vec2 liftedScale = taps->WorldMatrix().Apply({1, 0}) - taps->WorldMatrix().Apply({0, 0});
    EXPECT_NEAR(liftedScale.x, scale.x, 1e-4);
    // Drawn order: the dim, the lifted element, the hint on top.
    EXPECT_EQ(overlay->Child(0).Name(), "Dim");
    EXPECT_EQ(overlay->Child(overlay->ChildCount() - 1).Name(), "Hint");

    // Only the lifted element (and the hint) can be pressed; the rest of the screen is dimmed.
    EXPECT_EQ(input.UiNodeUnder(centre), taps);
    EXPECT_EQ(input.UiNodeUnder({540, 1000})->Name(), "Dim");

    tutor.CloseTutorViewed();
    EXPECT_EQ(taps->Parent(), window);
    // Index 1 is the middle of Top, Taps and Bottom; adding the row back at the end would give 2
    // and change the drawing order.
    EXPECT_EQ(taps->SiblingIndex(), 1);
    EXPECT_NEAR(taps->WorldCenter().x, centre.x, 1e-3);
    EXPECT_NEAR(taps->WorldCenter().y, centre.y, 1e-3);
    EXPECT_FALSE(overlay->IsActiveSelf());
    EXPECT_TRUE(tutor.GetTutorState(TutorsType::firstTapBought));
}

TEST_F(TutorRig, ClosingWithoutMarkingAlsoPutsTheElementBack) {
    tutor.TryShowTutor(TutorsType::factoryStorage, {taps});
    tutor.CloseTutor(TutorsType::factoryStorage);
    EXPECT_EQ(taps->Parent()->Name(), "Window");
    // The record stays unviewed, so the step can be offered again.
    EXPECT_FALSE(tutor.GetTutorState(TutorsType::factoryStorage));
    EXPECT_FALSE(tutor.isTutoring);
}

TEST_F(TutorRig, ClosingAStepThatIsNotOnScreenLeavesTheShownOneAlone) {
    tutor.TryShowTutor(TutorsType::firstTapBought, {taps});
    tutor.CloseTutor(TutorsType::firstFactoryOpen);
    EXPECT_TRUE(tutor.isTutoring);
    EXPECT_EQ(taps->Parent(), overlays.OverlayNode(TutorsType::firstTapBought));
    EXPECT_TRUE(overlays.OverlayNode(TutorsType::firstTapBought)->IsActiveSelf());
}

TEST_F(TutorRig, TheCharacterShowsOnlyWhenRemoteConfigurationAllowsIt) {
    for (bool allowed : {false, true}) {
        characters = allowed;
        // The second pass needs another step, because the first one is marked as viewed at the end
        // of its pass and would not show again.
        const TutorsType step = allowed ? TutorsType::drinkCreation : TutorsType::firstTapBought;
        tutor.TryShowTutor(step, {taps});
        const Node* character = overlays.OverlayNode(step)->Find("Hint/Character");
        // The node exists in both cases; only its active state depends on the flag.
        ASSERT_NE(character, nullptr);
        EXPECT_EQ(character->ActiveInHierarchy(), allowed);
        tutor.CloseTutorViewed();
    }
}

TEST_F(TutorRig, TheFirstFactoryHintMovesTheCameraThereLeavesTheTownReachableAndStopsDragging) {
    tutor.TryShowTutor(TutorsType::firstFactoryBuild);
    // The middle of the view, projected onto the ground, is the point looked at. No frame runs in
    // between, so the camera must be there at once. The second number of f1CamPos is the ground's
    // z.
    const auto looked = camera.ViewportToGround(camera.Viewport() * 0.5f);
    ASSERT_TRUE(looked.has_value());
    EXPECT_NEAR(looked->x, 12, 1e-2);
    EXPECT_NEAR(looked->z, 34, 1e-2);
    EXPECT_FALSE(gameManager.canDrag);
    // No dim: the player taps the plot in the town itself.
    EXPECT_EQ(input.UiNodeUnder({540, 100}), nullptr);
}

TEST_F(TutorRig, TheContinueButtonClosesTheStepAsViewedOrRunsTheStepsOwnAction) {
    tutor.TryShowTutor(TutorsType::factoryDescr, {taps});
    auto* button = overlays.OverlayNode(TutorsType::factoryDescr)->Find("Hint/Continue")->Get<Button>();
    ASSERT_NE(button, nullptr);
    button->Click();
    EXPECT_TRUE(tutor.GetTutorState(TutorsType::factoryDescr));
    EXPECT_FALSE(tutor.isTutoring);

    int ownAction = 0;
    overlays.SetContinueAction(TutorsType::factoryDescr, [&] { ++ownAction; });
    // A viewed step is not shown again, so its record is cleared first.
    tutor.ChangeTutorStatus(TutorsType::factoryDescr, false);
    tutor.TryShowTutor(TutorsType::factoryDescr, {taps});
    // The same button as before: the overlay keeps its nodes between two showings.
    button->Click();
    EXPECT_EQ(ownAction, 1);
    EXPECT_TRUE(tutor.isTutoring);  // the owner decides how its step ends
}

TEST_F(TutorRig, SkippingMarksEveryStepViewedWithoutEventsAndClosesTheHint) {
    std::vector<std::string> events;
    testing::EventLog log{events};
    tutor.analytics = &log;
    tutor.TryShowTutor(TutorsType::firstFactoryBuild);
    tutor.MarkAllViewed();
    for (const auto& t : hub.tutorsHolder.tutorEntities)
        EXPECT_TRUE(t.isViewed) << TutorsTypeName(t.type);
    // Marking a single step as viewed does send an event; skipping them all must not.
    EXPECT_TRUE(events.empty());
    EXPECT_FALSE(tutor.isTutoring);
    EXPECT_FALSE(overlays.Shown().has_value());
    // Closing the hint also gives back the dragging that this step had stopped.
    EXPECT_TRUE(gameManager.canDrag);
}

}  // namespace
}  // namespace qm
