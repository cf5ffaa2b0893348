#pragma once

#include <array>

#include "engine/core/Component.h"
#include "platform/RewardedVideo.h"

namespace game {

/// The rewarded-video offer of the battle: keeps one ad loaded, opens the offer window when the
/// wave spawner asks, shows the ad when the player accepts and adds the reward to the diamonds
/// when the ad has been watched to its end.
///
/// The local advertising stand-in reads its tuning from the settings store at battle start:
/// "AdRewardAmount" (float, diamonds per video, default 2), "AdClipSeconds" (float, the clip's
/// length, default 5) and "AdLoadFailureRate" (float from 0 to 1, default 0).
class Admob_Controller final : public engine::ComponentOf<Admob_Controller> {
public:
    static constexpr const char* kClassName = "Admob_Controller";
    static constexpr const char* kApplicationId = "td-local-application";
    static constexpr const char* kAdUnitId = "td-local-rewarded-video";

    platform::RewardedVideo* rewardBasedVideo = nullptr;
    engine::Ref<engine::Object> adWindow;  // the offer window

    /// Shows the offer window.
    void openWindow();
    /// Hides the offer window (its close button, a reward, the ad closing).
    void closeWindow();
    /// The accept button: shows the loaded ad, or only logs that none is loaded yet.
    void ShowRewardBasedAd();
    void RequestRewardBasedVideo();

    void HandleRewardBasedVideoLoaded();
    void HandleRewardBasedVideoFailedToLoad();
    void HandleRewardBasedVideoOpened();
    void HandleRewardBasedVideoStarted();
    void HandleRewardBasedVideoRewarded(const platform::AdReward& reward);
    void HandleRewardBasedVideoClosed();
    void HandleRewardBasedVideoLeftApplication();

    /// The diamonds a reward amount pays: rounded to the nearest whole number, halves to the
    /// even one (2.5 pays 2, 3.5 pays 4); nothing for a negative or unreadable amount.
    static int rewardDiamonds(double amount);

    void describe(engine::FieldVisitor& v) override;
    void onFirstFrame() override;
    void onFrame(float deltaTime) override;
    void onRemove() override;

private:
    void configureLocalService();
    void unsubscribeAll();

    std::array<int, 7> subscriptions_{};
    bool subscribed_ = false;
};

}  // namespace game
