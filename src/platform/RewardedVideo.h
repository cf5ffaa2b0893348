#pragma once

#include <deque>
#include <string>
#include <vector>

namespace platform {

/// What a rewarded video tells the game, in the order it can happen: loaded (or failed to load),
/// opened, started, rewarded, closed, and leaving the application (the player followed the ad).
class RewardedVideoListener {
public:
    virtual ~RewardedVideoListener() = default;

    virtual void onLoaded() {}
    virtual void onFailedToLoad(const std::string& /*message*/) {}
    virtual void onOpened() {}
    virtual void onStarted() {}
    virtual void onRewarded(const std::string& /*type*/, double /*amount*/) {}
    virtual void onClosed() {}
    virtual void onLeftApplication() {}
};

/// The advertising SDK's one rewarded-video object. Events reach the subscribed listeners only
/// from `deliverEvents`, which the game loop calls once a frame, never inside the call that
/// caused them: a listener that asks for a new ad when one fails to load cannot recurse.
class RewardedVideo {
public:
    virtual ~RewardedVideo() = default;

    virtual void initialize(const std::string& applicationId) = 0;
    virtual void subscribe(RewardedVideoListener& listener) = 0;
    virtual void unsubscribe(RewardedVideoListener& listener) = 0;
    /// Asks for an ad of the ad unit; the answer is a later onLoaded or onFailedToLoad.
    virtual void load(const std::string& adUnitId) = 0;
    virtual bool isLoaded() const = 0;
    /// Shows the loaded ad; nothing when none is loaded.
    virtual void show() = 0;
    /// Hands the events gathered since the last call to the listeners.
    virtual void deliverEvents() = 0;
};

/// The stand-in without an ad network: every load succeeds (or, when told, fails), and showing
/// plays a video that is watched to its end at once and pays `rewardAmount` of "diamond".
class LocalRewardedVideo final : public RewardedVideo {
public:
    bool loadsSucceed = true;
    double rewardAmount = 1.0;

    void initialize(const std::string& /*applicationId*/) override { initialized_ = true; }
    void subscribe(RewardedVideoListener& listener) override;
    void unsubscribe(RewardedVideoListener& listener) override;
    void load(const std::string& adUnitId) override;
    bool isLoaded() const override { return loaded_; }
    void show() override;
    void deliverEvents() override;

    bool initialized() const { return initialized_; }

private:
    enum class EventKind { Loaded, FailedToLoad, Opened, Started, Rewarded, Closed };
    struct Event {
        EventKind kind;
        std::string message;  // FailedToLoad
        double amount = 0.0;  // Rewarded
    };
    void tell(RewardedVideoListener& listener, const Event& event) const;

    std::vector<RewardedVideoListener*> listeners_;
    std::deque<Event> pending_;
    bool initialized_ = false;
    bool loaded_ = false;
};

}  // namespace platform
