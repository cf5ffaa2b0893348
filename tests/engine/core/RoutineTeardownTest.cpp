// Routines destroyed while they wait: by a scene change, by removing their object (or its
// parent), by stopping them and by shutting the engine down. Each must release what it holds
// exactly once and never touch freed memory; the sanitizer build checks the second half.

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>

#include "Probe.h"
#include "TestScene.h"
#include "engine/core/Routine.h"

namespace engine::testing {
namespace {

// What the routine keeps in its frame: a shared token (as a parameter and as a local copy) and
// a local that counts its own destruction.
struct Keepsake {
    explicit Keepsake(int* destroyed) : destroyed(destroyed) {}
    Keepsake(const Keepsake&) = delete;
    Keepsake& operator=(const Keepsake&) = delete;
    ~Keepsake() { ++*destroyed; }
    int* destroyed;
};

struct WaitKind {
    const char* name;
    std::function<Routine(std::shared_ptr<int>, int*, bool*)> start;
};

Routine waitGameSeconds(std::shared_ptr<int> token, int* destroyed, bool* resumed) {
    const std::shared_ptr<int> copy = token;
    const Keepsake keepsake(destroyed);
    co_await WaitSeconds(100.0f);
    *resumed = true;
}

Routine waitRealSeconds(std::shared_ptr<int> token, int* destroyed, bool* resumed) {
    const std::shared_ptr<int> copy = token;
    const Keepsake keepsake(destroyed);
    co_await WaitRealSeconds(100.0f);
    *resumed = true;
}

Routine waitFrames(std::shared_ptr<int> token, int* destroyed, bool* resumed) {
    const std::shared_ptr<int> copy = token;
    const Keepsake keepsake(destroyed);
    for (;;) {
        co_await NextFrame();
    }
    *resumed = true;
}

// The condition reaches owned state through a pointer to the routine's own local.
Routine waitUntilLocal(std::shared_ptr<int> token, int* destroyed, bool* resumed) {
    const std::shared_ptr<int> copy = token;
    const Keepsake keepsake(destroyed);
    const int* value = copy.get();
    co_await WaitUntil([value] { return *value == 42; });
    *resumed = true;
}

// The condition holds a handle to an object that may go away first.
Routine waitUntilHandle(std::shared_ptr<int> token, int* destroyed, bool* resumed) {
    const std::shared_ptr<int> copy = token;
    const Keepsake keepsake(destroyed);
    const Ref<Object> watched = Engine::current().scene().find("watched");
    co_await WaitUntil([watched] { return watched && !watched->activeSelf(); });
    *resumed = true;
}

// Waits for a scene load that is asked for but not finished when the routine goes.
Routine waitSceneLoad(std::shared_ptr<int> token, int* destroyed, bool* resumed) {
    const std::shared_ptr<int> copy = token;
    const Keepsake keepsake(destroyed);
    co_await WaitSeconds(0.0f);
    const SceneLoad load = Engine::current().loadSceneInBackground(1);
    co_await WaitUntil([load] { return load.isDone(); });
    *resumed = true;
}

const WaitKind kWaitKinds[] = {
    {"GameSeconds", waitGameSeconds}, {"RealSeconds", waitRealSeconds},
    {"NextFrame", waitFrames},        {"UntilLocal", waitUntilLocal},
    {"UntilHandle", waitUntilHandle}, {"UntilSceneLoad", waitSceneLoad},
};

struct Teardown {
    const char* name;
    std::function<void(TestScene&)> run;
};

void removeOwner(TestScene& test) {
    test.scene().remove(*test.scene().find("owner"));
    test.runFrames(1);
}
void removeOwnersParent(TestScene& test) {
    test.scene().remove(*test.scene().find("holder"));
    test.runFrames(1);
}
void changeScene(TestScene& test) {
    test.engine.loadSceneNow(2);
    test.runFrames(1);
}
void deactivateOwner(TestScene& test) {
    test.scene().find("owner")->setActive(false);
    test.runFrames(1);
}
void stopIt(TestScene& test) {
    Probe* owner = test.scene().find("owner")->getComponent<Probe>();
    owner->stopAllRoutines();
    test.runFrames(1);
}

const Teardown kTeardowns[] = {
    {"RemoveOwner", removeOwner},
    {"RemoveOwnersParent", removeOwnersParent},
    {"DeactivateOwner", deactivateOwner},
    {"ChangeScene", changeScene},
    {"Stop", stopIt},
};

class RoutineTeardown : public ::testing::TestWithParam<std::tuple<WaitKind, Teardown>> {};

TEST_P(RoutineTeardown, ReleasesItsFrameOnceAndNeverResumes) {
    const auto& [wait, teardown] = GetParam();
    TestScene test([](Scene& scene) {
        Object& holder = scene.createObject("holder");
        scene.createObject("owner", &holder).addComponent<Probe>();
        scene.createObject("watched");
    });
    test.engine.registerScene(1, "loading", [](Scene& scene) { scene.createObject("loaded"); });
    test.engine.registerScene(2, "other", [](Scene& scene) { scene.createObject("other"); });

    auto token = std::make_shared<int>(0);
    int destroyed = 0;
    bool resumed = false;
    Probe* owner = test.scene().find("owner")->getComponent<Probe>();
    owner->startRoutine(wait.start(token, &destroyed, &resumed));
    test.runFrames(1);  // every kind is now suspended in its last wait
    ASSERT_EQ(destroyed, 0);
    ASSERT_GT(token.use_count(), 1);

    teardown.run(test);
    test.runFrames(1);  // a stopped routine's frame is let go by the next sweep
    EXPECT_EQ(token.use_count(), 1);
    EXPECT_EQ(destroyed, 1);

    test.runFrames(5);  // a background load still pending is not kept alive by the routine
    EXPECT_FALSE(resumed);
    EXPECT_EQ(destroyed, 1);
}

INSTANTIATE_TEST_SUITE_P(Core, RoutineTeardown,
                         ::testing::Combine(::testing::ValuesIn(kWaitKinds),
                                            ::testing::ValuesIn(kTeardowns)),
                         [](const auto& info) {
                             return std::string(std::get<0>(info.param).name) + "_" +
                                    std::get<1>(info.param).name;
                         });

TEST(RoutineTeardown, AtEngineShutdownReleasesEveryWaitingRoutine) {
    auto token = std::make_shared<int>(0);
    int destroyed = 0;
    bool resumed = false;
    {
        TestScene test([](Scene& scene) {
            scene.createObject("owner").addComponent<Probe>();
            scene.createObject("watched");
        });
        test.engine.registerScene(1, "loading", [](Scene&) {});
        Probe* owner = test.scene().find("owner")->getComponent<Probe>();
        for (const WaitKind& wait : kWaitKinds) {
            owner->startRoutine(wait.start(token, &destroyed, &resumed));
        }
        test.runFrames(1);
    }
    EXPECT_EQ(token.use_count(), 1);
    EXPECT_EQ(destroyed, static_cast<int>(std::size(kWaitKinds)));
    EXPECT_FALSE(resumed);
}

TEST(RoutineTeardown, AWaitForABackgroundLoadEndsWithTheLoadInTheNewSceneNot) {
    // The routine that asked for the load goes with the old scene; the load itself completes.
    TestScene test([](Scene& scene) { scene.createObject("owner").addComponent<Probe>(); });
    test.engine.registerScene(1, "loading", [](Scene& scene) { scene.createObject("loaded"); });
    auto token = std::make_shared<int>(0);
    int destroyed = 0;
    bool resumed = false;
    test.scene().find("owner")->getComponent<Probe>()->startRoutine(
        waitSceneLoad(token, &destroyed, &resumed));
    EXPECT_NE(test.runUntil([&] { return test.scene().find("loaded") != nullptr; }, 10), -1);
    EXPECT_FALSE(resumed);
    EXPECT_EQ(destroyed, 1);
    EXPECT_EQ(token.use_count(), 1);
}

// A condition that owns what it captures cannot be written: the build refuses it.
template <class Predicate>
concept Awaitable = requires(Predicate predicate) {
    WaitUntil(predicate);
};

TEST(WaitUntil, TakesOnlyConditionsThatOwnNothing) {
    auto shared = std::make_shared<int>(1);
    const std::string text = "x";
    int value = 1;
    const Ref<Object> handle;
    auto owningShared = [shared] { return *shared > 0; };
    auto owningString = [text] { return text.empty(); };
    auto owningFunction = [f = std::function<bool()>([] { return true; })] { return f(); };
    auto byPointer = [p = &value] { return *p > 0; };
    auto byHandle = [handle] { return !handle; };
    auto byValue = [value] { return value > 0; };
    static_assert(!Awaitable<decltype(owningShared)>);
    static_assert(!Awaitable<decltype(owningString)>);
    static_assert(!Awaitable<decltype(owningFunction)>);
    static_assert(Awaitable<decltype(byPointer)>);
    static_assert(Awaitable<decltype(byHandle)>);
    static_assert(Awaitable<decltype(byValue)>);
    EXPECT_TRUE(byPointer() && byHandle() && byValue() && owningShared() && !owningString() &&
                owningFunction());
}

}  // namespace
}  // namespace engine::testing
