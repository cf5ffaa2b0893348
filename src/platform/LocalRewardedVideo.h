#pragma once

#include <random>
#include <string>
#include <vector>

#include "platform/RewardedVideo.h"

namespace platform {

/// The offline stand-in for an advertising network: a load takes a moment and fails at a set
/// rate, the "ad" is a clip of a set length that the game draws over its screen, and watching
/// it to its end pays a set reward. Every event is delivered by a later `update` than the call or
/// the moment that caused it, so a handler that loads again after a failure (as the game does)
/// waits for the next frame instead of recursing, however often loading fails.
class LocalRewardedVideo final : public RewardedVideo {
public:
    struct Settings {
        double rewardAmount = 2.0;
        double clipSeconds = 5.0;
        double loadFailureRate = 0.0;  // 0 to 1
        double loadSeconds = 0.5;
    };

    /// Takes effect with the next `initialize`.
    void configure(const Settings& settings) { settings_ = settings; }
    const Settings& settings() const { return settings_; }

    /// Starts afresh: no ad loaded or showing, no pending events; handlers stay subscribed.
    void initialize(const std::string& applicationId) override;
    int subscribe(RewardedVideoEvent event, Handler handler) override;
    void unsubscribe(int token) override;
    void loadAd(const std::string& adUnitId) override;
    bool isLoaded() const override { return loaded_; }
    void show() override;
    void update(double realSeconds) override;

    bool clipShowing() const override { return showing_; }
    double clipSecondsLeft() const override { return showing_ ? clipLeft_ : 0.0; }
    void closeClip() override;
    void followClip() override;

    /// Handlers subscribed, for checks.
    size_t handlerCount() const { return handlers_.size(); }

private:
    struct Subscription {
        int token;
        RewardedVideoEvent event;
        Handler handler;
    };
    struct Pending {
        RewardedVideoEvent event;
        AdReward reward;
        long due;  // the update that delivers it
    };

    void raise(RewardedVideoEvent event, AdReward reward = {});
    void deliver(const Pending& pending);

    Settings settings_;
    std::vector<Subscription> handlers_;
    std::vector<Pending> pending_;
    std::mt19937 random_{1};
    int lastToken_ = 0;
    long updates_ = 0;
    bool loading_ = false;
    double loadLeft_ = 0.0;
    bool loaded_ = false;
    bool showing_ = false;
    bool watched_ = false;
    double clipLeft_ = 0.0;
};

}  // namespace platform
