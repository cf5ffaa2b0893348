// Loading scenes: at the end of the frame, at once, or in the background.

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <memory>
#include <stdexcept>
#include <string>

#include "Probe.h"
#include "TestScene.h"
#include "engine/core/Routine.h"

namespace engine::testing {
namespace {

using ::testing::Contains;
using ::testing::ElementsAre;
using ::testing::IsEmpty;
using ::testing::Not;

// Checks when a scene switch takes effect, what ends with the old scene and what goes on, and
// which loads are refused. The fixture registers its scenes with builders whose probes write their
// steps into one shared trace. A test then asks for a load, either from a hook inside a probe's
// step or from outside a frame, and reads the order of steps from that trace. Inside a frame the
// switch waits for the frame's end; outside, it has happened by the time the call returns. Hooks
// reach the engine through Engine::current(), so they need no reference to the fixture.
constexpr int kFirst = TestScene::kIndex;
constexpr int kSecond = 1;
constexpr int kThird = 2;

// Class-wide state, which scene loads leave alone.
struct Tally {
    static int loadsAsked;
};
int Tally::loadsAsked = 0;

// Scene 0 holds "old" and "bystander"; scene 1 holds "new"; scene 2 holds "third".
// Every probe writes into one trace.
class SceneLoading : public ::testing::Test {
protected:
    // The builder lambda runs while `test` is being constructed, because TestScene loads scene 0
    // in its own constructor. The other two scenes are registered afterwards, and their builders
    // wait until a test loads them.
    SceneLoading()
        : test([this](Scene& scene) {
              // Set again on each build of scene 0. Once another scene has replaced it, the
              // pointer must not be followed.
              oldProbe = &addProbe(scene, trace, "old");
              addProbe(scene, trace, "bystander");
          }) {
        test.engine.registerScene(kSecond, "second",
                                  [this](Scene& scene) { addProbe(scene, trace, "new"); });
        test.engine.registerScene(kThird, "third",
                                  [this](Scene& scene) { addProbe(scene, trace, "third"); });
    }

    Scene& scene() { return test.engine.scene(); }

