/*
 * Steps tweens, sequences and routines through hand-made frames and checks the values they write,
 * the order of their callbacks and the ways they end. The easing curves are tested first, as plain
 * functions. The TweenTest fixture then advances a GameTime by a chosen step and ticks the tween
 * manager before the routine scheduler, so a routine can resume in the frame in which its tween
 * ends. Many tests animate the fixture's one value through its get and set functions, and most
 * expected numbers follow from 0.1 s frames and linear easing.
 */
#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <vector>

#include "platform/log.h"
#include "platform/routine/routine_scheduler.h"
#include "platform/tween/tween_manager.h"
#include "platform/tween/tween_wait.h"

namespace qm {
namespace {

TEST(Ease, EveryCurveStartsAtZeroEndsAtOneAndHasItsShape) {
    struct Case {
        Ease ease;
        float atHalf;
        bool overshoots;
    };
    const Case cases[] = {
        {Ease::Linear, 0.5f, false},       {Ease::InQuad, 0.25f, false},
        {Ease::OutQuad, 0.75f, false},     {Ease::InOutQuad, 0.5f, false},
        {Ease::InCubic, 0.125f, false},    {Ease::OutCubic, 0.875f, false},
        {Ease::InOutCubic, 0.5f, false},   {Ease::InSine, 0.29289f, false},
        {Ease::OutSine, 0.70711f, false},  {Ease::InOutSine, 0.5f, false},
        {Ease::OutBack, 1.0877f, true},    {Ease::InOutBack, 0.5f, true},
        {Ease::OutElastic, 1.0156f, true}, {Ease::OutBounce, 0.7656f, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(static_cast<int>(c.ease));
        EXPECT_EQ(EaseValue(c.ease, 0), 0.0f);
        EXPECT_EQ(EaseValue(c.ease, 1), 1.0f);
        EXPECT_EQ(EaseValue(c.ease, -2), 0.0f);  // clamped
        EXPECT_EQ(EaseValue(c.ease, 7), 1.0f);
        EXPECT_NEAR(EaseValue(c.ease, 0.5f), c.atHalf, 1e-3);
        float highest = 0, lowest = 0;
        // Samples the 99 points between the ends. A curve marked as overshooting has to leave the
        // range 0 to 1 at one of them at least, and the others have to stay inside it at all of
        // them.
        for (int i = 1; i < 100; ++i) {
            highest = std::max(highest, EaseValue(c.ease, i / 100.0f));
            lowest = std::min(lowest, EaseValue(c.ease, i / 100.0f));
        }
        EXPECT_EQ(highest > 1.0f || lowest < 0.0f, c.overshoots);
    }
    EXPECT_LT(EaseValue(Ease::InBack, 0.2f), 0.0f);  // pulls back before it goes
}

class TweenTest : public ::testing::Test {
protected:
    // The frame count goes up before the ticks, so the first frame is number 1 in the traces
    // below. Scale changes only deltaTime; with scale 0 the game clock stands still while the
    // unscaled one goes on.
    void Frame(float dt = 0.1f, float scale = 1) {
        time.frameCount++;
        time.unscaledDeltaTime = dt;
        time.deltaTime = dt * scale;
        time.timeScale = scale;
        tweens.Tick(time);
        routines.Tick(time);  // the app's order: tweens, then routines
    }
    void Frames(int n, float dt = 0.1f, float scale = 1) {
        for (int i = 0; i < n; ++i)
            Frame(dt, scale);
    }

    GameTime time;
    TweenManager tweens;
    // Members are destroyed in reverse order, so the scheduler goes before the manager whose
    // tweens its routines may be waiting on.
    RoutineScheduler routines;
    float value = 0;
    // Both functions work on the one value field, so two running tweens that use set would
    // overwrite each other.
    std::function<float()> get = [this] { return value; };
    std::function<void(float)> set = [this](float v) { value = v; };
};

TEST_F(TweenTest, ToStartsFromTheValueWhenItsDelayEnds) {
    int completions = 0;
    TweenHandle h = tweens.To(get, set, 10.0f, 1.0f).SetEase(Ease::Linear).SetDelay(0.5f).OnComplete([&] {
        ++completions;
    });
    value = 4;  // changed after creation, before the tween starts: this is the start
    Frames(5);
    EXPECT_EQ(value, 4.0f);
    // To reads its start through the getter when the delay is over, here 4. Halfway that gives 4 +
    // (10 - 4) * 0.5 = 7; a start taken at creation would have been 0 and given 5.
    Frames(5);  // 0.5 s into the 1 s move
    EXPECT_NEAR(value, 7.0f, 1e-4);
    Frames(5);
    EXPECT_EQ(value, 10.0f);  // exactly the end value
    EXPECT_EQ(completions, 1);
    EXPECT_FALSE(h.IsActive());
    EXPECT_EQ(tweens.ActiveCount(), 0u);
}

TEST_F(TweenTest, VectorAndColourValuesBlendPerComponent) {
    Vec2 pos;
    Vec3 scale;
    Color tint;
    // The type is spelled out because a template argument cannot be deduced from braces; the
    // colour call below needs no such help.
    tweens.FromTo<Vec2>({0, 0}, {10, -20}, 1.0f, [&](Vec2 v) { pos = v; }).SetEase(Ease::Linear);
    tweens.FromTo<Vec3>({1, 1, 1}, {3, 5, 1}, 1.0f, [&](Vec3 v) { scale = v; }).SetEase(Ease::Linear);
    tweens.FromTo(Color::White(), Color{1, 0, 0, 0}, 1.0f, [&](Color c) { tint = c; }).SetEase(Ease::Linear);
    Frames(5);
    EXPECT_NEAR(pos.x, 5, 1e-4);
    EXPECT_NEAR(pos.y, -10, 1e-4);
    EXPECT_NEAR(scale.y, 3, 1e-4);
    EXPECT_NEAR(tint.g, 0.5f, 1e-4);
    EXPECT_NEAR(tint.a, 0.5f, 1e-4);
    Frames(5);
    EXPECT_EQ(pos, (Vec2{10, -20}));
    EXPECT_EQ(tint, (Color{1, 0, 0, 0}));
}

TEST_F(TweenTest, ScaledTweensHoldWhilePausedUnscaledOnesRun) {
    float real = 0;
    tweens.FromTo(0.0f, 1.0f, 1.0f, set).SetEase(Ease::Linear);
    tweens.FromTo(0.0f, 1.0f, 1.0f, [&](float v) { real = v; })
        .SetEase(Ease::Linear)
        .SetClock(TweenClock::Unscaled);
    // Five frames at scale 0 add nothing to game time but 0.5 s to the unscaled clock. The next
    // five at scale 2 add 0.2 s each, a full second, so the scaled tween still ends on time.
    Frames(5, 0.1f, 0);
    EXPECT_EQ(value, 0.0f);
    EXPECT_NEAR(real, 0.5f, 1e-4);
    Frames(5, 0.1f, 2);  // doubled game time catches up
    EXPECT_EQ(value, 1.0f);
}

TEST_F(TweenTest, KillStopsWhereItIsCompleteJumpsToTheEnd) {
    int completions = 0;
    TweenHandle killed =
        tweens.FromTo(0.0f, 10.0f, 1.0f, set).SetEase(Ease::Linear).OnComplete([&] { ++completions; });
    Frames(3);
    // A plain Kill leaves the value at 3, where three frames had brought it, and does not report
    // completion.
    killed.Kill();
    Frames(10);
    EXPECT_NEAR(value, 3.0f, 1e-4);
    EXPECT_EQ(completions, 0);
    killed.Kill(true);  // already ended: nothing happens
    EXPECT_EQ(completions, 0);

    TweenHandle completed = tweens.FromTo(0.0f, 10.0f, 1.0f, set).OnComplete([&] { ++completions; });
    Frame();
    // Complete writes the end value and calls OnComplete before it returns; no further frame is
    // needed.
    completed.Complete();
    EXPECT_EQ(value, 10.0f);
    EXPECT_EQ(completions, 1);
    EXPECT_FALSE(completed.IsActive());
}

TEST_F(TweenTest, KillTargetFindsTaggedTweensInsideSequencesToo) {
    // The two ints only lend their addresses as tags; their values are not used.
    int node = 0, otherNode = 0;
    float other = 0;
    tweens.FromTo(0.0f, 1.0f, 1.0f, set).SetTarget(&node);
    SequenceHandle seq = tweens.Sequence();
    TweenHandle member = tweens.FromTo(0.0f, 1.0f, 1.0f, set).SetTarget(&node);
    seq.Append(member);
    TweenHandle untouched =
        tweens.FromTo(0.0f, 1.0f, 1.0f, [&](float v) { other = v; }).SetTarget(&otherNode);
    Frame();
    // The two are the free tween and the sequence member. The tween with the other tag runs on to
    // 1 during the next 20 frames, while the value stays frozen.
    EXPECT_EQ(tweens.KillTarget(&node), 2);
    EXPECT_FALSE(member.IsActive());
    EXPECT_TRUE(seq.IsActive());  // the sequence itself was not tagged
    EXPECT_TRUE(untouched.IsActive());
    const float frozen = value;
    Frames(20);
    EXPECT_EQ(value, frozen);
    EXPECT_EQ(other, 1.0f);
}

TEST_F(TweenTest, LoopsRestartOrYoyo) {
    struct Case {
        int loops;
        LoopType type;
        float atOneAndAQuarterPasses;
        float atEnd;
    };
    const Case cases[] = {
        {2, LoopType::Restart, 0.25f, 1.0f},
        {2, LoopType::Yoyo, 0.75f, 0.0f},  // the second pass runs back
        {3, LoopType::Yoyo, 0.75f, 1.0f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.loops);
        // A manager of its own for each case keeps the loops apart from the fixture's clock and
        // from each other.
        TweenManager manager;
        float v = -1;
        int completions = 0;
        manager.FromTo(0.0f, 1.0f, 1.0f, [&](float x) { v = x; })
            .SetEase(Ease::Linear)
            .SetLoops(c.loops, c.type)
            .OnComplete([&] { ++completions; });
        GameTime t;
        t.deltaTime = t.unscaledDeltaTime = 0.25f;
        // Five ticks of 0.25 s are 1.25 passes. Restart is then 0.25 into a new pass, while Yoyo
        // is on its way back at 1 - 0.25 = 0.75.
        for (int i = 0; i < 5; ++i)
            manager.Tick(t);
        EXPECT_NEAR(v, c.atOneAndAQuarterPasses, 1e-4);
        // Runs well past the end. With Yoyo an even number of passes finishes at the start value
        // and an odd number at the end value, and completion is reported once, not once per pass.
        for (int i = 0; i < 20; ++i)
            manager.Tick(t);
        EXPECT_EQ(v, c.atEnd);
        EXPECT_EQ(completions, 1);
    }
}

TEST_F(TweenTest, EndlessLoopRunsUntilCompleted) {
    int completions = 0;
    TweenHandle pulse = tweens.FromTo(1.0f, 2.0f, 0.5f, set)
                            .SetEase(Ease::Linear)
                            .SetLoops(-1, LoopType::Yoyo)
                            .OnComplete([&] { ++completions; });
    // 10.3 s divided by passes of 0.5 s gives 20.6. Counted from 0, even passes run upwards, so
    // the value is 1 + 0.6 = 1.6.
    Frames(103);  // 20.6 passes in: pass 20 runs upwards again
    EXPECT_TRUE(pulse.IsActive());
    EXPECT_NEAR(value, 1.6f, 1e-3);
    pulse.Complete();  // ends the current (upward) pass
    EXPECT_EQ(value, 2.0f);
    EXPECT_EQ(completions, 1);
}

TEST_F(TweenTest, PunchShakesTowardsItsDirectionAndSettlesOnTheStart) {
    Vec3 scale{1, 1, 1};
    float furthest = 0, lowest = 1;
    // The setter records the extremes on the way, because the swings fall between the points where
    // the test looks. A direction of 0 on z must leave that component exactly at 1.
    tweens.Punch<Vec3>([&] { return scale; },
                       [&](Vec3 s) {
                           scale = s;
                           furthest = std::max(furthest, s.x);
                           lowest = std::min(lowest, s.x);
                       },
                       {0.5f, 0.5f, 0}, 1.0f, 5, 0.5f);
    Frame(0.05f);
    EXPECT_GT(scale.x, 1.0f);  // first swing goes the punch's way
    EXPECT_EQ(scale.z, 1.0f);
    // 1.5 s more is past the 1 s length, and the last write has to restore the start exactly, or
    // repeated punches would make the scale drift.
    Frames(30, 0.05f);
    EXPECT_EQ(scale, (Vec3{1, 1, 1}));
    EXPECT_GT(furthest, 1.3f);
    EXPECT_LT(lowest, 1.0f);                // swings back past the start...
    EXPECT_GT(lowest, 1.0f - 0.5f * 0.5f);  // ...but only half as far (elasticity 0.5)
}

TEST_F(TweenTest, SequencePlacesMembersAndCallbacksOnOneTimeline) {
    std::vector<std::string> trace;
    float alpha = 0;
    SequenceHandle seq = tweens.Sequence();
    // Append places a member at the current end and Join beside the last appended one. The joined
    // tween is the longer, so the end moves to 1.0 and the interval takes it to 1.5.
    // InsertCallback uses an absolute time and moves nothing, though it is called last.
    seq.AppendCallback([&] { trace.push_back("start@" + std::to_string(time.frameCount)); })
        .Append(tweens.FromTo(0.0f, 1.0f, 0.5f, set).SetEase(Ease::Linear))  // 0.0 .. 0.5
        .Join(
            tweens.FromTo(0.0f, 1.0f, 1.0f, [&](float a) { alpha = a; }).SetEase(Ease::Linear))  // 0.0 .. 1.0
        .AppendInterval(0.5f)                                                                    // .. 1.5
        .AppendCallback([&] { trace.push_back("mid@" + std::to_string(time.frameCount)); })
        .Append(tweens.FromTo(1.0f, 5.0f, 0.5f, set).SetEase(Ease::Linear))  // 1.5 .. 2.0
        .InsertCallback(0.3f, [&] { trace.push_back("early@" + std::to_string(time.frameCount)); });
    seq.OnComplete([&] { trace.push_back("done@" + std::to_string(time.frameCount)); });
    EXPECT_FLOAT_EQ(seq.Duration(), 2.0f);
    EXPECT_EQ(tweens.ActiveCount(), 1u);  // members play through the sequence

    Frames(4);
    // At 0.4 s the first tween is at 0.4 / 0.5 = 0.8 and the joined one, twice as long, at 0.4.
    EXPECT_NEAR(value, 0.8f, 1e-4);
    EXPECT_NEAR(alpha, 0.4f, 1e-4);
    Frames(8);  // 1.2 s
    EXPECT_EQ(value, 1.0f);
    EXPECT_EQ(alpha, 1.0f);
    Frames(6);  // 1.8 s
    // The last member is 0.3 s into its 0.5 s: 1 + 4 * 0.6 = 3.4.
    EXPECT_NEAR(value, 3.4f, 1e-4);
    Frames(3);
    EXPECT_EQ(value, 5.0f);
    // With 0.1 s frames a callback at time t fires in the frame that reaches it: 0.3 in frame 3,
    // 1.5 in frame 15. The one at time 0 fires in frame 1.
    EXPECT_EQ(trace, (std::vector<std::string>{"start@1", "early@3", "mid@15", "done@20"}));
    EXPECT_FALSE(seq.IsActive());
}

TEST_F(TweenTest, RestartingSequenceReplaysFromItsStartValues) {
    int beats = 0;
    SequenceHandle seq = tweens.Sequence();
    seq.Append(tweens.To(get, set, 2.0f, 0.5f).SetEase(Ease::Linear)).AppendCallback([&] { ++beats; });
    seq.SetLoops(3);
    // Set before the first tick, so To takes 1 as its start. Later passes reuse that start;
    // reading the getter again would find 2 and leave nothing to animate.
    value = 1;
    Frames(3);  // 0.3 s of the first pass: from 1 towards 2
    EXPECT_NEAR(value, 1.6f, 1e-4);
    Frames(5);  // 0.8 s: the second pass started again from 1, not from 2
    EXPECT_NEAR(value, 1.6f, 1e-4);
    EXPECT_EQ(beats, 1);
    // 1.8 s in all covers the three passes of 0.5 s, with one beat for each.
    Frames(10);
    EXPECT_EQ(value, 2.0f);
    EXPECT_EQ(beats, 3);
}

TEST_F(TweenTest, SequenceRefusesPlayingTweensAndKillTakesItsMembers) {
    log::Capture capture;
    TweenHandle playing = tweens.FromTo(0.0f, 1.0f, 1.0f, set);
    // One frame is enough for the tween to count as started, after which a sequence no longer
    // takes it.
    Frame();
    SequenceHandle seq = tweens.Sequence();
    seq.Append(playing);
    EXPECT_TRUE(capture.Has(log::Level::Warning,
                            "Tween not added to the sequence: the tween has already started or ended"));
    // The refused tween adds no length, so the sequence is still empty.
    EXPECT_FLOAT_EQ(seq.Duration(), 0.0f);
    seq.Append(seq);
    EXPECT_TRUE(capture.Has(log::Level::Warning,
                            "Tween not added to the sequence: a sequence cannot contain itself"));

    SequenceHandle other = tweens.Sequence();
    TweenHandle member = tweens.FromTo(0.0f, 1.0f, 1.0f, set);
    other.Append(member);
    Frame();
    // The new tween would be acceptable by itself; it is refused because the frame above has
    // already set the sequence going.
    other.Append(tweens.FromTo(0.0f, 1.0f, 1.0f, set));
    EXPECT_TRUE(
        capture.Has(log::Level::Warning, "Tween not added to the sequence: the sequence is already playing"));
    other.Kill();
    EXPECT_FALSE(member.IsActive());  // nothing can wait forever on it
}

// The reference parameters are kept as references in the coroutine frame, so the manager, the
// value and the trace must outlive the routine.
Routine FadeThenMark(TweenManager& tweens, float& value, std::vector<std::string>& trace) {
    TweenHandle fade = tweens.FromTo(0.0f, 1.0f, 0.3f, [&value](float v) { value = v; });
    co_await WaitTween{fade};
    trace.push_back("faded@" + std::to_string(value));
    co_await WaitTween{fade};  // already ended: carries straight on
    trace.push_back("again");
}

TEST_F(TweenTest, RoutineAwaitsATweenAndResumesInTheFrameItEnds) {
    std::vector<std::string> trace;
    routines.Start(FadeThenMark(tweens, value, trace));
    // The 0.3 s fade ends in the third frame, which means Start already runs the routine up to its
    // first wait. Had the fade been created in the first routine tick, after the tweens' turn, it
    // would end in frame 4.
    Frames(2);
    EXPECT_TRUE(trace.empty());
    Frame();
    EXPECT_EQ(trace, (std::vector<std::string>{"faded@1.000000", "again"}));
}

// Takes the handle by value, so the coroutine frame has its own copy while it waits.
Routine AwaitsKilled(TweenHandle tween, std::vector<std::string>& trace) {
    co_await WaitTween{tween};
    trace.push_back("resumed");
}

TEST_F(TweenTest, KilledTweenReleasesItsWaiters) {
    std::vector<std::string> trace;
    // An endless tween does not finish by itself, so only the Kill can let the routine go on. The
    // waiter simply continues; nothing in it tells a killed tween from a finished one.
    TweenHandle endless = tweens.FromTo(0.0f, 1.0f, 1.0f, set).SetLoops(-1);
    routines.Start(AwaitsKilled(endless, trace));
    Frames(30);
    EXPECT_TRUE(trace.empty());
    endless.Kill();
    Frame();
    EXPECT_EQ(trace, (std::vector<std::string>{"resumed"}));
}

TEST_F(TweenTest, ThrowingSetterKillsOnlyItsTween) {
    log::Capture capture;
    // The exception must not leave Tick, or it would take the other tween and the frame down with
    // it. Its text goes to the log and the tween is ended.
    TweenHandle bad = tweens.FromTo(0.0f, 1.0f, 1.0f, [](float) { throw std::runtime_error("label gone"); });
    TweenHandle good = tweens.FromTo(0.0f, 1.0f, 1.0f, set);
    Frame();
    EXPECT_TRUE(capture.Has(log::Level::Error, "A tween stopped with an exception: label gone"));
    EXPECT_FALSE(bad.IsActive());
    EXPECT_TRUE(good.IsActive());
}

TEST_F(TweenTest, TweenMadeDuringATickStartsOnTheNextFrame) {
    float second = -1;
    tweens.FromTo(0.0f, 1.0f, 0.0f, set).OnComplete([&] {
        // Created while Tick is running, so it must not be advanced in the same pass. The setter
        // has not been called by the end of that frame, which is why second is still -1.
        tweens.FromTo(0.0f, 1.0f, 1.0f, [&](float v) { second = v; }).SetEase(Ease::Linear);
    });
    Frame();
    EXPECT_EQ(value, 1.0f);  // a zero-length tween ends on its first tick
    EXPECT_EQ(second, -1.0f);
    Frame();
    EXPECT_NEAR(second, 0.1f, 1e-4);
}

TEST_F(TweenTest, DelayedCallRunsOnceOnTheGameClock) {
    int calls = 0;
    tweens.DelayedCall(0.5f, [&] { ++calls; });
    // A full second of frames at scale 0 does not bring the call closer; it needs 0.5 s of game
    // time.
    Frames(10, 0.1f, 0);
    EXPECT_EQ(calls, 0);
    Frames(5);
    EXPECT_EQ(calls, 1);
    Frames(10);
    EXPECT_EQ(calls, 1);
}

TEST_F(TweenTest, HandlesOutliveTheirManager) {
    TweenHandle h;
    {
        TweenManager local;
        // The handle is kept beyond the manager's scope. From then on it has to notice that the
        // manager is gone: it reports inactive, ignores Kill and the chained setters, and gives a
        // duration of 0.
        h = local.FromTo(0.0f, 1.0f, 1.0f, set);
    }
    EXPECT_FALSE(h.IsActive());
    h.Kill(true);
    h.SetEase(Ease::Linear).SetDelay(1);
    EXPECT_EQ(h.Duration(), 0.0f);
}

}  // namespace
}  // namespace qm
