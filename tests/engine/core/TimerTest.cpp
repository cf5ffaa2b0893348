// Repeating timers: a delay, then a period, in game time, while the object is active.

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "Probe.h"
#include "TestScene.h"

namespace engine::testing {
namespace {

using ::testing::IsEmpty;
using ::testing::SizeIs;

// A scene whose one component sets a timer (delay 0.5 s, period 0.5 s) when it is created, at
// game time 0, and notes the game time of every call.
struct TimerScene : TestScene {
    TimerScene()
        : TestScene([](Scene& scene) {
              Object& parent = scene.createObject("parent");
              scene.createObject("owner", &parent).addComponent<Probe>();
          }),
          owner(scene().find("owner")->getComponent<Probe>()) {
        timer = owner->repeat(0.5f, 0.5f, [this] { fired.push_back(time().gameTime); });
    }
    /// Runs until `seconds` of game time have passed (at most `limit` frames).
    void runUntilGameTime(double seconds, int limit = 1000) {
        runUntil([&] { return time().gameTime >= seconds - 1e-9; }, limit);
    }

    Probe* owner;
    TimerId timer = 0;
    std::vector<double> fired;
};

class TimerAtScale : public ::testing::TestWithParam<float> {};

TEST_P(TimerAtScale, FiresAfterItsDelayAndThenEveryPeriodOfGameTime) {
    const float scale = GetParam();
    TimerScene test;
    test.engine.setTimeScale(scale);
    test.runUntilGameTime(1.6);

    ASSERT_THAT(test.fired, SizeIs(3));
    for (int k = 0; k < 3; ++k) {
        const double due = 0.5 * (k + 1);
        EXPECT_GE(test.fired[k], due - 1e-6) << k;
        EXPECT_LT(test.fired[k], due + kFrame * scale) << k;
    }
    // At scale 2 the same calls come in half the frames.
    EXPECT_EQ(test.time().frame, static_cast<long>(std::lround(1.6 / (kFrame * scale))));
}

INSTANTIATE_TEST_SUITE_P(Core, TimerAtScale, ::testing::Values(1.0f, 2.0f, 0.5f));

TEST(Timer, NeverFiresAtTimeScaleZero) {
    TimerScene test;
    test.engine.setTimeScale(0.0f);
    test.runFrames(600);
    EXPECT_THAT(test.fired, IsEmpty());

    test.engine.setTimeScale(1.0f);
    test.runFrames(30);
    EXPECT_THAT(test.fired, SizeIs(1));
}

TEST(Timer, KeepsTimeWhenThePeriodIsShorterThanAFrame) {
    TimerScene test;
    int calls = 0;
    test.owner->repeat(0.005f, 0.005f, [&calls] { ++calls; });
    test.runFrames(30);
    EXPECT_EQ(calls, 100);
    test.runFrames(30);
    EXPECT_EQ(calls, 200);
}

// An inactive object's timer does not fire, and does not make up for it when the object comes
// back: it fires again at its next due time.
class InactiveTimer : public ::testing::TestWithParam<bool> {};

TEST_P(InactiveTimer, SkipsTheCallsItMissed) {
    TimerScene test;
    Object& switched = GetParam() ? *test.scene().find("parent") : test.owner->object();
    test.runUntilGameTime(0.6);
    ASSERT_THAT(test.fired, SizeIs(1));

    switched.setActive(false);
    test.runUntilGameTime(1.3);
    EXPECT_THAT(test.fired, SizeIs(1));

    switched.setActive(true);
    test.runUntilGameTime(1.4);
    EXPECT_THAT(test.fired, SizeIs(1));
    test.runUntilGameTime(1.6);
    ASSERT_THAT(test.fired, SizeIs(2));
    EXPECT_NEAR(test.fired[1], 1.5, kFrame);
}

INSTANTIATE_TEST_SUITE_P(Core, InactiveTimer, ::testing::Bool(),
                         [](const auto& info) { return info.param ? "parent" : "itself"; });

TEST(Timer, CanCancelItselfFromItsAction) {
    TimerScene test;
    int calls = 0;
    TimerId id = 0;
    id = test.owner->repeat(0.1f, 0.1f, [&] {
        if (++calls == 2) {
            test.owner->cancelRepeat(id);
        }
    });
    test.runSeconds(2.0);
    EXPECT_EQ(calls, 2);
}

TEST(Timer, CancellingOneLeavesTheOthers) {
    TimerScene test;
    int other = 0;
    test.owner->repeat(0.1f, 0.1f, [&other] { ++other; });
    test.owner->cancelRepeat(test.timer);
    test.runSeconds(1.0);
    EXPECT_THAT(test.fired, IsEmpty());
    EXPECT_EQ(other, 10);

    test.owner->cancelAllRepeats();
    test.runSeconds(1.0);
    EXPECT_EQ(other, 10);
}

TEST(Timer, ActionMaySetAnotherTimer) {
    TimerScene test;
    int inner = 0;
    test.owner->repeat(0.1f, 100.0f,
                       [&] { test.owner->repeat(0.1f, 0.1f, [&inner] { ++inner; }); });
    test.runSeconds(1.0);
    EXPECT_EQ(inner, 9);  // set at 0.1 s, due from 0.2 s on
}

}  // namespace
}  // namespace engine::testing
