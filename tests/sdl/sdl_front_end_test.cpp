/*
 * Renders node trees and a small town through the SDL front end in a hidden window, then judges
 * the result by reading pixels from a saved PNG. The fixture builds the front end, two canvas
 * roots and a viewport; a test adds nodes, calls `Shoot`, and looks at colours with `At` in canvas
 * units or `PixelAt` in window pixels. A test that takes several pictures frees the old surface
 * before the next one. The last two tests stand outside the fixture because they choose their own
 * window sizes.
 */
#include "platform/sdl/sdl_front_end.h"
#include "source_dirs.h"

#include <SDL.h>
#include <SDL_image.h>
#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <memory>
#include <vector>

#include "platform/app/app.h"
#include "platform/render/world_layer.h"
#include "platform/scene/canvas.h"
#include "platform/scene/image.h"
#include "platform/scene/label.h"
#include "platform/sdl/sdl_world_painter.h"

namespace qm {
namespace {

// Channels are plain ints from 0 to 255, so tests can add them without wrapping.
struct Pixel {
    int r, g, b;
};

// Draws, saves a screenshot and reads it back, as a player's bug report would.
class ScreenshotTest : public ::testing::Test {
protected:
    void SetUp() override {
        SdlFrontEndOptions options;
        options.hidden = true;
        options.paceFrames = false;
        options.artDir = std::string(QM_SOURCE_CONTENT_DIR) + "/art";
        frontEnd_ = SdlFrontEnd::Create(options);
        ASSERT_TRUE(frontEnd_);
        ui_ = MakeCanvasRoot("UI");
        overlay_ = MakeCanvasRoot("Overlay");
        const WindowSize size = frontEnd_->GetWindowSize();
        viewport_.SetWindowSize(size.width, size.height);
        // The test name and the process id keep tests that run side by side from overwriting one
        // another's picture.
        path_ = (std::filesystem::temp_directory_path() /
                 ("qm_shot_" + std::string(::testing::UnitTest::GetInstance()->current_test_info()->name()) +
                  "_" + std::to_string(::getpid()) + ".png"))
                    .string();
    }
    // GoogleTest calls this even after a fatal failure in SetUp or in the test, when there may be
    // no surface yet.
    void TearDown() override {
        if (surface_) SDL_FreeSurface(surface_);
        std::remove(path_.c_str());
    }

    // With the pivot at the corner, the position is the top left of the box, so the coordinates in
    // the tests can be read as plain edges.
    Node& Rectangle(Vec2 topLeft, Vec2 size, Color color) {
        Node& n = ui_->AddChild("Box");
        n.SetPivot({0, 0});
        n.SetPosition(topLeft);
        n.SetSize(size);
        n.AddImage().SetTint(color);
        return n;
    }

    // Stores the new picture in `surface_` without freeing the old one, so a caller must free it
    // and set it to null first; the null also keeps TearDown from freeing it twice if this call
    // fails early. A failed ASSERT here leaves this helper alone, and the test's body goes on.
    void Shoot() {
        GameTime time;
        const FrameView view{*ui_, *overlay_, viewport_, time};
        ASSERT_TRUE(frontEnd_->Screenshot(view, path_));
        SDL_Surface* loaded = IMG_Load(path_.c_str());
        ASSERT_NE(loaded, nullptr) << IMG_GetError();
        // One fixed pixel format, whatever the PNG loads as, is what lets `PixelAt` use constant
        // shifts.
        surface_ = SDL_ConvertSurfaceFormat(loaded, SDL_PIXELFORMAT_ARGB8888, 0);
        SDL_FreeSurface(loaded);
        ASSERT_NE(surface_, nullptr);
    }

