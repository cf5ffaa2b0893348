// Clips made in the background: the game's thread gets every clip it asks for, whatever the
// worker is doing, and never waits for clips it does not need.

#include "engine/audio/ClipMaker.h"

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <future>
#include <stdexcept>
#include <string>
#include <thread>

#include "TestClips.h"
#include "engine/audio/ClipSlot.h"

namespace engine {
namespace {

using namespace std::chrono_literals;

ClipMaker::Made madeClip(float value) {
    return {testing::constantClip(value, 10), ""};
}

TEST(ClipMakerTest, TheWorkerMakesWhatIsAskedForAndTheGameTakesIt) {
    ClipMaker maker;
    maker.request("a", [] { return madeClip(0.1f); });
    maker.request("b", [] { return madeClip(0.2f); });
    while (maker.madeCount() < 2) {
        std::this_thread::sleep_for(1ms);
    }
    EXPECT_TRUE(maker.has("a"));
    const ClipMaker::Made a = maker.take("a");
    ASSERT_NE(a.clip, nullptr);
    EXPECT_EQ(a.clip->samples.front(), 0.1f);
    EXPECT_FALSE(maker.has("a")) << "taken clips are the taker's";
    EXPECT_EQ(maker.take("a").clip, nullptr);
    EXPECT_EQ(maker.take("never asked for").clip, nullptr);
    EXPECT_EQ(maker.take("b").clip->samples.front(), 0.2f);
}

// The worker is held on a slow first clip; a clip queued behind it is made by the taker at once.
TEST(ClipMakerTest, AClipNotReachedYetIsMadeByTheTakerWithoutWaiting) {
    std::promise<void> release;
    std::shared_future<void> released = release.get_future().share();
    std::atomic<bool> slowStarted{false};
    ClipMaker maker;
    maker.request("slow", [&] {
        slowStarted = true;
        released.wait();
        return madeClip(0.1f);
    });
    maker.request("needed", [] { return madeClip(0.3f); });
    while (!slowStarted) {
        std::this_thread::sleep_for(1ms);
    }
    EXPECT_EQ(maker.take("needed").clip->samples.front(), 0.3f);
    release.set_value();
    EXPECT_EQ(maker.take("slow").clip->samples.front(), 0.1f) << "waits for the one being made";
}

TEST(ClipMakerTest, AFailingMakeBecomesAWarning) {
    ClipMaker maker;
    maker.request("broken", []() -> ClipMaker::Made { throw std::runtime_error("no recipe"); });
    const ClipMaker::Made made = maker.take("broken");
    EXPECT_EQ(made.clip, nullptr);
    EXPECT_EQ(made.warning, "no recipe");
}

TEST(ClipMakerTest, ANameAskedForTwiceIsMadeOnce) {
    std::atomic<int> makes{0};
    ClipMaker maker;
    for (int i = 0; i < 3; ++i) {
        maker.request("once", [&] {
            ++makes;
            return madeClip(0.1f);
        });
    }
    maker.take("once");
    EXPECT_EQ(makes, 1);
}

// Ending while the worker still has a long queue finishes only the clip in hand.
TEST(ClipMakerTest, StoppingLeavesTheRestOfTheQueueUnmade) {
    std::atomic<int> makes{0};
    {
        ClipMaker maker;
        for (int i = 0; i < 200; ++i) {
            maker.request("clip" + std::to_string(i), [&] {
                ++makes;
                std::this_thread::sleep_for(1ms);
                return madeClip(0.1f);
            });
        }
    }
    EXPECT_LT(makes, 200);
}

TEST(ClipSlotTest, ReadyEmptyOrFetchedOnceOnFirstNeed) {
    EXPECT_FALSE(ClipSlot());
    EXPECT_EQ(ClipSlot().get(), nullptr);
    const auto clip = testing::constantClip(0.5f, 4);
    const ClipSlot ready = clip;
    EXPECT_TRUE(ready.isReady());
    EXPECT_EQ(ready.get(), clip);

    int fetches = 0;
    const ClipSlot later = ClipSlot::later([&] {
        ++fetches;
        return clip;
    });
    const ClipSlot copy = later;  // as a template copy's source holds it
    EXPECT_TRUE(later);
    EXPECT_FALSE(copy.isReady());
    EXPECT_EQ(fetches, 0);
    EXPECT_EQ(copy.get(), clip);
    EXPECT_EQ(later.get(), clip);
    EXPECT_TRUE(later.isReady());
    EXPECT_EQ(fetches, 1);
}

}  // namespace
}  // namespace engine
