#include <gtest/gtest.h>

#include "platform/scene/canvas.h"
#include "platform/scene/label.h"
#include "platform/scene/toast.h"

namespace qm {
namespace {

TEST(Toast, ShowsForItsTimeThenFadesAndHides) {
    auto root = MakeCanvasRoot("Canvas");
    Node& node = root->AddChild("Message");
    node.AddChild("Text").AddLabel();
    Toast& toast = node.AddBehaviour<Toast>();
    int hidden = 0;
    toast.onHidden.Subscribe([&] { ++hidden; });
    EXPECT_FALSE(node.IsActiveSelf());  // nothing to show yet

    toast.Show("Not enough money", 1.0f);
    EXPECT_EQ(node.Find("Text")->GetLabel()->Text(), "Not enough money");
    auto step = [&](int frames) {
        for (int i = 0; i < frames; ++i)
            root->UpdateBehaviours(0.05f);
    };
    step(19);  // 0.95 s: still fully shown
    EXPECT_FLOAT_EQ(node.Alpha(), 1);
    step(4);  // into the 0.3 s fade
    EXPECT_GT(node.Alpha(), 0);
    EXPECT_LT(node.Alpha(), 1);

    toast.Show("Again", 1.0f);  // a new message restarts the time at full opacity
    EXPECT_FLOAT_EQ(node.Alpha(), 1);
    step(30);
    EXPECT_FALSE(toast.IsShowing());
    EXPECT_FALSE(node.IsActiveSelf());
    EXPECT_EQ(hidden, 1);
}

}  // namespace
}  // namespace qm
