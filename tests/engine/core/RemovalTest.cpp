// Removal takes effect at the end of the frame, takes the children along and runs onRemove.

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <string>

#include "FrameRoutines.h"
#include "Probe.h"
#include "TestScene.h"
#include "engine/core/Routine.h"

namespace engine::testing {
namespace {

using ::testing::ElementsAre;
using ::testing::IsEmpty;
using ::testing::UnorderedElementsAre;

// What the rest of the frame sees of an object removed during that frame.
struct Sighting {
    // These start out false, so a look that never ran fails the checks just as a failed lookup
    // does.
    bool byRef = false;
    bool byTag = false;
    bool byName = false;
    bool pending = false;
};

TEST(Removal, ObjectIsStillFoundForTheRestOfTheFrameAndGoneTheNext) {
    Ref<Object> victim;
    Sighting inStep;
    Sighting inRoutine;
    // The same look serves the frame step and the routine. It captures the handle by reference
    // because the victim is only put into it later, during scene setup.
    auto look = [&victim](Scene& scene) {
        Sighting seen;
        seen.byRef = victim.get() != nullptr;
        // Exactly one hit is expected, so an object listed twice fails as much as one that is
        // missing.
        seen.byTag = scene.findAllWithTag("Enemy").size() == 1 && scene.findWithTag("Enemy");
        seen.byName = scene.find("victim") != nullptr;
        // The handle is tested first because an empty one must not be dereferenced.
        seen.pending = victim && victim->isRemovePending();
        return seen;
    };
    TestScene test([&](Scene& scene) {
        Object& target = scene.createObject("victim");
        target.setTag("Enemy");
        victim = target;
        Probe& remover = scene.createObject("remover").addComponent<Probe>();
        // Routines run after every frame step, still inside the same frame: this one in frame 2.
        remover.firstFrame = [&](Probe& self) {
            self.startRoutine(afterFrames(1, [&] { inRoutine = look(self.scene()); }));
        };
        remover.frame = [&](Probe& self) {
            // The routine started in frame 1 looks after the steps of frame 2, so asking for the
            // removal in the second step puts both sightings after the request and before the end
            // of that frame.
            if (self.frames == 2) {
                self.scene().remove(*victim);
                inStep = look(self.scene());
            }
        };
    });
    // Frame 1 only starts the routine. The victim must still be there, or frame 2 would not be the
    // frame under test.
    test.runFrames(1);
    ASSERT_TRUE(victim);

    test.runFrames(1);
    for (const Sighting& seen : {inStep, inRoutine}) {
        EXPECT_TRUE(seen.byRef);
        EXPECT_TRUE(seen.byTag);
        EXPECT_TRUE(seen.byName);
        EXPECT_TRUE(seen.pending);
    }

    EXPECT_FALSE(victim);
    EXPECT_EQ(victim.get(), nullptr);
    EXPECT_THAT(test.scene().findAllWithTag("Enemy"), IsEmpty());
    EXPECT_EQ(test.scene().findWithTag("Enemy"), nullptr);
    EXPECT_EQ(test.scene().find("victim"), nullptr);
    // Two objects were made and one was removed, which leaves the remover.
    EXPECT_EQ(test.scene().objects().size(), 1u);
}

TEST(Removal, RemovalAskedForByARoutineWaitsForTheEndOfTheFrame) {
    Ref<Object> victim;
    bool seenInRoutine = false;
    TestScene test([&](Scene& scene) {
        victim = scene.createObject("victim");
        Probe& remover = scene.createObject("remover").addComponent<Probe>();
        remover.firstFrame = [&](Probe& self) {
            // Started in frame 1, the routine goes on in frame 2 after the frame steps. The
            // removal is carried out later still, so the victim is found here and yet is gone once
            // runFrames(2) returns. A sweep ahead of the routines would leave it in place until
            // frame 3.
            self.startRoutine(afterFrames(1, [&] {
                self.scene().remove(*victim);
                seenInRoutine = victim && self.scene().find("victim") != nullptr;
            }));
        };
    });
    test.runFrames(2);
    EXPECT_TRUE(seenInRoutine);
    EXPECT_FALSE(victim);
}

TEST(Removal, ChildrenGoWithTheirParentAndEachGetsOnRemove) {
    // Declared before the TestScene and so destroyed after it: a probe that records a step while
    // the scene is torn down still has a live trace to write to.
    Trace trace;
    Ref<Object> parent, child, grandchild, sibling;
    TestScene test([&](Scene& scene) {
        parent = addProbe(scene, trace, "parent").object();
        child = addProbe(scene, trace, "child", parent.get()).object();
        grandchild = addProbe(scene, trace, "grandchild", child.get()).object();
        sibling = addProbe(scene, trace, "sibling").object();
    });
    test.runFrames(1);
    trace.clear();

    test.scene().remove(*parent);
    // The mark reaches the whole subtree within the call to remove, before another frame has run.
    EXPECT_TRUE(child->isRemovePending());
    EXPECT_TRUE(grandchild->isRemovePending());
    test.runFrames(1);

    EXPECT_FALSE(parent);
    EXPECT_FALSE(child);
    EXPECT_FALSE(grandchild);
    ASSERT_TRUE(sibling);
    // Each name must come exactly once and the sibling not at all. The order within the family is
    // left open.
    EXPECT_THAT(stepsNamed(trace, "remove"),
                UnorderedElementsAre("parent.remove", "child.remove", "grandchild.remove"));
    // Active objects are disabled before they go.
    for (const std::string name : {"parent", "child", "grandchild"}) {
        EXPECT_LT(indexOf(trace, name + ".disable"), indexOf(trace, name + ".remove")) << name;
    }
    EXPECT_EQ(test.scene().objects().size(), 1u);
}

TEST(Removal, RemovingAChildLeavesTheParent) {
    Ref<Object> parent, child;
    TestScene test([&](Scene& scene) {
        parent = scene.createObject("parent");
        child = scene.createObject("child", parent.get());
        scene.createObject("other", parent.get());
    });
    test.scene().remove(*child);
    test.runFrames(1);
    ASSERT_TRUE(parent);
    EXPECT_FALSE(child);
    // The parent's list has to close the gap: "other" was its second child and is now child 0. The
    // count is asserted first so that child(0) is not read from an empty list.
    ASSERT_EQ(parent->childCount(), 1u);
    EXPECT_EQ(parent->child(0).name(), "other");
    EXPECT_EQ(parent->findChild("child"), nullptr);
}

TEST(Removal, OnRemoveRunsOnceAndOnlyForCreatedComponents) {
    Trace trace;
    Object* twice = nullptr;
    Object* neverCreated = nullptr;
    TestScene test([&](Scene& scene) {
        twice = &addProbe(scene, trace, "twice").object();
        neverCreated = &addProbe(scene, trace, "asleep").object();
        // Switched off during setup, before the first frame, so its component is never brought
        // into play. The expected trace therefore holds no step of "asleep", not even a remove.
        neverCreated->setActive(false);
    });
    test.runFrames(1);
    trace.clear();

    test.scene().remove(*twice);
    // Asking again for an object that is already marked must change nothing: the trace ends up
    // with a single twice.remove.
    test.scene().remove(*twice);
    test.scene().remove(*neverCreated);
    // The raw pointers must not be used after this. The first frame carries out the removals, and
    // the second shows that nothing is left to run, since twice.frame appears only once.
    test.runFrames(2);
    // Asked for between frames, the removal comes at the end of the next frame.
    EXPECT_THAT(trace, ElementsAre("twice.frame", "twice.disable", "twice.remove"));
}

TEST(Removal, RemovingAnotherObjectFromOnRemoveTakesItOutInTheSameFrame) {
    Trace trace;
    Ref<Object> first, second, third;
    TestScene test([&](Scene& scene) {
        Probe& a = addProbe(scene, trace, "first");
        Probe& b = addProbe(scene, trace, "second");
        addProbe(scene, trace, "third");
        first = a.object();
        second = b.object();
        third = scene.find("third");
        // The removals form a chain: the first object's onRemove asks for the second, whose
        // onRemove asks for the third, each while the sweep is already under way.
        a.remove = [&](Probe& self) { self.scene().remove(*second); };
        b.remove = [&](Probe& self) {
            self.scene().remove(*third);
            self.scene().remove(self.object());  // already leaving: no second onRemove
        };
    });
    test.runFrames(1);
    trace.clear();

    test.scene().remove(*first);
    // A single frame has to be enough, so the sweep must also take up the requests made while it
    // runs and go on until there are no more.
    test.runFrames(1);
    EXPECT_FALSE(first);
    EXPECT_FALSE(second);
    EXPECT_FALSE(third);
    // The order is fixed here, because each removal is only asked for by the onRemove before it.
    EXPECT_THAT(stepsNamed(trace, "remove"),
                ElementsAre("first.remove", "second.remove", "third.remove"));
    EXPECT_THAT(test.scene().objects(), IsEmpty());
}

TEST(Removal, ObjectCreatedFromOnRemoveStaysInPlay) {
    Trace trace;
    TestScene test([&](Scene& scene) {
        Probe& dying = addProbe(scene, trace, "dying");
        // The wreck is made in the middle of the sweep but is not marked for removal, so the sweep
        // must pass it by.
        dying.remove = [&trace](Probe& self) { addProbe(self.scene(), trace, "wreck"); };
    });
    test.scene().remove(*test.scene().find("dying"));
    test.runFrames(2);
    ASSERT_NE(test.scene().find("wreck"), nullptr);
    // The dying object leaves at the end of frame 1 and the wreck appears only then, so frame 2
    // gives it its one frame step.
    EXPECT_EQ(countOf(trace, "wreck.frame"), 1);
}

TEST(Removal, ChildMadeByOnRemoveUnderItsLeavingObjectGoesToo) {
    Trace trace;
    TestScene test([&](Scene& scene) {
        addProbe(scene, trace, "dying").remove = [&trace](Probe& self) {
            addProbe(self.scene(), trace, "debris", &self.object());
        };
    });
    test.scene().remove(*test.scene().find("dying"));
    test.runFrames(1);
    EXPECT_THAT(stepsNamed(trace, "remove"), ElementsAre("dying.remove", "debris.remove"));
    EXPECT_THAT(test.scene().objects(), IsEmpty());
    // A further frame would trip over any entry that still led to the two freed objects.
    test.runFrames(1);
}

TEST(Removal, ComponentAddedByOnRemoveLeavesWithItsObject) {
    Trace trace;
    TestScene test([&](Scene& scene) {
        // Only the first probe has this callback. The eight it adds have none, so the adding stops
        // there.
        addProbe(scene, trace, "a").remove = [&trace](Probe& self) {
            for (int i = 0; i < 8; ++i) {  // enough to make the component list grow
                self.object().addComponent<Probe>(&trace);
            }
        };
    });
    test.scene().remove(*test.scene().find("a"));
    test.runFrames(1);
    // One probe from setup and eight added ones make nine. Even a component added during the
    // removal is created first, so create and remove stay paired.
    EXPECT_EQ(countOf(trace, "a.create"), 9);
    EXPECT_EQ(countOf(trace, "a.remove"), 9);
    EXPECT_THAT(test.scene().objects(), IsEmpty());
}

// An object put under a parent that is already leaving goes with it instead of outliving it.
struct LateChildCase {
    const char* name;
    // Called when the parent is already marked for removal. Returns the object that now sits under
    // it, so that the test can hold a handle to it and add a probe.
    std::function<Object&(Scene&, Object& leavingParent)> attach;
};

class LateChildOfALeavingParent : public ::testing::TestWithParam<LateChildCase> {};

TEST_P(LateChildOfALeavingParent, LeavesWithIt) {
    Trace trace;
    Ref<Object> parent;
    Ref<Object> late;
    TestScene test([&](Scene& scene) {
        parent = scene.createObject("parent");
        scene.createObject("bystander");
        Probe& actor = scene.createObject("actor").addComponent<Probe>();
        actor.frame = [&](Probe& self) {
            // The counter is 1 in the first frame step. Later steps must turn back here, because
            // by then the parent handle is empty.
            if (self.frames != 1) {
                return;
            }
            self.scene().remove(*parent);
            // The parent is marked before the child is attached, so the marking of its subtree
            // cannot have reached the child. Attaching has to make it leave as well.
            late = GetParam().attach(self.scene(), *parent);
            late->addComponent<Probe>(&trace);
        };
    });
    test.runFrames(1);
    EXPECT_FALSE(parent);
    EXPECT_FALSE(late);
    EXPECT_EQ(countOf(trace, "late.remove"), 1);
    // The bystander and the actor remain. In the copied case the template is not counted among the
    // scene's objects.
    EXPECT_EQ(test.scene().objects().size(), 2u);
    test.runFrames(2);  // nothing left that points at the parent
}

INSTANTIATE_TEST_SUITE_P(
    Core, LateChildOfALeavingParent,
    ::testing::Values(LateChildCase{"created",
                                    [](Scene& scene, Object& parent) -> Object& {
                                        return scene.createObject("late", &parent);
                                    }},
                      LateChildCase{"reparented",
                                    [](Scene& scene, Object& parent) -> Object& {
                                        // Starts as an object without a parent, so here it is the
                                        // move that has to bring it into the removal.
                                        Object& moved = scene.createObject("late");
                                        moved.setParent(&parent);
                                        return moved;
                                    }},
                      LateChildCase{"copied",
                                    [](Scene& scene, Object& parent) -> Object& {
                                        Object& original = scene.createTemplate("late");
                                        return scene.instantiate(original, &parent);
                                    }}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(Removal, RoutinesAndTimersOfARemovedObjectStop) {
    int ticks = 0;
    int fires = 0;
    Probe* probe = nullptr;
    TestScene test([&](Scene& scene) {
        probe = &scene.createObject("a").addComponent<Probe>();
        probe->firstFrame = [&](Probe& self) {
            // This wait is far too long to end within the test, so its routine can only go through
            // the removal. The counting routine below is its opposite and resumes all the time.
            self.startRoutine(afterFrames(1000, [] {}));
            self.repeat(0.0f, 0.01f, [&fires] { ++fires; });
            self.startRoutine(countFrames(&ticks));
        };
    });
    test.runFrames(3);
    ASSERT_GT(ticks, 0);
    ASSERT_GT(fires, 0);
    // The two routines are counted; the repeating timer is not one of them.
    EXPECT_EQ(test.scene().scheduler().routineCount(), 2u);

    test.scene().remove(probe->object());
    test.runFrames(1);
    // Read after the removal frame, not before it: the object still takes part in that frame until
    // its end, so both counters may rise once more.
    const int ticksAtRemoval = ticks;
    const int firesAtRemoval = fires;
    test.runFrames(5);
    EXPECT_EQ(ticks, ticksAtRemoval);
    EXPECT_EQ(fires, firesAtRemoval);
    EXPECT_EQ(test.scene().scheduler().routineCount(), 0u);
}

TEST(Removal, RemoveAfterWaitsItsGameTimeWhateverBecomesOfWhoAsked) {
    TestScene test;
    Scene& scene = test.scene();
    const Ref<Object> effect = scene.createObject("effect");
    const Ref<Object> asker = scene.createObject("asker");
    const Ref<Object> early = scene.createObject("removedEarly");
    scene.removeAfter(*effect, 1.0f);
    scene.removeAfter(*early, 0.5f);
    scene.remove(*asker);
    scene.remove(*early);  // already gone when its time comes: nothing happens then
    // 59 frames of 1/60 s make about 0.983 s, just short of the effect's second. The 0.5 s asked
    // for the early one ran out around frame 30, long after it had gone at the end of frame 1.
    test.runFrames(59);
    EXPECT_TRUE(effect);
    EXPECT_FALSE(asker);
    EXPECT_FALSE(early);

    test.engine.setTimeScale(0.0f);  // paused: game time stands still
    // Two seconds of real time pass, but game time stays at 59/60 s. A delay counted in real time
    // or in frames would end here.
    test.runFrames(120);
    EXPECT_TRUE(effect);
    test.engine.setTimeScale(1.0f);
    test.runFrames(1);  // one second of game time since it was asked for
    EXPECT_FALSE(effect);
}

}  // namespace
}  // namespace engine::testing
