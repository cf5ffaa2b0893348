/*
 * Runs a rewarded-video offer on a shared video service. The first frame configures the service,
 * subscribes to its events and requests an ad; later frames drive it with real time. A failed load
 * or a closed ad requests the next one, and the reward event adds diamonds and hides the offer
 * window. The service pointer starts out null, so the methods that use it check it first.
 */
#include "game/ads/Admob_Controller.h"

#include <climits>
#include <cmath>
#include <string>

#include "engine/core/Engine.h"
#include "engine/core/Journal.h"
#include "game/state/PlayerStats.h"
#include "game/state/Settings.h"
#include "platform/LocalRewardedVideo.h"

namespace game {

namespace {

using platform::RewardedVideoEvent;

// A stored tuning value from `least` to `most`, or `fallback` (see storedFloat).
double storedSetting(const char* key, double fallback, double least, double most) {
    // The arguments are narrowed to float, so a fraction such as 0.1 loses its double precision on
    // the way.
    return storedFloat(key, static_cast<float>(fallback), static_cast<float>(least),
                       static_cast<float>(most));
}

}  // namespace

void Admob_Controller::describe(engine::FieldVisitor& v) {
    v.value("adWindow", adWindow);
    // The actions capture `this`, so they must not be run after the component is gone.
    v.action("openWindow", [this] { openWindow(); });
    v.action("closeWindow", [this] { closeWindow(); });
    v.action("ShowRewardBasedAd", [this] { ShowRewardBasedAd(); });
}

void Admob_Controller::configureLocalService() {
    // Gives null for a different service as well as for a null pointer, so only the local one is
    // tuned.
    auto* local = dynamic_cast<platform::LocalRewardedVideo*>(rewardBasedVideo);
    if (local == nullptr) {
        return;
    }
    platform::LocalRewardedVideo::Settings tuning;
    // The defaults of the fresh Settings double as fallbacks, so a key that is not stored leaves
    // its value alone.
    tuning.rewardAmount = storedSetting("AdRewardAmount", tuning.rewardAmount, 0.0, 1000.0);
    tuning.clipSeconds = storedSetting("AdClipSeconds", tuning.clipSeconds, 1.0, 60.0);
    tuning.loadFailureRate = storedSetting("AdLoadFailureRate", tuning.loadFailureRate, 0.0, 1.0);
    local->configure(tuning);
}

void Admob_Controller::onFirstFrame() {
    rewardBasedVideo = &platform::RewardedVideo::instance();
    // Comes before initialize and the first request, so the stored tuning is in place when the
    // first ad loads.
    configureLocalService();
    rewardBasedVideo->initialize(kApplicationId);
    // The callbacks hold a Ref and test it, so an event that arrives after this component is gone
    // does nothing.
    const engine::Ref<Admob_Controller> self = this;
    platform::RewardedVideo& ads = *rewardBasedVideo;
    // The list must match the array's size of seven. A shorter list would compile and leave zeros,
    // which unsubscribeAll would pass on as tokens.
    subscriptions_ = {
        ads.subscribe(RewardedVideoEvent::Loaded,
                      [self](const platform::AdReward&) {
                          if (self)
                              self->HandleRewardBasedVideoLoaded();
                      }),
        ads.subscribe(RewardedVideoEvent::FailedToLoad,
                      [self](const platform::AdReward&) {
                          if (self)
                              self->HandleRewardBasedVideoFailedToLoad();
                      }),
        ads.subscribe(RewardedVideoEvent::Opening,
                      [self](const platform::AdReward&) {
                          if (self)
                              self->HandleRewardBasedVideoOpened();
                      }),
        ads.subscribe(RewardedVideoEvent::Started,
                      [self](const platform::AdReward&) {
                          if (self)
                              self->HandleRewardBasedVideoStarted();
                      }),
        ads.subscribe(RewardedVideoEvent::Rewarded,
                      [self](const platform::AdReward& reward) {
                          if (self)
                              self->HandleRewardBasedVideoRewarded(reward);
                      }),
        ads.subscribe(RewardedVideoEvent::Closed,
                      [self](const platform::AdReward&) {
                          if (self)
                              self->HandleRewardBasedVideoClosed();
                      }),
        ads.subscribe(RewardedVideoEvent::LeftApplication,
                      [self](const platform::AdReward&) {
                          if (self)
                              self->HandleRewardBasedVideoLeftApplication();
                      }),
    };
    subscribed_ = true;
    // Requested after subscribing, so a load that reports its result at once still reaches the
    // handlers.
    RequestRewardBasedVideo();
}

void Admob_Controller::onFrame(float) {
    if (rewardBasedVideo != nullptr) {
        // Real time keeps the service moving while the time scale is 0, as SponsoredClip sets it
        // during a clip.
        rewardBasedVideo->update(engine::Engine::current().time().realDeltaTime);
    }
}

void Admob_Controller::onRemove() {
    unsubscribeAll();
}

void Admob_Controller::unsubscribeAll() {
    // The flag stops a second call from giving back the same tokens, and a component removed
    // before its first frame has none to give back.
    if (!subscribed_ || rewardBasedVideo == nullptr) {
        return;
    }
    for (const int token : subscriptions_) {
        rewardBasedVideo->unsubscribe(token);
    }
    subscribed_ = false;
}

void Admob_Controller::RequestRewardBasedVideo() {
    if (rewardBasedVideo != nullptr) {
        rewardBasedVideo->loadAd(kAdUnitId);
    }
}

void Admob_Controller::openWindow() {
    if (adWindow) {
        adWindow->setActive(true);
    }
}

void Admob_Controller::closeWindow() {
    if (adWindow) {
        adWindow->setActive(false);
    }
}

void Admob_Controller::ShowRewardBasedAd() {
    if (rewardBasedVideo != nullptr && rewardBasedVideo->isLoaded()) {
        rewardBasedVideo->show();
    } else {
        engine::log("ad's not loaded yet");
    }
}

int Admob_Controller::rewardDiamonds(double amount) {
    // The finiteness test is needed for NaN, which would slip past the second one because NaN <=
    // 0.0 is false.
    if (!std::isfinite(amount) || amount <= 0.0) {
        return 0;
    }
    // nearbyint rounds in the current mode, which is to nearest with halves to even.
    const double rounded = std::nearbyint(amount);
    // Compared before the cast, because converting a double outside the range of int is undefined.
    // An amount of 3e9 pays 2147483647.
    return rounded >= static_cast<double>(INT_MAX) ? INT_MAX : static_cast<int>(rounded);
}

void Admob_Controller::HandleRewardBasedVideoLoaded() {
    engine::log("HandleRewardBasedVideoLoaded event received");
}

void Admob_Controller::HandleRewardBasedVideoFailedToLoad() {
    RequestRewardBasedVideo();
}

void Admob_Controller::HandleRewardBasedVideoOpened() {
    engine::log("HandleRewardBasedVideoOpened event received");
}

void Admob_Controller::HandleRewardBasedVideoStarted() {
    engine::log("HandleRewardBasedVideoStarted event received");
}

void Admob_Controller::HandleRewardBasedVideoRewarded(const platform::AdReward& reward) {
    // Added as long long because the sum can exceed an int: a balance of 2147483647 plus 2 stays
    // at 2147483647 instead of overflowing.
    const long long total =
        static_cast<long long>(PlayerStats::Diamond) + rewardDiamonds(reward.amount);
    PlayerStats::Diamond = total > INT_MAX ? INT_MAX : static_cast<int>(total);
    closeWindow();
}

void Admob_Controller::HandleRewardBasedVideoClosed() {
    // Runs whether or not the clip paid out, so another ad is on its way for the next offer.
    RequestRewardBasedVideo();
    closeWindow();
}

void Admob_Controller::HandleRewardBasedVideoLeftApplication() {
    engine::log("HandleRewardBasedVideoLeftApplication event received");
}

}  // namespace game
