// The order of a component's steps: creation, first frame, frames, enable and disable.

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "FrameRoutines.h"
#include "Probe.h"
#include "TestScene.h"
#include "engine/core/Routine.h"

namespace engine::testing {
namespace {

using ::testing::ElementsAre;
using ::testing::IsEmpty;
using ::testing::UnorderedElementsAre;
using ::testing::UnorderedElementsAreArray;

TEST(Lifecycle, EveryCreationStepOfASceneRunsBeforeAnyFirstFrameStep) {
    Trace trace;
    TestScene test([&](Scene& scene) {
        Object& a = scene.createObject("a");
        a.addComponent<Probe>(&trace);
        addProbe(scene, trace, "b", &a);
        addProbe(scene, trace, "c");
    });

    // Compared without order: what matters is that all three are created by the time the scene is
    // built, before a frame has run, and not which comes first.
    EXPECT_THAT(stepsNamed(trace, "create"),
                UnorderedElementsAre("a.create", "b.create", "c.create"));
    EXPECT_THAT(stepsNamed(trace, "firstFrame"), IsEmpty());

    test.runFrames(1);
    // Keeps the latest create and the earliest firstFrame over all three objects. If those two are
    // in order, so is each other pair, for example c.create before a.firstFrame.
    int lastCreate = -1;
    int firstFirstFrame = static_cast<int>(trace.size());
    for (const std::string name : {"a", "b", "c"}) {
        lastCreate = std::max(lastCreate, indexOf(trace, name + ".create"));
        firstFirstFrame = std::min(firstFirstFrame, indexOf(trace, name + ".firstFrame"));
    }
    EXPECT_LT(lastCreate, firstFirstFrame);
}

TEST(Lifecycle, FirstFrameStepRunsOnceAndBeforeTheFirstFrameStep) {
    Trace trace;
    TestScene test([&](Scene& scene) {
        addProbe(scene, trace, "a");
        addProbe(scene, trace, "b");
    });
    test.runFrames(3);

    for (const std::string name : {"a", "b"}) {
        SCOPED_TRACE(name);
        EXPECT_EQ(countOf(trace, name + ".create"), 1);
        EXPECT_EQ(countOf(trace, name + ".firstFrame"), 1);
        // Three frames give three frame steps, so the first-frame step shares its frame with the
        // first ordinary step and does not use one up.
        EXPECT_EQ(countOf(trace, name + ".frame"), 3);
        EXPECT_LT(indexOf(trace, name + ".firstFrame"), indexOf(trace, name + ".frame"));
    }
}

// An object made during play is created at once and gets its first frame before its frames,
// wherever it was made.
struct SpawnCase {
    // Also becomes part of the test's name, where GoogleTest accepts only letters, digits and
    // underscores.
    const char* where;
    // Arranges for `spawn` to be called once, from the step named by `where`.
    std::function<void(Probe& spawner, std::function<void()> spawn)> install;
};

class CreatedDuringPlay : public ::testing::TestWithParam<SpawnCase> {};

TEST_P(CreatedDuringPlay, IsCreatedAtOnceAndGetsItsFirstFrameBeforeItsFrames) {
    Trace trace;
    bool createdAtOnce = false;
    int spawned = 0;
    TestScene test([&](Scene& scene) {
        Probe& spawner = addProbe(scene, trace, "spawner");
        GetParam().install(spawner, [&trace, &createdAtOnce, &spawned, &scene] {
            // Hooks such as onFrame call this again and again. Later calls raise the counter but
            // make nothing, so the counts below refer to a single object.
            if (spawned++ > 0) {
                return;
            }
            addProbe(scene, trace, "spawned");
            // Checked inside the hook, directly after the object is made. A create or enable step
            // put off until later in the frame would leave this false.
            createdAtOnce =
                countOf(trace, "spawned.create") == 1 && countOf(trace, "spawned.enable") == 1;
        });
    });
    // Ten frames leave time for the late cases: the routine waits two frames before it spawns, and
    // the timer is set to 0.05 seconds.
    test.runFrames(10);

    ASSERT_GE(spawned, 1);
    EXPECT_TRUE(createdAtOnce);
    EXPECT_EQ(countOf(trace, "spawned.firstFrame"), 1);
    EXPECT_GE(countOf(trace, "spawned.frame"), 1);
    EXPECT_LT(indexOf(trace, "spawned.create"), indexOf(trace, "spawned.firstFrame"));
    EXPECT_LT(indexOf(trace, "spawned.firstFrame"), indexOf(trace, "spawned.frame"));
}

INSTANTIATE_TEST_SUITE_P(
    Core, CreatedDuringPlay,
    ::testing::Values(
        SpawnCase{"onCreate",
                  [](Probe& p, auto spawn) { p.create = [spawn](Probe&) { spawn(); }; }},
        SpawnCase{"onFirstFrame",
                  [](Probe& p, auto spawn) { p.firstFrame = [spawn](Probe&) { spawn(); }; }},
        SpawnCase{"onFrame", [](Probe& p, auto spawn) { p.frame = [spawn](Probe&) { spawn(); }; }},
        SpawnCase{"onPhysicsStep",
                  [](Probe& p, auto spawn) { p.physics = [spawn](Probe&) { spawn(); }; }},
        SpawnCase{"routine",
                  [](Probe& p, auto spawn) {
                      p.firstFrame = [spawn](Probe& self) {
                          // afterFrames() takes its action by value, so the coroutine holds its
                          // own copy of the function while it is suspended, after this hook has
                          // returned.
                          self.startRoutine(afterFrames(2, spawn));
                      };
                  }},
        SpawnCase{"timer",
                  [](Probe& p, auto spawn) {
                      p.create = [spawn](Probe& self) { self.repeat(0.05f, 1.0f, spawn); };
                  }}),
    [](const auto& info) { return std::string(info.param.where); });

// Inactive objects are not created with the scene; they are when first activated.
struct SleepCase {
    const char* name;
    // Picks which object is switched off and later on again. The steps expected of the sleeper are
    // the same in both cases.
    bool parentInactive;  // otherwise the object itself is inactive
};

class InactiveAtStart : public ::testing::TestWithParam<SleepCase> {};

TEST_P(InactiveAtStart, IsCreatedOnlyWhenFirstActivated) {
    Trace trace;
    Object* parent = nullptr;
    Object* sleeper = nullptr;
    TestScene test([&](Scene& scene) {
        parent = &scene.createObject("parent");
        sleeper = &addProbe(scene, trace, "sleeper", parent).object();
        (GetParam().parentInactive ? parent : sleeper)->setActive(false);
    });
    test.runFrames(3);
    // Three frames pass without a single step, so even creation is held back, although the
    // component has been attached since the scene was built.
    EXPECT_THAT(trace, IsEmpty());

    (GetParam().parentInactive ? parent : sleeper)->setActive(true);
    // No frame has been run since the activation: create and enable happen inside setActive(), in
    // that order.
    EXPECT_THAT(trace, ElementsAre("sleeper.create", "sleeper.enable"));

    test.runFrames(1);
    EXPECT_THAT(trace, ElementsAre("sleeper.create", "sleeper.enable", "sleeper.firstFrame",
                                   "sleeper.frame"));

    // Later activity changes only enable and disable.
    sleeper->setActive(false);
    sleeper->setActive(true);
    test.runFrames(1);
    EXPECT_EQ(countOf(trace, "sleeper.create"), 1);
    EXPECT_EQ(countOf(trace, "sleeper.firstFrame"), 1);
    // One frame after the first activation and one after the second. Switching off and on again
    // repeats neither the create nor the first-frame step.
    EXPECT_EQ(countOf(trace, "sleeper.frame"), 2);
}

INSTANTIATE_TEST_SUITE_P(Core, InactiveAtStart,
                         ::testing::Values(SleepCase{"itself", false}, SleepCase{"parent", true}),
                         [](const auto& info) { return std::string(info.param.name); });

// The same rule for an object made after the scene was built: attaching a component to an inactive
// object runs none of its steps, and activation then makes up for create and enable before the
// first frame.
TEST(Lifecycle, ComponentAddedToAnInactiveObjectDuringPlayWaitsForActivation) {
    Trace trace;
    TestScene test;
    Object& object = test.scene().createObject("late");
    object.setActive(false);
    object.addComponent<Probe>(&trace);
    test.runFrames(2);
    EXPECT_THAT(trace, IsEmpty());

    object.setActive(true);
    test.runFrames(1);
    EXPECT_THAT(trace, ElementsAre("late.create", "late.enable", "late.firstFrame", "late.frame"));
}

// Enable and disable follow the activity in the hierarchy, not the object's own flag.
TEST(Lifecycle, EnableAndDisableFollowActivityInTheHierarchy) {
    Trace trace;
    Object* p = nullptr;
    Object* c = nullptr;
    Object* g = nullptr;
    Object* other = nullptr;
    // P, C and G form a chain of parent, child and grandchild, while O starts on its own and is
    // moved under G later.
    TestScene test([&](Scene& scene) {
        p = &addProbe(scene, trace, "P").object();
        c = &addProbe(scene, trace, "C", p).object();
        g = &addProbe(scene, trace, "G", c).object();
        other = &addProbe(scene, trace, "O").object();
    });
    test.runFrames(1);

    struct Step {
        const char* what;
        std::function<void()> act;
        std::vector<std::string> expected;
    };
    // Each step starts from the state the last one left. With C off by its own flag, turning P on
    // enables P alone. Turning C on then enables G as well, whose own flag was still set. An empty
    // list means that activity in the hierarchy did not change, as when O leaves G while both are
    // active.
    const std::vector<Step> steps = {
        {"parent off", [&] { p->setActive(false); }, {"P.disable", "C.disable", "G.disable"}},
        {"parent off again", [&] { p->setActive(false); }, {}},
        {"child off under an inactive parent", [&] { c->setActive(false); }, {}},
        {"parent on, child still off", [&] { p->setActive(true); }, {"P.enable"}},
        {"child on", [&] { c->setActive(true); }, {"C.enable", "G.enable"}},
        {"grandchild off", [&] { g->setActive(false); }, {"G.disable"}},
        {"moved under an inactive parent", [&] { other->setParent(g); }, {"O.disable"}},
        {"its new parent on", [&] { g->setActive(true); }, {"G.enable", "O.enable"}},
        {"moved out again", [&] { other->setParent(nullptr); }, {}},
    };
    for (const Step& step : steps) {
        SCOPED_TRACE(step.what);
        // Clears the trace so that each step is compared with its own calls alone.
        trace.clear();
        step.act();
        // The order between a parent and its children is left open here; which steps run, and how
        // often, is not.
        EXPECT_THAT(trace, UnorderedElementsAreArray(step.expected));
    }
}

TEST(Lifecycle, InactiveObjectsGetNoFrameOrPhysicsSteps) {
    Probe* probe = nullptr;
    TestScene test([&](Scene& scene) { probe = &scene.createObject("a").addComponent<Probe>(); });
    test.runFrames(6);
    const int frames = probe->frames;
    const int physics = probe->physicsSteps;
    EXPECT_EQ(frames, 6);
    // How many physics steps fit into six frames is not fixed here, only that there are some;
    // otherwise the comparison after deactivation would prove nothing.
    EXPECT_GT(physics, 0);

    probe->object().setActive(false);
    test.runFrames(6);
    EXPECT_EQ(probe->frames, frames);
    EXPECT_EQ(probe->physicsSteps, physics);

    probe->object().setActive(true);
    test.runFrames(1);
    // Exactly one more: the frames missed while inactive are not made up.
    EXPECT_EQ(probe->frames, frames + 1);
}

// Objects come and go every frame; the frame steps of the rest keep running, each once, in the
// order the components were attached, and components without a frame step of their own (here a
// plain marker) never disturb that.
class Stepless final : public ComponentOf<Stepless> {
public:
    static constexpr const char* kClassName = "Stepless";
};

TEST(Lifecycle, FrameStepsFollowAttachOrderWhileObjectsComeAndGo) {
    Trace trace;
    std::vector<std::string> live;
    int made = 0;
    TestScene test;
    Scene& scene = test.scene();
    const auto make = [&] {
        // The counter gives each object a name of its own, so that the find() below returns the
        // object meant even after many have gone.
        const std::string name = "p" + std::to_string(made++);
        Object& object = scene.createObject(name);
        object.addComponent<Stepless>();
        object.addComponent<Probe>(&trace);
        live.push_back(name);
    };
    for (int i = 0; i < 12; ++i) {
        make();
    }
    for (int frame = 0; frame < 30; ++frame) {
        trace.clear();
        test.runFrames(1);
        Trace expected;
        // Names are added to `live` as the probes are attached, and erasing keeps the order of the
        // rest, so this list is the attach order.
        for (const std::string& name : live) {
            expected.push_back(name + ".frame");
        }
        ASSERT_EQ(stepsNamed(trace, "frame"), expected) << "frame " << frame;
        // Remove every third live object (from a different start each frame) and add two.
        for (size_t i = static_cast<size_t>(frame) % 3; i < live.size(); i += 3) {
            // In frame 0 this removes p0, p3, p6 and p9 of the twelve; with p12 and p13 added, ten
            // are left. The start moves on by one each frame, so the gaps fall in different
            // places.
            scene.remove(*scene.find(live[i]));
            // Blanks the name instead of erasing it, because erasing inside the loop would shift
            // the indexes and change which objects are hit. The blanks are dropped together
            // afterwards.
            live[i].clear();
        }
        std::erase(live, std::string());
        make();
        make();
        // The steps of this frame are wiped by the clear at the top of the loop, so it is not
        // checked whether objects marked for removal still get a step in it.
        test.runFrames(1);  // the removals take effect at its end
    }
}

// Deactivation ends the routines of the components it disables; they do not come back.
class DeactivationStopsRoutines : public ::testing::TestWithParam<bool> {};

TEST_P(DeactivationStopsRoutines, ThroughItselfOrItsParent) {
    const bool viaParent = GetParam();
    int ticks = 0;
    Object* parent = nullptr;
    Probe* probe = nullptr;
    TestScene test([&](Scene& scene) {
        parent = &scene.createObject("parent");
        probe = &scene.createObject("child", parent).addComponent<Probe>();
        probe->firstFrame = [&ticks](Probe& self) { self.startRoutine(countFrames(&ticks)); };
    });
    test.runFrames(4);
    // Four frames give three ticks: the routine starts in the first frame and waits for the next
    // one before it counts.
    EXPECT_EQ(ticks, 3);

    // The routine belongs to the child's probe in both cases, so with the parent switched it has
    // to end through the hierarchy.
    Object* switched = viaParent ? parent : &probe->object();
    switched->setActive(false);
    test.runFrames(3);
    EXPECT_EQ(ticks, 3);

    switched->setActive(true);
    test.runFrames(3);
    // The first-frame step that started the routine does not run again, so nothing starts a new
    // one and the count stays at 3.
    EXPECT_EQ(ticks, 3);
    // Four frames before and three after the pause: the component itself runs again, and just its
    // routine is gone.
    EXPECT_EQ(probe->frames, 7);
}

INSTANTIATE_TEST_SUITE_P(Core, DeactivationStopsRoutines, ::testing::Bool(),
                         [](const auto& info) { return info.param ? "parent" : "itself"; });

}  // namespace
}  // namespace engine::testing
