// The clock of play: scaled frame time and the fixed physics step.

#include <gtest/gtest.h>

#include "Probe.h"
#include "TestScene.h"
#include "engine/core/Time.h"

namespace engine::testing {
namespace {

// A scene with one probe that counts frame and physics steps.
struct ClockScene : TestScene {
    ClockScene()
        : TestScene([](Scene& scene) { scene.createObject("probe").addComponent<Probe>(); }),
          probe(scene().find("probe")->getComponent<Probe>()) {}
    Probe* probe;
};

struct FrameTimeCase {
    double realSeconds;
    float timeScale;
    float expected;
};

class ScaledFrameTime : public ::testing::TestWithParam<FrameTimeCase> {};

TEST_P(ScaledFrameTime, IsRealTimesScaleCappedAtAThirdOfASecond) {
    const FrameTimeCase c = GetParam();
    ClockScene test;
    test.runFrames(1);
    test.engine.setTimeScale(c.timeScale);
    const double gameBefore = test.time().gameTime;
    const double realBefore = test.time().realTime;

    test.engine.runFrame(c.realSeconds);
    EXPECT_FLOAT_EQ(test.time().deltaTime, c.expected);
    EXPECT_FLOAT_EQ(test.probe->lastDeltaTime, c.expected);
    EXPECT_NEAR(test.time().gameTime - gameBefore, c.expected, 1e-7);
    EXPECT_NEAR(test.time().realTime - realBefore, c.realSeconds, 1e-12);
    EXPECT_FLOAT_EQ(test.time().realDeltaTime, static_cast<float>(c.realSeconds));
}

INSTANTIATE_TEST_SUITE_P(
    Core, ScaledFrameTime,
    ::testing::Values(FrameTimeCase{kFrame, 1.0f, 1.0f / 60.0f},
                      FrameTimeCase{kFrame, 2.0f, 1.0f / 30.0f}, FrameTimeCase{kFrame, 0.0f, 0.0f},
                      FrameTimeCase{0.1, 0.5f, 0.05f}, FrameTimeCase{0.25, 1.0f, 0.25f},
                      FrameTimeCase{0.5, 1.0f, 1.0f / 3.0f}, FrameTimeCase{0.2, 2.0f, 1.0f / 3.0f},
                      FrameTimeCase{5.0, 0.0f, 0.0f}));

TEST(TimeScale, CannotGoBelowZero) {
    ClockScene test;
    test.engine.setTimeScale(-1.0f);
    EXPECT_EQ(test.time().timeScale, 0.0f);
    test.runFrames(3);
    EXPECT_EQ(test.time().gameTime, 0.0);
    EXPECT_GT(test.time().realTime, 0.0);
    EXPECT_EQ(test.time().frame, 3);
}

// Physics steps come at a fixed 0.02 s of scaled time: 50 in a second of game time, so at
// scale 2 a real second of 1/60 s frames brings 100 (five every three frames), none at scale 0.
struct PhysicsCase {
    float timeScale;
    int stepsPerRealSecond;
};

class PhysicsSteps : public ::testing::TestWithParam<PhysicsCase> {};

TEST_P(PhysicsSteps, ComeEveryFiftiethOfASecondOfScaledTime) {
    ClockScene test;
    test.engine.setTimeScale(GetParam().timeScale);
    test.runFrames(60);
    EXPECT_EQ(test.probe->physicsSteps, GetParam().stepsPerRealSecond);
    if (GetParam().stepsPerRealSecond > 0) {
        EXPECT_FLOAT_EQ(test.probe->lastPhysicsStep, Time::kPhysicsStep);
    }
    EXPECT_EQ(test.probe->frames, 60);
}

INSTANTIATE_TEST_SUITE_P(Core, PhysicsSteps,
                         ::testing::Values(PhysicsCase{0.0f, 0}, PhysicsCase{0.5f, 25},
                                           PhysicsCase{1.0f, 50}, PhysicsCase{2.0f, 100}));

TEST(PhysicsSteps, ALongFrameCatchesUpWithinTheCap) {
    ClockScene test;
    test.engine.runFrame(0.1);
    EXPECT_EQ(test.probe->physicsSteps, 5);
    // A frame of a whole second counts as a third of one: 16 steps, the rest carried over.
    test.engine.runFrame(1.0);
    EXPECT_EQ(test.probe->physicsSteps, 5 + 16);
}

TEST(PhysicsSteps, WaitForTheFirstFrameStep) {
    Trace trace;
    TestScene test([&](Scene& scene) {
        Probe& probe = addProbe(scene, trace, "a");
        probe.physics = [&trace](Probe&) { trace.push_back("a.physics"); };
    });
    test.engine.runFrame(0.05);
    ASSERT_GE(indexOf(trace, "a.physics"), 0);
    EXPECT_LT(indexOf(trace, "a.firstFrame"), indexOf(trace, "a.physics"));
}

TEST(Time, FramesAndClocksAdvance) {
    TestScene test;
    test.runFrames(120);
    EXPECT_EQ(test.time().frame, 120);
    EXPECT_NEAR(test.time().realTime, 2.0, 1e-9);
    EXPECT_NEAR(test.time().gameTime, 2.0, 1e-5);
}

}  // namespace
}  // namespace engine::testing