    // The pixel at a canvas point.
    Pixel At(Vec2 canvasPoint) const {
        // The 540 × 960 window shows the canvas at half size, so canvas point {270, 960} is read
        // at pixel {135, 480}.
        const Vec2 p = viewport_.CanvasToScreen(canvasPoint);
        return PixelAt(static_cast<int>(p.x), static_cast<int>(p.y));
    }
    // Rows are `pitch` bytes apart, which may be more than width × 4, so the row is found in bytes
    // before it is read as 32-bit pixels. For 0xFFCC8000 the result is 204, 128, 0; alpha is
    // dropped. There is no range check: x and y must lie inside the picture.
    Pixel PixelAt(int x, int y) const {
        const auto* row = static_cast<const Uint8*>(surface_->pixels) + y * surface_->pitch;
        const Uint32 v = reinterpret_cast<const Uint32*>(row)[x];
        return {static_cast<int>((v >> 16) & 255), static_cast<int>((v >> 8) & 255),
                static_cast<int>(v & 255)};
    }

    std::unique_ptr<SdlFrontEnd> frontEnd_;
    std::unique_ptr<Node> ui_, overlay_;
    CanvasViewport viewport_;
    std::string path_;
    SDL_Surface* surface_ = nullptr;
};

TEST_F(ScreenshotTest, DrawsTheNodeTreeScaledFromTheCanvasWithoutADisplay) {
    EXPECT_TRUE(frontEnd_->IsSoftwareRenderer());  // the offscreen driver has no GPU
    EXPECT_EQ(frontEnd_->GetWindowSize().width, 540);
    EXPECT_EQ(frontEnd_->GetWindowSize().height, 960);
    // The canvas is split into a red left half, a faded blue upper right quarter and a hidden
    // green lower right quarter, with the coin drawn over that last one.
    Rectangle({0, 0}, {540, 1920}, {1, 0, 0, 1});
    Node& faded = Rectangle({540, 0}, {540, 960}, {0, 0, 1, 1});
    faded.SetAlpha(0.5f);
    Node& hidden = Rectangle({540, 960}, {540, 960}, {0, 1, 0, 1});
    hidden.SetActive(false);
    Node& coin = Rectangle({700, 1200}, {200, 200}, Color::White());
    coin.GetImage()->SetArtId("icon_coin");
    coin.GetImage()->SetTint({1, 0.8f, 0, 1});
    Shoot();

    const Pixel red = At({270, 960});
    EXPECT_GT(red.r, 240);
    EXPECT_LT(red.g + red.b, 20);
    // Half-transparent blue over the dark backdrop: some blue, not full.
    const Pixel blue = At({810, 480});
    EXPECT_GT(blue.b, 100);
    EXPECT_LT(blue.b, 220);
    const Pixel behindHidden = At({810, 1440});
    EXPECT_LT(behindHidden.g, 100);
    // The tinted coin: yellow (red and green high, blue low).
    const Pixel coinCentre = At({747, 1300});  // the white face left of the "$"
    EXPECT_GT(coinCentre.r, 200);
    EXPECT_GT(coinCentre.g, 150);
    EXPECT_LT(coinCentre.b, 60);

    // After a few frames the tints are baked into copies of the art: the picture stays the same.
    std::vector<Pixel> before;
    // Samples a grid of 24 rows by 13 columns, 312 points, starting 40 units in from the edges.
    for (int y = 40; y < 1920; y += 80) {
        for (int x = 40; x < 1080; x += 80)
            before.push_back(At({static_cast<float>(x), static_cast<float>(y)}));
    }
    for (int frame = 0; frame < 4; ++frame) {
        SDL_FreeSurface(surface_);
        surface_ = nullptr;
        Shoot();
    }
    // `i` runs on across the rows, so this walk must visit the points in the same order as the one
    // that filled `before`.
    std::size_t i = 0;
    for (int y = 40; y < 1920; y += 80) {
        for (int x = 40; x < 1080; x += 80, ++i) {
            const Pixel after = At({static_cast<float>(x), static_cast<float>(y)});
            // A difference of 2 is allowed for rounding, as a baked tint need not round like a
            // tint applied while drawing.
            EXPECT_NEAR(after.r, before[i].r, 2) << x << "," << y;
            EXPECT_NEAR(after.g, before[i].g, 2) << x << "," << y;
            EXPECT_NEAR(after.b, before[i].b, 2) << x << "," << y;
        }
    }
}

TEST_F(ScreenshotTest, FillsCutImagesHorizontallyVerticallyAndRadially) {
    // Half of 1080 is 540, so the bar is checked at x = 200, inside the fill, and at x = 800, past
    // it.
    Node& bar = Rectangle({0, 0}, {1080, 200}, {0, 1, 0, 1});
    bar.GetImage()->SetFill(FillMethod::Horizontal, FillOrigin::Left);
    bar.GetImage()->SetFillAmount(0.5f);
    // The column runs from y = 300 to 700, so its bottom quarter starts at 600: 650 is filled and
    // 400 is not.
    Node& column = Rectangle({0, 300}, {400, 400}, {0, 1, 0, 1});
    column.GetImage()->SetFill(FillMethod::Vertical, FillOrigin::Bottom);
    column.GetImage()->SetFillAmount(0.25f);
    // The dial's centre is {600, 1000}; the three points checked lie 100 units from it on both
    // axes, each well inside its own quarter.
    Node& dial = Rectangle({400, 800}, {400, 400}, {0, 1, 0, 1});
    dial.GetImage()->SetFill(FillMethod::Radial, FillOrigin::Top);
    dial.GetImage()->SetFillAmount(0.25f);  // twelve to three o'clock
    Shoot();

    auto green = [&](Vec2 p) { return At(p).g > 200; };
    EXPECT_TRUE(green({200, 100}));
    EXPECT_FALSE(green({800, 100}));
    EXPECT_TRUE(green({200, 650}));  // the bottom quarter
    EXPECT_FALSE(green({200, 400}));
    EXPECT_TRUE(green({700, 900}));    // top right of the dial
    EXPECT_FALSE(green({500, 900}));   // top left
    EXPECT_FALSE(green({700, 1100}));  // bottom right
}

TEST_F(ScreenshotTest, DrawsTextInTheColoursOfItsRuns) {
    Node& text = ui_->AddChild("Text");
    text.SetPivot({0, 0});
    text.SetSize({1080, 400});
    Label& label = text.AddLabel("<color=#ff0000>MMMM</color><color=#00ff00>MMMM</color>");
    label.SetFontSize(160);
    Shoot();
    // Scan the text's band: both colours appear, red left of green.
    int firstRed = -1, firstGreen = -1;
    // Works in window pixels: the text box, 1080 × 400 on the canvas, covers 540 × 200 here.
    // Columns are walked from the left, so the first hit for a colour is its leftmost column.
    for (int x = 0; x < 540; ++x) {
        for (int y = 0; y < 200; ++y) {
            const Pixel p = PixelAt(x, y);
            if (firstRed < 0 && p.r > 200 && p.g < 60) firstRed = x;
            if (firstGreen < 0 && p.g > 200 && p.r < 60) firstGreen = x;
        }
    }
    // Without these two checks a missing red would stay at -1 and still count as left of green.
    ASSERT_GE(firstRed, 0);
    ASSERT_GE(firstGreen, 0);
    EXPECT_LT(firstRed, firstGreen);
}

TEST_F(ScreenshotTest, DrawsTheTownUnderTheUiAndBlursItBehindWindows) {
    WorldLayer world;
    world.camera.SetAngles(50, 30);
    world.camera.SetSize(20);
    // The camera works out this position from its own settings, so the angles are set first.
    // Looking at the origin puts the house near the middle of the picture, where {540, 900}
    // samples its wall.
    world.camera.SetPosition(world.camera.PositionLookingAt({0, 0, 0}));
    TownShape house;
    house.base = {0, 0, 0};
    house.size = {6, 5, 6};
    house.color = {0.9f, 0.2f, 0.2f, 1};
    const ShapeId houseId = world.town.Add(house);
    frontEnd_->SetWorldLayer(&world);
    Shoot();
    const Pixel ground = At({100, 100});
    EXPECT_NEAR(ground.g, 194, 3);  // the ground colour where no shape stands
    const Pixel wall = At({540, 900});
    EXPECT_GT(wall.r, 150);
    EXPECT_LT(wall.g, 100);
    EXPECT_GT(frontEnd_->LastFrameStats().townTriangles, 0);

    world.blurred = true;
    SDL_FreeSurface(surface_);
    surface_ = nullptr;
    Shoot();
    // Blurred and darkened: the house's red bleeds outward and nothing is brighter than before.
    const Pixel blurredGround = At({100, 100});
    EXPECT_LE(blurredGround.g, ground.g);
    const Pixel nearHouse = At({540, 900});
    EXPECT_GT(nearHouse.r, nearHouse.g);

    // Nothing changed: the same blurred picture, without drawing the town again.
    EXPECT_FALSE(frontEnd_->LastFrameStats().blurReused);
    SDL_FreeSurface(surface_);
    surface_ = nullptr;
    Shoot();
    // The statistics belong to the frame just shot, so they are read before the next `Shoot`.
    EXPECT_TRUE(frontEnd_->LastFrameStats().blurReused);
    EXPECT_EQ(At({540, 900}).r, nearHouse.r);
    EXPECT_EQ(At({100, 100}).g, blurredGround.g);
    // Shown again from the kept full-size background: still the same picture.
    SDL_FreeSurface(surface_);
    surface_ = nullptr;
    Shoot();
    EXPECT_TRUE(frontEnd_->LastFrameStats().blurReused);
    EXPECT_EQ(At({540, 900}).r, nearHouse.r);
    EXPECT_EQ(At({100, 100}).g, blurredGround.g);
    // The house moves away: within a few frames the town is blurred afresh and its old place
    // shows the ground.
    world.town.Get(houseId)->base = {40, 0, 40};
    int shots = 0;
    // A picture is taken before the flag is looked at, since the flag tells about the last frame.
    // The limit lets the loop run at most kBlurRefreshFrames + 1 times, so a blur that is never
    // renewed ends the loop and fails the two checks below instead of hanging the test.
    do {
        SDL_FreeSurface(surface_);
        surface_ = nullptr;
        Shoot();
        ++shots;
    } while (frontEnd_->LastFrameStats().blurReused && shots <= sdl::kBlurRefreshFrames);
    EXPECT_FALSE(frontEnd_->LastFrameStats().blurReused);
    EXPECT_LE(shots, sdl::kBlurRefreshFrames);
    EXPECT_LT(At({540, 900}).r, nearHouse.r);

    // The window closes and opens again over the changed town: never the old blur, not even once.
    world.blurred = false;
    world.town.Get(houseId)->base = {0, 0, 0};
    SDL_FreeSurface(surface_);
    surface_ = nullptr;
    // This frame without blur lets the front end see the window closed; the house is already back
    // at the origin.
    Shoot();
    world.blurred = true;
    SDL_FreeSurface(surface_);
    surface_ = nullptr;
    Shoot();
    EXPECT_FALSE(frontEnd_->LastFrameStats().blurReused);
    // The last blur was made with the house far away, so getting the earlier red back proves that
    // the town was drawn anew.
    EXPECT_EQ(At({540, 900}).r, nearHouse.r);
    // `world` is a local and dies before the fixture's front end, which must not keep its address.
    frontEnd_->SetWorldLayer(nullptr);
}

TEST(SdlFrontEnd, LetterboxesAWindowWiderThanTheCanvas) {
    SdlFrontEndOptions options;
    options.hidden = true;
    options.windowWidth = 800;
    options.windowHeight = 960;
    auto frontEnd = SdlFrontEnd::Create(options);
    ASSERT_TRUE(frontEnd);
    CanvasViewport viewport;
    viewport.SetWindowSize(frontEnd->GetWindowSize().width, frontEnd->GetWindowSize().height);
    // The scale is the smaller of 800 / 1080 and 960 / 1920, so 0.5. The canvas is then 540 pixels
    // wide, and the other 260 are split into bars of 130.
    EXPECT_FLOAT_EQ(viewport.Scale(), 0.5f);
    EXPECT_FLOAT_EQ(viewport.Offset().x, 130);
    // The unnamed canvas roots live until the end of this whole expression, so the view's nodes
    // are still there during the call. A picture that cannot be written must be reported as false.
    EXPECT_FALSE(
        frontEnd->Screenshot(FrameView{*MakeCanvasRoot("a"), *MakeCanvasRoot("b"), viewport, GameTime{}},
                             "/nonexistent-folder/shot.png"));
}

// A player drags the window wider, taller and back: the canvas is letterboxed into every size
// at once, and a sign that followed the camera past the canvas' edge stays out of the bars.
TEST(SdlFrontEnd, TheCanvasFollowsEveryResizeAndNothingIsDrawnInTheBars) {
    SdlFrontEndOptions options;
    options.hidden = true;
    options.paceFrames = false;
    auto owned = SdlFrontEnd::Create(options);
    ASSERT_TRUE(owned);
    // Taken before the pointer moves into the app. The move hands over ownership and leaves the
    // object where it is, so the reference holds as long as `app` lives.
    SdlFrontEnd& frontEnd = *owned;
    App app(std::move(owned));
    Node& sign = app.SceneCanvas().AddChild("Sign");
    // The sign reaches 400 units past the canvas on both sides and covers y from 900 to 1020, so
    // the checks at y = 960 would find it in the bars if it were not cut off.
    sign.SetPivot({0, 0});
    sign.SetPosition({-400, 900});
    sign.SetSize({kCanvasWidth + 800, 120});
    sign.AddImage().SetTint(Color::White());
    const std::string path =
        (std::filesystem::temp_directory_path() / ("qm_shot_resize_" + std::to_string(::getpid()) + ".png"))
            .string();

    // At 1200 × 960 the canvas takes 540 pixels and leaves side bars of 330. At 540 × 1500 the
    // spare room is vertical, so the side bar checks are skipped.
    const WindowSize sizes[] = {{1200, 960}, {540, 960}, {540, 1500}, {540, 960}};
    for (const WindowSize& size : sizes) {
        SCOPED_TRACE(std::to_string(size.width) + "x" + std::to_string(size.height));
        SDL_SetWindowSize(frontEnd.NativeWindow(), size.width, size.height);
        app.StepFrame(1.0f / 60);
        const WindowSize pixels = frontEnd.GetWindowSize();
        ASSERT_EQ(pixels.width, size.width);
        EXPECT_EQ(app.Viewport().WindowWidth(), pixels.width);
        EXPECT_EQ(app.Viewport().WindowHeight(), pixels.height);

        ASSERT_TRUE(frontEnd.Screenshot(
            FrameView{app.SceneCanvas(), app.PersistentCanvas(), app.Viewport(), GameTime{}}, path));
        SDL_Surface* loaded = IMG_Load(path.c_str());
        ASSERT_NE(loaded, nullptr);
        SDL_Surface* shot = SDL_ConvertSurfaceFormat(loaded, SDL_PIXELFORMAT_ARGB8888, 0);
        SDL_FreeSurface(loaded);
        ASSERT_EQ(shot->w, pixels.width);
        auto brightness = [&](Vec2 windowPixel) {
            const auto* row =
                static_cast<const Uint8*>(shot->pixels) + static_cast<int>(windowPixel.y) * shot->pitch;
            // The lowest byte is blue, which is enough to tell a white sign from a dark bar.
            return reinterpret_cast<const Uint32*>(row)[static_cast<int>(windowPixel.x)] & 255;
        };
        const CanvasViewport& view = app.Viewport();
        const Vec2 onCanvas = view.CanvasToScreen({kCanvasWidth / 2, 960});
        EXPECT_GT(brightness(onCanvas), 200u);  // the sign where the canvas is
        // Halving the offset samples the middle of a bar: with 330 that is x = 165 on the left and
        // 1035 on the right. Below 2 pixels there is no bar worth sampling.
        if (view.Offset().x >= 2) {
            EXPECT_LT(brightness({view.Offset().x / 2, onCanvas.y}), 40u);  // and not in the bars
            EXPECT_LT(brightness({pixels.width - view.Offset().x / 2, onCanvas.y}), 40u);
        }
        SDL_FreeSurface(shot);
    }
    std::remove(path.c_str());
}

}  // namespace
}  // namespace qm
