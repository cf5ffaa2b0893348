// Checked references, and what happens when a step uses a dead one anyway.

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "Probe.h"
#include "TestScene.h"
#include "engine/core/Errors.h"
#include "engine/core/Handle.h"
#include "engine/core/Routine.h"

namespace engine::testing {
namespace {

using ::testing::ElementsAre;
using ::testing::HasSubstr;
using ::testing::IsEmpty;

TEST(Ref, ReadsNoneAfterRemovalEvenWhenItsSlotIsReused) {
    Ref<Object> old;
    Ref<Probe> oldProbe;
    TestScene test([&](Scene& scene) {
        old = scene.createObject("old");
        oldProbe = old->addComponent<Probe>();
    });
    // The ids are copied while both targets are alive, to recognise their slots later.
    const HandleId oldIds[] = {old.id(), oldProbe.id()};
    test.scene().remove(*old);
    test.runFrames(1);

    // Fill the freed slots with new objects until one of the old slots is taken again.
    std::vector<Ref<Object>> fresh;
    bool reused = false;
    for (int i = 0; i < 256 && !reused; ++i) {
        Object& object = test.scene().createObject("new");
        // Keeps a reference to each new object. The loop stops at the first reuse, so the last one
        // is the object that took an old slot.
        fresh.push_back(object);
        for (const HandleId& id : oldIds) {
            // Only the slot index is compared. A match with the old object's slot or the old
            // probe's slot will do.
            reused = reused || object.handleId().index == id.index;
        }
    }
    // Without a reused slot, the checks below would pass even for references that look at nothing
    // but the index.
    ASSERT_TRUE(reused) << "no slot was reused; the test would prove nothing";

    EXPECT_FALSE(old);
    EXPECT_EQ(old.get(), nullptr);
    EXPECT_EQ(oldProbe.get(), nullptr);
    EXPECT_TRUE(old == nullptr);
    EXPECT_TRUE(fresh.back());
    // The new object sits in one of the old slots, yet the old reference must not take it for its
    // own target.
    EXPECT_FALSE(old == fresh.back());
}

TEST(Ref, ConvertsToABaseAndComparesByTarget) {
    TestScene test;
    Object& object = test.scene().createObject("a");
    Probe& probe = object.addComponent<Probe>();
    Ref<Probe> asProbe = probe;
    Ref<Component> asComponent = asProbe;
    EXPECT_EQ(asComponent.get(), &probe);
    // One reference is made from a pointer and the other from the object itself; both have the
    // same target and so are equal.
    EXPECT_TRUE(Ref<Object>(&object) == Ref<Object>(object));
    EXPECT_FALSE(Ref<Object>(nullptr));
    EXPECT_FALSE(Ref<Object>());
    Ref<Object> reset = object;
    reset.reset();
    EXPECT_FALSE(reset);
}

TEST(Ref, UsingAnEmptyOrRemovedRefThrowsNullReference) {
    Ref<Object> removed;
    TestScene test([&](Scene& scene) { removed = scene.createObject("gone"); });
    test.scene().remove(*removed);
    test.runFrames(1);

    const Ref<Object> empty;
    // Covers both ways to have no target: a reference that was never set, and one whose object has
    // been removed.
    for (const Ref<Object>* ref : std::initializer_list<const Ref<Object>*>{&empty, &removed}) {
        EXPECT_THROW((*ref)->name(), NullReference);
        EXPECT_THROW((void)**ref, NullReference);
        // Asking for the pointer is the quiet way to test a reference: it gives null where the two
        // operators above throw.
        EXPECT_EQ(ref->get(), nullptr);
    }
    try {
        removed->setActive(true);
        FAIL() << "no exception";
    } catch (const NullReference& error) {
        EXPECT_THAT(error.what(), HasSubstr("reference"));
    }
}

TEST(Ref, TheEngineLeavesNoLiveHandlesBehind) {
    // Compares with the count at the start and not with zero, so handles held elsewhere in the
    // process don't matter.
    const size_t before = HandleTable::liveCount();
    {
        TestScene test([](Scene& scene) {
            Object& parent = scene.createObject("parent");
            scene.createObject("child", &parent).addComponent<Probe>();
            Object& original = scene.createTemplate("template");
            original.addComponent<Probe>();
            scene.instantiate(original);
        });
        test.runFrames(2);
        // Removes an object that has a child with a component, so the handles of a whole subtree
        // have to be given back too.
        test.scene().remove(*test.scene().find("parent"));
        test.runFrames(1);
        // Shows that the count does move while a scene is alive; otherwise the equality at the end
        // would prove little.
        EXPECT_GT(HandleTable::liveCount(), before);
    }
    // The inner block has ended, so the test scene and its engine are destroyed by now.
    EXPECT_EQ(HandleTable::liveCount(), before);
}

// An exception escaping any step is logged with the component and step, and ends that step
// only: the other components, and the component's own later steps, go on.
Routine throwAfterAFrame() {
    // Waiting first makes the exception come out of a later resume and not out of the routine's
    // start.
    co_await NextFrame();
    Ref<Object>()->name();
}

Routine throwAtOnce() {
    Ref<Object>()->name();
    // Not reached, but a function is a coroutine only if its body contains such a keyword, so this
    // line has to stay.
    co_await NextFrame();
}

Routine waitOnABrokenCondition() {
    // Here the condition throws, not the routine's own code, and the log names that separately as
    // "routine condition".
    co_await WaitUntil([] { return Ref<Object>()->name().empty(); });
}

void useDeadRef(Probe&) {
    Ref<Object>()->name();
}

// The first name labels the test case, and the second is the step expected in the log. They differ
// for a routine that throws before its first wait, which is still logged as "routine".
struct ThrowCase {
    const char* where;
    const char* loggedStep;
    std::function<void(Probe&)> install;
};

class ExceptionInAStep : public ::testing::TestWithParam<ThrowCase> {};

TEST_P(ExceptionInAStep, IsLoggedAndTheFrameGoesOn) {
    Probe* broken = nullptr;
    Probe* healthy = nullptr;
    TestScene test([&](Scene& scene) {
        broken = &scene.createObject("broken").addComponent<Probe>();
        // The hooks are set after addComponent has returned, so the onCreate and onEnable cases
        // rely on those steps running later than that.
        GetParam().install(*broken);
        healthy = &scene.createObject("healthy").addComponent<Probe>();
    });
    test.runFrames(3);
    // Gives the onRemove case its step. The pointer isn't used after this, since the component
    // goes away with its object.
    test.scene().remove(broken->object());
    test.runFrames(1);

    // Three frames before the removal and one after: the healthy component missed none of them.
    EXPECT_EQ(healthy->frames, 4);
    const std::vector<std::string> log = TestScene::takeLog();
    // Each case is set up to throw once, so a second entry would mean that a failed step ran again
    // or was logged twice.
    ASSERT_EQ(log.size(), 1u) << ::testing::PrintToString(log);
    // The colon matters: without it, "routine" would also match an entry for "routine condition".
    EXPECT_THAT(log[0], HasSubstr(std::string("error in Probe.") + GetParam().loggedStep + ":"));
    EXPECT_THAT(log[0], HasSubstr("reference"));
}

INSTANTIATE_TEST_SUITE_P(
    Core, ExceptionInAStep,
    ::testing::Values(
        ThrowCase{"onCreate", "onCreate", [](Probe& p) { p.create = useDeadRef; }},
        ThrowCase{"onEnable", "onEnable", [](Probe& p) { p.enable = useDeadRef; }},
        ThrowCase{"onFirstFrame", "onFirstFrame", [](Probe& p) { p.firstFrame = useDeadRef; }},
        ThrowCase{"onFrame", "onFrame",
                  [](Probe& p) {
                      p.frame = [](Probe& self) {
                          // The probe counts the frame before it runs the hook, so this throws in
                          // the second frame only and keeps the log at one entry.
                          if (self.frames == 2) {
                              useDeadRef(self);
                          }
                      };
                  }},
        ThrowCase{"onPhysicsStep", "onPhysicsStep",
                  [](Probe& p) {
                      p.physics = [](Probe& self) {
                          // Physics steps are counted before the hook as well, so 1 means the
                          // first step. Without the test, each further step would add a log entry.
                          if (self.physicsSteps == 1) {
                              useDeadRef(self);
                          }
                      };
                  }},
        ThrowCase{"onRemove", "onRemove", [](Probe& p) { p.remove = useDeadRef; }},
        ThrowCase{"routine", "routine",
                  [](Probe& p) {
                      p.firstFrame = [](Probe& self) { self.startRoutine(throwAfterAFrame()); };
                  }},
        ThrowCase{
            "routineBeforeItsFirstWait", "routine",
            [](Probe& p) { p.firstFrame = [](Probe& self) { self.startRoutine(throwAtOnce()); }; }},
        ThrowCase{"routineCondition", "routine condition",
                  [](Probe& p) {
                      p.firstFrame = [](Probe& self) {
                          self.startRoutine(waitOnABrokenCondition());
                      };
                  }},
        ThrowCase{"timer", "timer",
                  [](Probe& p) {
                      p.create = [](Probe& self) {
                          // The callback throws on each call, so the single expected entry also
                          // means that it runs just once in the four frames.
                          self.repeat(0.02f, 100.0f, [] { Ref<Object>()->name(); });
                      };
                  }}),
    [](const auto& info) { return std::string(info.param.where); });

TEST(ExceptionInAStep, LaterStepsOfTheSameComponentStillRun) {
    Probe* probe = nullptr;
    TestScene test([&](Scene& scene) {
        probe = &scene.createObject("a").addComponent<Probe>();
        probe->firstFrame = useDeadRef;
        probe->frame = useDeadRef;
    });
    test.runFrames(3);
    // The count goes up before the hook throws, so all three frames show even though each one
    // failed.
    EXPECT_EQ(probe->frames, 3);
    // One entry from the first-frame step and three from the frame steps.
    EXPECT_EQ(TestScene::takeLog().size(), 4u);
}

TEST(ExceptionInAStep, ThatIsNoStdExceptionIsLoggedToo) {
    Probe* healthy = nullptr;
    TestScene test([&](Scene& scene) {
        // An int isn't derived from std::exception, so a handler for that type alone would let it
        // escape.
        scene.createObject("odd").addComponent<Probe>().frame = [](Probe&) { throw 42; };
        healthy = &scene.createObject("healthy").addComponent<Probe>();
    });
    test.runFrames(1);
    EXPECT_EQ(healthy->frames, 1);
    EXPECT_THAT(TestScene::takeLog(), ElementsAre(HasSubstr("error in Probe.onFrame")));
}

TEST(ExceptionInAStep, NothingIsLoggedWhenNothingThrows) {
    // The counterpart to the cases above: with no hooks set, a plain probe must leave the log
    // empty.
    TestScene test([](Scene& scene) { scene.createObject("a").addComponent<Probe>(); });
    test.runFrames(3);
    EXPECT_THAT(TestScene::takeLog(), IsEmpty());
}

}  // namespace
}  // namespace engine::testing
