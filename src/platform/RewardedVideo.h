#pragma once

#include <functional>
#include <string>

namespace platform {

/// The reward a watched video pays, as the ad network configures it.
struct AdReward {
    std::string type;
    double amount = 0.0;
};

/// The seven events of a rewarded video, in the order a watched one raises them (a failed load
/// raises FailedToLoad instead of Loaded; LeftApplication when the player follows the ad).
enum class RewardedVideoEvent {
    Loaded,
    FailedToLoad,
    Opening,
    Started,
    Rewarded,
    Closed,
    LeftApplication
};

/// A rewarded-video advertising service: one video object per application that loads an ad,
/// says whether one is loaded, shows it, and reports what happens through its events. Events are
/// delivered by `update` on the game's main thread, never inside the call that caused them.
class RewardedVideo {
public:
    /// A handler receives the reward with Rewarded and an empty reward with the other events.
    using Handler = std::function<void(const AdReward&)>;

    virtual ~RewardedVideo() = default;

    /// Starts the service for the advertising application `applicationId`.
    virtual void initialize(const std::string& applicationId) = 0;
    /// Adds a handler for `event`; returns a token for `unsubscribe`.
    virtual int subscribe(RewardedVideoEvent event, Handler handler) = 0;
    virtual void unsubscribe(int token) = 0;
    /// Starts loading an ad for `adUnitId`; the result arrives as Loaded or FailedToLoad.
    virtual void loadAd(const std::string& adUnitId) = 0;
    virtual bool isLoaded() const = 0;
    /// Shows the loaded ad; does nothing when none is loaded.
    virtual void show() = 0;
    /// Delivers the events that are due and runs the service's clock by one frame of
    /// `realSeconds`. The game calls it once a frame.
    virtual void update(double realSeconds) = 0;

    // An ad the game draws itself (a service without its own screen): what to show.
    virtual bool clipShowing() const { return false; }
    virtual double clipSecondsLeft() const { return 0.0; }
    /// The player closes the ad; before its end nothing is paid.
    virtual void closeClip() {}
    /// The player follows the ad's link.
    virtual void followClip() {}

    /// The application's rewarded-video service.
    static RewardedVideo& instance();
};

/// "Loaded", "FailedToLoad", ...: the event's name, for logs.
const char* eventName(RewardedVideoEvent event);

}  // namespace platform