    // Declared before `test` and so destroyed after it: removal steps that run while the engine
    // goes away still have a trace to write to.
    Trace trace;
    Probe* oldProbe = nullptr;  // before `test`, which sets it while building
    TestScene test;
};

TEST_F(SceneLoading, DuringAFrameReplacesTheSceneAtTheEndOfTheFrame) {
    bool restOfStepRan = false;
    bool stillTheOldSceneInStep = false;
    oldProbe->frame = [&](Probe& self) {
        // The count already includes the step being run, so 2 means the second frame, after the
        // trace has been cleared.
        if (self.frames == 2) {
            ++Tally::loadsAsked;
            Engine::current().loadScene(kSecond);
            restOfStepRan = true;
            stillTheOldSceneInStep = Engine::current().scene().index() == kFirst;
        }
    };
    test.runFrames(1);
    // The counter is static and outlives the fixture, so the check below is relative: the one load
    // asked for in frame 2 must add exactly 1.
    const int asked = Tally::loadsAsked;
    const double gameTimeBefore = test.time().gameTime;
    trace.clear();

    test.runFrames(1);
    EXPECT_TRUE(restOfStepRan);
    EXPECT_TRUE(stillTheOldSceneInStep);
    EXPECT_EQ(scene().index(), kSecond);
    EXPECT_EQ(scene().name(), "second");
    // The other components of the old scene still had their frame, then everyone left.
    EXPECT_THAT(trace, Contains("bystander.frame"));
    EXPECT_LT(indexOf(trace, "bystander.frame"), indexOf(trace, "old.remove"));
    EXPECT_THAT(stepsNamed(trace, "remove"), ElementsAre("old.remove", "bystander.remove"));
    EXPECT_LT(indexOf(trace, "bystander.remove"), indexOf(trace, "new.create"));
    // The new scene is created at the end of frame 2, too late for a frame step of its own; that
    // comes with the next runFrames.
    EXPECT_THAT(trace, Not(Contains("new.frame")));

    // Time goes on; class-wide state stays.
    EXPECT_GT(test.time().gameTime, gameTimeBefore);
    EXPECT_EQ(Tally::loadsAsked, asked + 1);
    test.runFrames(1);
    EXPECT_THAT(trace, Contains("new.firstFrame"));
    EXPECT_EQ(test.time().frame, 3);
    EXPECT_NEAR(test.time().gameTime, 3 * kFrame, 1e-6);
}

TEST_F(SceneLoading, OutsideAFrameHappensAtOnce) {
    test.runFrames(1);
    trace.clear();
    test.engine.loadScene(kSecond);
    EXPECT_EQ(scene().index(), kSecond);
    // The whole sequence is fixed: each old object is disabled and removed before the next one's
    // turn, and both are gone before the new scene is created. No frame step slips in between.
    EXPECT_THAT(trace, ElementsAre("old.disable", "old.remove", "bystander.disable",
                                   "bystander.remove", "new.create", "new.enable"));
}

TEST_F(SceneLoading, NowOutsideAFrameHappensAtOnce) {
    test.engine.loadSceneNow(kSecond);
    EXPECT_EQ(scene().index(), kSecond);
    // The trace was not cleared and still holds the creation steps of scene 0, hence the filter by
    // step name.
    EXPECT_THAT(stepsNamed(trace, "remove"), ElementsAre("old.remove", "bystander.remove"));
    test.runFrames(1);
    EXPECT_THAT(trace, Contains("new.frame"));
}

TEST_F(SceneLoading, NowDuringAFrameWaitsForTheEndOfTheFrame) {
    bool sawOldScene = false;
    oldProbe->frame = [&](Probe& self) {
        Engine::current().loadSceneNow(kSecond);
        // Compares addresses, so even a fresh scene with the same index would not pass for the old
        // one.
        sawOldScene = &Engine::current().scene() == &self.scene();
    };
    test.runFrames(1);
    EXPECT_TRUE(sawOldScene);
    EXPECT_EQ(scene().index(), kSecond);
    EXPECT_THAT(trace, Contains("bystander.frame"));
}

TEST_F(SceneLoading, LoadingTheSameSceneAgainBuildsItAfresh) {
    test.runFrames(2);
    trace.clear();
    test.engine.loadScene(kFirst);
    EXPECT_EQ(scene().index(), kFirst);
    EXPECT_LT(indexOf(trace, "old.remove"), indexOf(trace, "old.create"));
    test.runFrames(1);
    // The builder has pointed oldProbe at the new probe, which has seen 1 frame; the old one would
    // stand at 3.
    EXPECT_EQ(oldProbe->frames, 1);
}

TEST_F(SceneLoading, AskedForWhileAnotherSceneIsBuiltFollowsOnceItIsUp) {
    // A boot scene that moves straight on from its creation step.
    test.engine.registerScene(3, "boot", [this](Scene& scene) {
        // The hook is set after addProbe returns, so this relies on the creation step coming later
        // than that.
        addProbe(scene, trace, "boot").create = [](Probe&) {
            Engine::current().loadScene(kSecond);
        };
    });
    test.engine.loadScene(3);
    // One call has gone through two loads, 0 to 3 and then 3 to 1, before returning.
    EXPECT_EQ(scene().index(), kSecond);
    EXPECT_THAT(stepsNamed(trace, "remove"),
                ElementsAre("old.remove", "bystander.remove", "boot.remove"));
    // Further frames would bring out a request left pending: "new" would then be created a second
    // time.
    test.runFrames(2);
    EXPECT_EQ(scene().index(), kSecond);
    EXPECT_EQ(countOf(trace, "new.create"), 1);
}

TEST_F(SceneLoading, ScenesThatKeepLoadingEachOtherAreStoppedWithAClearError) {
    test.engine.registerScene(3, "loop", [this](Scene& scene) {
        // Each build of scene 3 asks for scene 3 again, so without a limit the call below would
        // never return.
        addProbe(scene, trace, "loop").create = [](Probe&) { Engine::current().loadScene(3); };
    });
    EXPECT_THROW(test.engine.loadScene(3), std::logic_error);
    test.runFrames(2);  // still playable
    EXPECT_EQ(scene().index(), 3);
}

TEST_F(SceneLoading, OfAnUnknownSceneIsRefusedWhenAskedFor) {
    EXPECT_THROW(test.engine.loadScene(42), std::out_of_range);
    EXPECT_THROW(test.engine.loadSceneNow(42), std::out_of_range);
    EXPECT_THROW(test.engine.loadSceneInBackground(42), std::out_of_range);

    // From a step: the step ends with a logged error and the scene plays on.
    oldProbe->frame = [](Probe&) { Engine::current().loadScene(42); };
    // The hook throws in both frames, which gives the two log lines expected below. The three
    // refusals above went to the caller and left no line.
    test.runFrames(2);
    EXPECT_EQ(scene().index(), kFirst);
    EXPECT_THAT(TestScene::takeLog(),
                ElementsAre(::testing::HasSubstr("42"), ::testing::HasSubstr("42")));
}

TEST_F(SceneLoading, InTheBackgroundIsPolledUntilDone) {
    test.runFrames(1);
    engine::SceneLoad load;
    oldProbe->frame = [&](Probe& self) {
        // The old scene plays on during the load, so this hook keeps running; the test for frame 2
        // keeps it to a single request.
        if (self.frames == 2) {
            load = Engine::current().loadSceneInBackground(kSecond);
        }
    };
    test.runFrames(1);
    EXPECT_FALSE(load.isDone());

    // The old scene keeps playing until the load is done.
    float lastProgress = load.progress();
    EXPECT_GE(lastProgress, 0.0f);
    int frames = 0;
    // The limit of 10 frames makes a load that never finishes fail at the ASSERT below instead of
    // hanging the test.
    while (!load.isDone() && frames < 10) {
        // Checked before the frame is run, because the frame that completes the load also switches
        // the scene.
        EXPECT_EQ(scene().index(), kFirst);
        test.runFrames(1);
        ++frames;
        EXPECT_GE(load.progress(), lastProgress);
        lastProgress = load.progress();
    }
    ASSERT_TRUE(load.isDone());
    EXPECT_GE(frames, 1);
    EXPECT_EQ(load.progress(), 1.0f);
    EXPECT_EQ(scene().index(), kSecond);
    EXPECT_EQ(countOf(trace, "old.remove"), 1);
}

// Never finishes by itself, so it stops only when something else ends it. It counts after each
// wait, and the caller's counter must outlive it.
Routine forever(int* ticks) {
    for (;;) {
        co_await NextFrame();
        ++*ticks;
    }
}

TEST_F(SceneLoading, TheOldScenesRoutinesAndTimersEndWithIt) {
    int ticks = 0;
    int fires = 0;
    oldProbe->startRoutine(forever(&ticks));
    // The period is shorter than a frame of 1/60 s, so two frames are enough to see calls.
    oldProbe->repeat(0.0f, 0.01f, [&fires] { ++fires; });
    test.runFrames(2);
    ASSERT_GT(ticks, 0);
    ASSERT_GT(fires, 0);
    test.engine.loadScene(kSecond);
    // Read after the load, which is complete here, so any later tick or call must come from
    // something that survived the old scene.
    const int ticksAtLoad = ticks;
    const int firesAtLoad = fires;
    test.runFrames(3);
    EXPECT_EQ(ticks, ticksAtLoad);
    EXPECT_EQ(fires, firesAtLoad);
    EXPECT_EQ(scene().scheduler().routineCount(), 0u);
}

TEST(Engine, GoingAwayRemovesItsSceneAndIgnoresLoadsAskedForMeanwhile) {
    Trace trace;
    {
        TestScene test([&trace](Scene& scene) {
            // Asks for the same scene again while the engine is being destroyed. The single
            // "last.create" below shows that it was not rebuilt.
            addProbe(scene, trace, "last").remove = [](Probe&) {
                Engine::current().loadScene(TestScene::kIndex);
            };
        });
        test.runFrames(1);
    }
    EXPECT_FALSE(Engine::exists());
    EXPECT_EQ(countOf(trace, "last.create"), 1);
    EXPECT_EQ(countOf(trace, "last.remove"), 1);
}

TEST(Engine, OnlyOneMayExistAtATime) {
    TestScene test;
    EXPECT_TRUE(Engine::exists());
    EXPECT_EQ(&Engine::current(), &test.engine);
    // The constructor throws, so `second` never exists and no destructor runs for it; the first
    // engine must remain the current one.
    EXPECT_THROW(Engine second, std::logic_error);
    EXPECT_EQ(&Engine::current(), &test.engine);
}

}  // namespace
}  // namespace engine::testing
