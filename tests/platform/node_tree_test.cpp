/*
 * Checks the scene tree: finding nodes by path, moving them between parents, world transforms,
 * drawing order, deferred deletion, and the mapping between window and canvas. Most tests build a
 * small tree under a canvas root, which owns its nodes, and hold plain references into it. Such a
 * reference is valid only until its node is deleted: at once when Destroy is called outside any
 * NodeIterationGuard, otherwise when the outermost guard ends. Where a test has to look at a node
 * after that, it goes through a NodeRef, which turns empty.
 */
#include <gtest/gtest.h>

#include "platform/scene/button.h"
#include "platform/scene/canvas.h"
#include "platform/scene/node.h"

namespace qm {
namespace {

// The tolerance absorbs the rounding of chained float rotations and scales.
void ExpectNear(Vec2 a, Vec2 b, float eps = 1e-3f) {
    EXPECT_NEAR(a.x, b.x, eps);
    EXPECT_NEAR(a.y, b.y, eps);
}

TEST(NodeTree, FindByPathWalksNamesAndSkipsDestroyed) {
    auto root = MakeCanvasRoot("Canvas");
    Node& factory = root->AddChild("MainUI").AddChild("Factory");
    Node& buyTap = factory.AddChild("BuyTap");
    factory.SetActive(false);

    EXPECT_EQ(root->Find("MainUI/Factory/BuyTap"), &buyTap);  // inactive parents are still found
    // Path leaves out the root's own name, so its result can be passed straight back to Find on
    // the root.
    EXPECT_EQ(root->Find(buyTap.Path()), &buyTap);
    EXPECT_EQ(buyTap.Path(), "MainUI/Factory/BuyTap");
    EXPECT_EQ(root->Find("MainUI/Factory/Missing"), nullptr);
    EXPECT_EQ(root->Find("Factory"), nullptr);  // paths are relative, not a search
    EXPECT_EQ(root->Find(""), root.get());
    EXPECT_FALSE(buyTap.ActiveInHierarchy());

    // A same-named sibling that is destroyed but not yet deleted is skipped.
    {
        NodeIterationGuard guard;
        // Inserted at index 0, the twin comes before the original and Find returns the first
        // match.
        Node& twin = factory.AddChild(std::make_unique<Node>("BuyTap"), 0);
        EXPECT_EQ(root->Find("MainUI/Factory/BuyTap"), &twin);
        twin.Destroy();
        EXPECT_EQ(root->Find("MainUI/Factory/BuyTap"), &buyTap);
    }
    // The guard has ended, so the twin is really deleted and only the original remains.
    EXPECT_EQ(factory.ChildCount(), 1u);
}

// The old and the new parent of one move, each with its own position, scale and rotation in
// degrees.
struct ParentCase {
    const char* name;
    Vec2 oldParentPos, oldParentScale;
    float oldParentRotation;
    Vec2 newParentPos, newParentScale;
    float newParentRotation;
};

class ReparentKeepsScreenPlace : public testing::TestWithParam<ParentCase> {};

TEST_P(ReparentKeepsScreenPlace, CornersStayPut) {
    const ParentCase& c = GetParam();
    auto root = MakeCanvasRoot("Canvas");
    Node& oldParent = root->AddChild("Window");
    oldParent.SetPosition(c.oldParentPos);
    oldParent.SetScale(c.oldParentScale);
    oldParent.SetRotation(c.oldParentRotation);
    Node& element = oldParent.AddChild("Panel");
    // The element has its own offset, rotation and scale, so a move that carried over only part of
    // the transform would shift its corners.
    element.SetPosition({40, -25});
    element.SetSize({200, 80});
    element.SetRotation(10);
    element.SetScale(1.5f);
    // The child is never moved itself. It shows that descendants follow the recomputed transform
    // of their parent.
    Node& grandChild = element.AddChild("Icon");
    grandChild.SetPosition({30, 5});

    Node& overlay = root->AddChild("Overlay");
    overlay.SetPosition(c.newParentPos);
    overlay.SetScale(c.newParentScale);
    overlay.SetRotation(c.newParentRotation);

    Vec2 before[4], after[4];
    element.WorldCorners(before);
    const Vec2 iconBefore = grandChild.WorldPosition();

    // By default SetParent keeps the place on screen and recomputes the local transform to fit the
    // new parent.
    ASSERT_TRUE(element.SetParent(overlay));
    EXPECT_EQ(element.Parent(), &overlay);
    element.WorldCorners(after);
    for (int i = 0; i < 4; ++i)
        ExpectNear(after[i], before[i]);
    ExpectNear(grandChild.WorldPosition(), iconBefore);

    // And back, as the tutorial does when a step closes.
    ASSERT_TRUE(element.SetParent(oldParent, true, 0));
    // The last argument of the call above asks for a sibling index, so the element returns to the
    // front of its old parent's children.
    EXPECT_EQ(element.SiblingIndex(), 0);
    element.WorldCorners(after);
    for (int i = 0; i < 4; ++i)
        ExpectNear(after[i], before[i]);
}

// Every parent scale is the same on both axes. An uneven scale combined with rotation can shear,
// which position, rotation and scale cannot express, so the corners could not stay put. The lambda
// turns each case name into the test name, so names must be unique and made of letters, digits or
// underscores.
INSTANTIATE_TEST_SUITE_P(
    Parents, ReparentKeepsScreenPlace,
    testing::Values(ParentCase{"Plain", {540, 960}, {1, 1}, 0, {0, 0}, {1, 1}, 0},
                    ParentCase{"ScaledOld", {300, 400}, {0.5f, 0.5f}, 0, {540, 960}, {1, 1}, 0},
                    ParentCase{"RotatedOld", {300, 400}, {1, 1}, 35, {100, 100}, {1, 1}, 0},
                    ParentCase{
                        "BothScaledAndRotated", {300, 400}, {2, 2}, -20, {700, 1200}, {0.75f, 0.75f}, 65},
                    ParentCase{"UpsideDown", {500, 900}, {1.2f, 1.2f}, 180, {10, 20}, {0.9f, 0.9f}, 90}),
    [](const testing::TestParamInfo<ParentCase>& info) { return std::string(info.param.name); });

TEST(NodeTree, RefusesCyclesAndRoots) {
    auto root = MakeCanvasRoot("Canvas");
    Node& a = root->AddChild("A");
    Node& b = a.AddChild("B");
    // Hanging a node under its own child would cut both off from the root in a loop. A refused
    // move leaves the tree as it was.
    EXPECT_FALSE(a.SetParent(b));
    EXPECT_FALSE(a.SetParent(a));
    EXPECT_FALSE(root->SetParent(a));
    EXPECT_EQ(b.Parent(), &a);
    EXPECT_EQ(a.Parent(), root.get());
}

TEST(NodeTree, WorldTransformFollowsAncestorChanges) {
    auto root = MakeCanvasRoot("Canvas");
    Node& parent = root->AddChild("P");
    Node& child = parent.AddChild("C");
    child.SetPosition({10, 0});
    ExpectNear(child.WorldPosition(), {10, 0});  // caches the world matrix
    parent.SetPosition({100, 200});
    ExpectNear(child.WorldPosition(), {110, 200});
    parent.SetRotation(90);  // y points down: +90° turns the x axis onto +y
    ExpectNear(child.WorldPosition(), {100, 210});
    parent.SetScale(2);
    // The child's offset of 10 is doubled and then turned onto y: 200 + 20 = 220.
    ExpectNear(child.WorldPosition(), {100, 220});
    // The setter has to undo the parent's position, rotation and scale to find the local position
    // that lands on (50, 50).
    child.SetWorldPosition({50, 50});
    ExpectNear(child.WorldPosition(), {50, 50});
}

TEST(NodeTree, AlphaMultipliesAndSortKeyOrdersDrawing) {
    auto root = MakeCanvasRoot("Canvas");
    Node& window = root->AddChild("Window");
    window.SetAlpha(0.5f);
    Node& text = window.AddChild("Text");
    text.SetAlpha(0.5f);
    EXPECT_FLOAT_EQ(text.WorldAlpha(), 0.25f);

    Node& a = root->AddChild("A");
    Node& b = root->AddChild("B");
    // Children are drawn by sort key first and by sibling order among equal keys. Window and B
    // keep the default key and so come before A with its 5, although A was added before B.
    a.SetSortKey(5);
    const auto& order = root->ChildrenInDrawOrder();
    ASSERT_EQ(order.size(), 3u);
    EXPECT_EQ(order[0], &window);
    EXPECT_EQ(order[1], &b);
    EXPECT_EQ(order[2], &a);
    b.SetAsFirstSibling();
    // Asking again gives the new order, so a sibling change must not leave an old order in use.
    EXPECT_EQ(root->ChildrenInDrawOrder()[0], &b);
}

TEST(NodeTree, DestroyDuringIterationWaitsForTheGuard) {
    auto root = MakeCanvasRoot("Canvas");
    Node& window = root->AddChild("Window");
    Node& item = window.AddChild("Item");
    // The references are taken while both nodes are alive, so they can be asked after the
    // deletion, when window and item themselves must no longer be used.
    NodeRef windowRef = window.Ref(), itemRef = item.Ref();
    {
        NodeIterationGuard outer;
        {
            NodeIterationGuard inner;
            item.Destroy();
            window.Destroy();  // parent and child both pending: deleted once, not twice
        }
        // Still allocated (the inner guard is not the last), but gone for everyone.
        EXPECT_EQ(root->ChildCount(), 1u);
        EXPECT_FALSE(window.ActiveInHierarchy());
        EXPECT_EQ(root->Find("Window"), nullptr);
        EXPECT_FALSE(windowRef);
    }
    // The last guard has ended and both pending nodes are gone.
    EXPECT_EQ(root->ChildCount(), 0u);
    EXPECT_EQ(windowRef.Get(), nullptr);
    EXPECT_EQ(itemRef.Get(), nullptr);
}

TEST(NodeTree, DestroyOutsideAnyGuardIsImmediate) {
    auto root = MakeCanvasRoot("Canvas");
    // Only the NodeRef is kept, since a plain reference to the coin would dangle after the next
    // line.
    NodeRef ref = root->AddChild("Coin").Ref();
    root->Child(0).Destroy();
    EXPECT_EQ(root->ChildCount(), 0u);
    EXPECT_FALSE(ref);
}

TEST(NodeTree, ButtonMayDestroyItsOwnWindowFromItsClick) {
    auto root = MakeCanvasRoot("Canvas");
    Node& window = root->AddChild("Window");
    Button& close = window.AddChild("Close").AddBehaviour<Button>();
    int clicks = 0;
    close.onClick.Subscribe([&] {
        ++clicks;
        window.Destroy();
    });
    close.onClick.Subscribe([&] { ++clicks; });  // runs after the destroy, on a live button
    {
        // The guard puts off the deletion until Click has run both subscribers. The window, and
        // the button in it, go when this scope ends.
        NodeIterationGuard guard;
        close.Click();
    }
    EXPECT_EQ(clicks, 2);
    EXPECT_EQ(root->ChildCount(), 0u);
}

TEST(CanvasViewport, LetterboxesAndMapsBothWays) {
    CanvasViewport v;
    v.SetWindowSize(540, 960);
    // 540 by 960 has the same shape as the 1080 by 1920 canvas, so it fits at half size with no
    // bars.
    EXPECT_FLOAT_EQ(v.Scale(), 0.5f);
    ExpectNear(v.ScreenToCanvas({270, 480}), {540, 960});

    v.SetWindowSize(1920, 1080);  // landscape window: bars left and right
    // The tighter side decides: the height allows 1080 / 1920 = 0.5625 and the width far more.
    EXPECT_FLOAT_EQ(v.Scale(), 1080.0f / 1920.0f);
    // At that scale the canvas is 607.5 wide, which leaves a bar of 656.25 on each side.
    ExpectNear(v.Offset(), {(1920 - 1080 * v.Scale()) / 2, 0});
    const Vec2 p = v.ScreenToCanvas({10, 500});
    // Screen x 10 lies in the left bar and maps to a negative canvas x.
    EXPECT_FALSE(v.IsOnCanvas(p));
    ExpectNear(v.CanvasToScreen(v.ScreenToCanvas({1000, 700})), {1000, 700});

    v.SetWindowSize(0, 0);  // minimised: keep the last mapping
    EXPECT_FLOAT_EQ(v.Scale(), 1080.0f / 1920.0f);
}

}  // namespace
}  // namespace qm
