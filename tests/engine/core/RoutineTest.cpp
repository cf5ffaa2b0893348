// Timed routines: waits in game time, real time, frames and conditions.

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <string>
#include <tuple>
#include <vector>

#include "Probe.h"
#include "TestScene.h"
#include "engine/core/Routine.h"

namespace engine::testing {
namespace {

using ::testing::ElementsAre;

// When a routine got to its end.
struct Finish {
    // Stays false until the routine reaches its end, and the other fields mean nothing before
    // that.
    bool done = false;
    double gameTime = 0.0;
    double realTime = 0.0;
    long frame = 0;
};

// Called straight after a routine's last wait, so the values are those of the frame in which it
// was resumed. Needs a current engine.
void stamp(Finish* finish) {
    const Time& time = Engine::current().time();
    *finish = {true, time.gameTime, time.realTime, time.frame};
}

// The routine keeps only the pointer, so the Finish must stay alive for as long as the routine can
// still be resumed.
Routine waitGame(float seconds, Finish* finish) {
    co_await WaitSeconds(seconds);
    stamp(finish);
}

Routine waitReal(float seconds, Finish* finish) {
    co_await WaitRealSeconds(seconds);
    stamp(finish);
}

// With a count of 0 the loop never waits, and the routine reaches its end while it is being
// started.
Routine waitChain(int count, float seconds, Finish* finish) {
    for (int i = 0; i < count; ++i) {
        co_await WaitSeconds(seconds);
    }
    stamp(finish);
}

// Makes a new awaiter for every round and counts after the wait, so the count equals the number of
// times it was resumed. It never ends by itself.
Routine countWaits(detail::WaitAwaiter (*wait)(), int* count) {
    for (;;) {
        co_await wait();
        ++*count;
    }
}

// Wraps the wait in a function without parameters, the form countWaits takes.
detail::WaitAwaiter zeroSeconds() {
    return WaitSeconds(0.0f);
}
detail::WaitAwaiter nextFrame() {
    return NextFrame();
}

// A scene with one component to own routines, started from the test between frames.
struct RoutineScene : TestScene {
    // The base class is built first, and its setup makes the owner, so the member can look it up
    // right after. No frame has to run before routines can be started on it.
    RoutineScene()
        : TestScene([](Scene& scene) { scene.createObject("owner").addComponent<Probe>(); }),
          owner(scene().find("owner")->getComponent<Probe>()) {}
    Probe* owner;
};

struct TimedWaitCase {
    float timeScale;
    float seconds;
    int frames;  // frames of 1/60 s until the routine goes on; -1 for never (within 600)
};

class GameTimeWait : public ::testing::TestWithParam<TimedWaitCase> {};

TEST_P(GameTimeWait, EndsAfterItsSecondsOfScaledTime) {
    const TimedWaitCase c = GetParam();
    RoutineScene test;
    test.runFrames(3);  // start from a time that is not zero
    test.engine.setTimeScale(c.timeScale);
    const double start = test.time().gameTime;
    const long startFrame = test.time().frame;
    Finish finish;
    test.owner->startRoutine(waitGame(c.seconds, &finish));

    // Gives the number of frames run until the condition held, or -1 if it did not hold within the
    // limit.
    const int frames = test.runUntil([&] { return finish.done; }, 600);
    EXPECT_EQ(frames, c.frames);
    // In the case that never ends the Finish was not stamped, so there is nothing to compare.
    if (c.frames > 0) {
        EXPECT_EQ(finish.frame, startFrame + c.frames);
        // The lower bound allows for rounding in the summed frame times. The upper bound allows
        // less than one scaled frame of delay: 0.51 s ends after 31 frames, at about 0.517 s,
        // below the limit of about 0.527 s.
        EXPECT_GE(finish.gameTime - start, c.seconds - 1e-6);
        EXPECT_LT(finish.gameTime - start, c.seconds + kFrame * c.timeScale);
    }
}

// The frames follow from seconds / (scale / 60), rounded up: at scale 2 a frame is worth 1/30 s,
// so 0.5 s takes 15, and 0.51 s at scale 1 gives 30.6, so 31. A wait of exactly one frame must not
// slip to two through rounding. At scale 0 game time never moves.
INSTANTIATE_TEST_SUITE_P(
    Core, GameTimeWait,
    ::testing::Values(TimedWaitCase{1.0f, 0.5f, 30}, TimedWaitCase{2.0f, 0.5f, 15},
                      TimedWaitCase{0.5f, 0.5f, 60}, TimedWaitCase{1.0f, 0.51f, 31},
                      TimedWaitCase{1.0f, 1.0f / 60.0f, 1}, TimedWaitCase{0.0f, 0.5f, -1}));

TEST(GameTimeWait, HeldAtScaleZeroEndsOnceTimeRunsAgain) {
    RoutineScene test;
    Finish finish;
    test.engine.setTimeScale(0.0f);
    test.owner->startRoutine(waitGame(0.5f, &finish));
    test.runFrames(100);
    EXPECT_FALSE(finish.done);

    test.engine.setTimeScale(1.0f);
    // The full 30 frames are still to come: the 100 frames at scale 0 have used up none of the
    // wait.
    EXPECT_EQ(test.runUntil([&] { return finish.done; }, 100), 30);
}

// Thirty frames of 1/60 s add up to a hair under half a second; the wait still ends on the 30th.
class RealTimeWait : public ::testing::TestWithParam<std::tuple<float, int>> {};

TEST_P(RealTimeWait, EndsAfterItsSecondsWhateverTheTimeScale) {
    const auto [scale, framesBefore] = GetParam();
    RoutineScene test;
    // With 0 frames the wait starts at time zero, with 3 at a later time, so the rounding of the
    // sum differs between the two.
    test.runFrames(framesBefore);
    test.engine.setTimeScale(scale);
    const double start = test.time().realTime;
    Finish finish;
    test.owner->startRoutine(waitReal(0.5f, &finish));

    EXPECT_EQ(test.runUntil([&] { return finish.done; }, 600), 30);
    EXPECT_NEAR(finish.realTime - start, 0.5, 1e-9);
}

INSTANTIATE_TEST_SUITE_P(Core, RealTimeWait,
                         ::testing::Combine(::testing::Values(0.0f, 1.0f, 2.0f),
                                            ::testing::Values(0, 3)));

// Each wait counts from the end of the one before, so short waits in a row keep exact time:
// twenty waits of 0.025 s take half a second of game time, not twenty frames or forty.
class ChainedWaits : public ::testing::TestWithParam<float> {};

// At scale 1 a wait is 1.5 frames long. Counted from the frame it resumed in, each would take 2
// frames, 40 in all or 0.67 s. At scale 2 a frame is worth 0.033 s, longer than one wait, so some
// frames must end two of them; one per frame would again take 0.67 s. Both miss the upper bound.
TEST_P(ChainedWaits, TwentyWaitsOfAFortiethTakeHalfASecond) {
    const float scale = GetParam();
    RoutineScene test;
    test.runFrames(1);
    test.engine.setTimeScale(scale);
    const double start = test.time().gameTime;
    Finish finish;
    test.owner->startRoutine(waitChain(20, 0.025f, &finish));

    ASSERT_GT(test.runUntil([&] { return finish.done; }, 600), 0);
    EXPECT_GE(finish.gameTime - start, 0.5 - 1e-6);
    EXPECT_LT(finish.gameTime - start, 0.5 + kFrame * scale);
}

INSTANTIATE_TEST_SUITE_P(Core, ChainedWaits, ::testing::Values(1.0f, 2.0f, 0.5f));

TEST(ChainedWaits, SeveralEndInOneLongFrame) {
    RoutineScene test;
    Finish finish;
    test.owner->startRoutine(waitChain(5, 0.01f, &finish));
    // One frame of 0.1 s covers all five waits, 0.05 s together, so the routine has to be resumed
    // again and again within that frame.
    test.engine.runFrame(0.1);
    EXPECT_TRUE(finish.done);
}

struct FrameWaitCase {
    const char* name;
    detail::WaitAwaiter (*wait)();
    float timeScale;
};

class OneFrameWait : public ::testing::TestWithParam<FrameWaitCase> {};

TEST_P(OneFrameWait, ResumesOnceInEveryFrame) {
    RoutineScene test;
    test.engine.setTimeScale(GetParam().timeScale);
    int count = 0;
    test.owner->startRoutine(countWaits(GetParam().wait, &count));
    // Starting the routine only takes it to its first wait, which comes before the first count.
    EXPECT_EQ(count, 0);
    // Checked after each frame, so two resumes in one frame cannot make up for none in another. A
    // wait of zero seconds must cost a whole frame too; if it were over at once, countWaits would
    // loop in that frame without end.
    for (int frame = 1; frame <= 5; ++frame) {
        test.runFrames(1);
        EXPECT_EQ(count, frame);
    }
}

INSTANTIATE_TEST_SUITE_P(Core, OneFrameWait,
                         ::testing::Values(FrameWaitCase{"WaitSecondsZero", zeroSeconds, 1.0f},
                                           FrameWaitCase{"NextFrame", nextFrame, 1.0f},
                                           FrameWaitCase{"NextFrameAtScaleZero", nextFrame, 0.0f}),
                         [](const auto& info) { return std::string(info.param.name); });

// The condition holds a pointer and reads the flag anew at each test, so it sees later changes.
// The flag must outlive the wait.
Routine waitForFlag(const bool* flag, Finish* finish) {
    co_await WaitUntil([flag] { return *flag; });
    stamp(finish);
}

TEST(WaitUntil, IsTestedFromTheNextFrameOnAndEndsInTheFrameItHolds) {
    RoutineScene test;
    bool flag = true;
    Finish already;
    test.owner->startRoutine(waitForFlag(&flag, &already));
    EXPECT_FALSE(already.done);  // never ends at once, even when it holds
    test.runFrames(1);
    EXPECT_TRUE(already.done);

    flag = false;
    Finish later;
    test.owner->startRoutine(waitForFlag(&flag, &later));
    test.runFrames(5);
    EXPECT_FALSE(later.done);
    flag = true;
    // Taken between frames, this is the number of the last frame run, so the wait has to end in
    // the very next one.
    const long frameSet = test.time().frame;
    test.runFrames(1);
    EXPECT_TRUE(later.done);
    EXPECT_EQ(later.frame, frameSet + 1);
}

TEST(WaitUntil, IsTestedAtTimeScaleZero) {
    RoutineScene test;
    test.engine.setTimeScale(0.0f);
    bool flag = false;
    Finish finish;
    test.owner->startRoutine(waitForFlag(&flag, &finish));
    test.runFrames(2);
    flag = true;
    test.runFrames(1);
    EXPECT_TRUE(finish.done);
}

Routine marked(std::vector<std::string>* marks) {
    marks->push_back("before");
    co_await NextFrame();
    marks->push_back("after");
}

TEST(Routine, StartedInOnFirstFrameRunsAtOnceUpToItsFirstWait) {
    std::vector<std::string> marks;
    std::vector<std::string> seenRightAfterStart;
    TestScene test([&](Scene& scene) {
        Probe& probe = scene.createObject("a").addComponent<Probe>();
        probe.firstFrame = [&](Probe& self) {
            self.startRoutine(marked(&marks));
            // The copy is made right after startRoutine returns, which shows that the first part
            // ran inside that call and not later in the frame.
            seenRightAfterStart = marks;
        };
    });
    test.runFrames(1);
    EXPECT_THAT(seenRightAfterStart, ElementsAre("before"));
    // Routines still get their turn after the steps of frame 1, but a NextFrame begun in that
    // frame must not end in it.
    EXPECT_THAT(marks, ElementsAre("before"));
    test.runFrames(1);
    EXPECT_THAT(marks, ElementsAre("before", "after"));
}

Routine traced(Trace* trace) {
    for (;;) {
        co_await NextFrame();
        trace->push_back("routine");
    }
}

TEST(Routine, ResumesAfterTheFrameStepsOfItsFrame) {
    Trace trace;
    TestScene test([&](Scene& scene) {
        Probe& probe = addProbe(scene, trace, "a");
        probe.firstFrame = [&trace](Probe& self) { self.startRoutine(traced(&trace)); };
    });
    test.runFrames(3);
    // Frame 1 has no routine entry, since the wait was only begun there. Frames 2 and 3 each add
    // the frame step first and then the routine.
    EXPECT_THAT(trace, ElementsAre("a.create", "a.enable", "a.firstFrame", "a.frame", "a.frame",
                                   "routine", "a.frame", "routine"));
}

// Stopping a routine from inside itself: it runs on to its next wait and never resumes.
enum class StopHow { ById, All };

// Takes the id by pointer because startRoutine returns it only after the body has run to its first
// wait. The id is read on the third tick, in frame 2, when the caller has long stored it.
Routine stopsItself(Probe* self, const RoutineId* id, StopHow how, int* ticks) {
    for (;;) {
        ++*ticks;
        if (*ticks == 3) {
            if (how == StopHow::ById) {
                self->stopRoutine(*id);
            } else {
                self->stopAllRoutines();
            }
        }
        co_await NextFrame();
    }
}

class StoppedFromInside : public ::testing::TestWithParam<StopHow> {};

TEST_P(StoppedFromInside, NeverResumesAgain) {
    RoutineScene test;
    int ticks = 0;
    RoutineId id = 0;
    id = test.owner->startRoutine(stopsItself(test.owner, &id, GetParam(), &ticks));
    ASSERT_NE(id, 0u);
    // The start gives tick 1 and the first two frames give ticks 2 and 3. Without the stop, ten
    // frames would bring the count to 11.
    test.runFrames(10);
    EXPECT_EQ(ticks, 3);
    EXPECT_EQ(test.scene().scheduler().routineCount(), 0u);
}

INSTANTIATE_TEST_SUITE_P(Core, StoppedFromInside, ::testing::Values(StopHow::ById, StopHow::All),
                         [](const auto& info) {
                             return info.param == StopHow::ById ? "ById" : "All";
                         });

TEST(Routine, StoppingOneLeavesTheOthers) {
    RoutineScene test;
    int first = 0;
    int second = 0;
    const RoutineId a = test.owner->startRoutine(countWaits(nextFrame, &first));
    test.owner->startRoutine(countWaits(nextFrame, &second));
    test.runFrames(2);
    test.owner->stopRoutine(a);
    test.runFrames(3);
    // Both counters stood at 2 when the first routine was stopped; the second went on for three
    // more frames.
    EXPECT_EQ(first, 2);
    EXPECT_EQ(second, 5);
}

Routine startsAnother(Probe* self, int* count) {
    co_await NextFrame();
    // Adds a routine while the routines of the frame are being resumed, so the scheduler must cope
    // with its list growing at that point.
    self->startRoutine(countWaits(nextFrame, count));
}

TEST(Routine, CanStartAnotherRoutine) {
    RoutineScene test;
    int count = 0;
    test.owner->startRoutine(startsAnother(test.owner, &count));
    test.runFrames(4);
    // Frame 1 starts the second routine, whose first wait ends in frame 2, so frames 2, 3 and 4
    // are counted.
    EXPECT_EQ(count, 3);
}

TEST(Routine, ThatEndsWithoutWaitingIsNotKept) {
    RoutineScene test;
    Finish finish;
    // An id of 0 tells the caller that the routine is already over and there is nothing to stop.
    EXPECT_EQ(test.owner->startRoutine(waitChain(0, 1.0f, &finish)), 0u);
    EXPECT_TRUE(finish.done);
    EXPECT_EQ(test.scene().scheduler().routineCount(), 0u);
}

}  // namespace
}  // namespace engine::testing
