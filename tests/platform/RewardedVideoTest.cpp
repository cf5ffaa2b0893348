// The rewarded-video stand-in: answers come a frame later, in the SDK's order.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/RewardedVideo.h"

namespace platform {
namespace {

// Writes down what it is told; on a failed load it asks again at once, as the offer does.
class Recorder final : public RewardedVideoListener {
public:
    explicit Recorder(RewardedVideo& video) : video_(video) {}

    void onLoaded() override { heard.push_back("loaded"); }
    void onFailedToLoad(const std::string& message) override {
        heard.push_back("failed: " + message);
        // Asks again from inside the callback, so load() is called while deliverEvents() is still
        // handing out events.
        video_.load("unit");
    }
    void onOpened() override { heard.push_back("opened"); }
    void onStarted() override { heard.push_back("started"); }
    void onRewarded(const std::string& type, double amount) override {
        // The cast drops the decimals that std::to_string would print for a double, giving
        // "rewarded diamond 3".
        heard.push_back("rewarded " + type + " " + std::to_string(static_cast<int>(amount)));
    }
    void onClosed() override { heard.push_back("closed"); }

    std::vector<std::string> heard;

private:
    // Held by reference, so the video must outlive the recorder; the tests declare it first for
    // that reason.
    RewardedVideo& video_;
};

TEST(LocalRewardedVideoTest, LoadAndShowAnswerOnTheNextDeliveryInTheSdksOrder) {
    LocalRewardedVideo video;
    video.rewardAmount = 3.0;
    Recorder recorder(video);
    video.initialize("app");
    video.subscribe(recorder);
    video.load("unit");
    EXPECT_TRUE(recorder.heard.empty()) << "never inside the call that asked";
    // The loaded state changes together with the delivered event, not when load() is called, so a
    // caller can't show the ad before being told of it.
    EXPECT_FALSE(video.isLoaded());
    video.deliverEvents();
    EXPECT_EQ(recorder.heard, std::vector<std::string>{"loaded"});
    EXPECT_TRUE(video.isLoaded());

    recorder.heard.clear();
    video.show();
    EXPECT_FALSE(video.isLoaded()) << "a shown ad is used up";
    // If this call queued anything, the list below would hold more than one run of the four
    // events, since a single delivery hands out the whole sequence.
    video.show();  // nothing loaded: nothing happens
    video.deliverEvents();
    EXPECT_EQ(recorder.heard,
              (std::vector<std::string>{"opened", "started", "rewarded diamond 3", "closed"}));
}

TEST(LocalRewardedVideoTest, AFailedLoadAskedAgainAtOnceWaitsForTheNextFrame) {
    LocalRewardedVideo video;
    video.loadsSucceed = false;
    Recorder recorder(video);
    video.subscribe(recorder);
    video.load("unit");
    // Each delivery must hand out only what was queued before it began. Frame 1 reports the first
    // failure, and the load made in that callback waits for frame 2, so the count equals the frame
    // number. Draining until empty would never end here, because every failure queues another
    // load.
    for (int frame = 1; frame <= 3; ++frame) {
        video.deliverEvents();
        EXPECT_EQ(recorder.heard.size(), static_cast<size_t>(frame)) << "one failure a frame";
    }
    EXPECT_EQ(recorder.heard.front(), "failed: no ad for unit");
    video.unsubscribe(recorder);
    // The third failure has asked for yet another load, so a request is still waiting when the
    // recorder leaves, and its answer must not reach it.
    video.deliverEvents();
    EXPECT_EQ(recorder.heard.size(), 3u) << "an unsubscribed listener hears nothing";
}

}  // namespace
}  // namespace platform
