/*
 * Plays the part of an ad network with two countdowns and a random draw. Calls such as `show` and
 * `closeClip` change the state flags at once but only queue their events. `update` drives the
 * rest: it delivers the events that are due and then runs the load or clip countdown, which may
 * queue more. It has to be called regularly, or no load finishes and no handler hears anything.
 */
#include "platform/LocalRewardedVideo.h"

#include <algorithm>

namespace platform {

RewardedVideo& RewardedVideo::instance() {
    static LocalRewardedVideo service;
    return service;
}

const char* eventName(RewardedVideoEvent event) {
    switch (event) {
        case RewardedVideoEvent::Loaded:
            return "Loaded";
        case RewardedVideoEvent::FailedToLoad:
            return "FailedToLoad";
        case RewardedVideoEvent::Opening:
            return "Opening";
        case RewardedVideoEvent::Started:
            return "Started";
        case RewardedVideoEvent::Rewarded:
            return "Rewarded";
        case RewardedVideoEvent::Closed:
            return "Closed";
        // Leaves the switch for the return below it, so a value outside the enum also yields a
        // string.
        case RewardedVideoEvent::LeftApplication:
            break;
    }
    return "LeftApplication";
}

void LocalRewardedVideo::initialize(const std::string&) {
    pending_.clear();
    // The same seed each time makes the sequence of load successes and failures repeat after every
    // `initialize`.
    random_.seed(1);
    loading_ = false;
    loaded_ = false;
    showing_ = false;
    watched_ = false;
    loadLeft_ = 0.0;
    clipLeft_ = 0.0;
}

int LocalRewardedVideo::subscribe(RewardedVideoEvent event, Handler handler) {
    // Tokens count up from 1 and are not handed out again after `unsubscribe`, so an old token
    // cannot remove a newer handler.
    handlers_.push_back({++lastToken_, event, std::move(handler)});
    return lastToken_;
}

void LocalRewardedVideo::unsubscribe(int token) {
    std::erase_if(handlers_, [token](const Subscription& s) { return s.token == token; });
}

void LocalRewardedVideo::loadAd(const std::string&) {
    if (loaded_ || showing_) {
        return;  // one ad at a time
    }
    // A second call while a load is running restarts its countdown instead of starting another
    // load.
    loading_ = true;
    loadLeft_ = settings_.loadSeconds;
}

void LocalRewardedVideo::show() {
    if (!loaded_ || showing_) {
        return;
    }
    // Showing uses the ad up; another `loadAd` must succeed before the next `show`.
    loaded_ = false;
    showing_ = true;
    watched_ = false;
    clipLeft_ = settings_.clipSeconds;
    raise(RewardedVideoEvent::Opening);
    raise(RewardedVideoEvent::Started);
}

void LocalRewardedVideo::closeClip() {
    if (!showing_) {
        return;
    }
    // Stops the clip's countdown in `update`, so a clip closed before its end never raises
    // Rewarded. A clip watched to its end also stays showing until this is called.
    showing_ = false;
    clipLeft_ = 0.0;
    raise(RewardedVideoEvent::Closed);
}

void LocalRewardedVideo::followClip() {
    if (showing_) {
        raise(RewardedVideoEvent::LeftApplication);
    }
}

void LocalRewardedVideo::raise(RewardedVideoEvent event, AdReward reward) {
    // `update` raises the counter before anything else, so an event raised during update 5 is due
    // in update 6.
    pending_.push_back({event, std::move(reward), updates_ + 1});
}

void LocalRewardedVideo::deliver(const Pending& pending) {
    // A handler may subscribe or unsubscribe: it runs on a copy of the list.
    const std::vector<Subscription> handlers = handlers_;
    // A handler removed by an earlier one in this loop is still called for this event; one added
    // here is first considered for the next event.
    for (const Subscription& s : handlers) {
        if (s.event == pending.event) {
            s.handler(pending.reward);
        }
    }
}

void LocalRewardedVideo::update(double realSeconds) {
    ++updates_;
    // Only what was raised before this update is due; what the handlers cause waits.
    std::vector<Pending> due;
    // The stable partition keeps events in the order they were raised, so Opening is delivered
    // before Started.
    auto split = std::stable_partition(pending_.begin(), pending_.end(),
                                       [this](const Pending& p) { return p.due <= updates_; });
    due.assign(std::make_move_iterator(pending_.begin()), std::make_move_iterator(split));
    pending_.erase(pending_.begin(), split);
    for (const Pending& pending : due) {
        deliver(pending);
    }

    if (loading_) {
        loadLeft_ -= realSeconds;
        if (loadLeft_ <= 0.0) {
            loading_ = false;
            // The draw is at least 0 and below 1, so a rate of 0 never fails and a rate of 1
            // always does.
            const double draw = std::uniform_real_distribution<double>(0.0, 1.0)(random_);
            if (draw < settings_.loadFailureRate) {
                raise(RewardedVideoEvent::FailedToLoad);
            } else {
                loaded_ = true;
                raise(RewardedVideoEvent::Loaded);
            }
        }
    }
    if (showing_ && !watched_) {
        clipLeft_ = std::max(0.0, clipLeft_ - realSeconds);
        if (clipLeft_ <= 0.0) {
            // Ends the countdown for this clip, so its reward is raised once however long it stays
            // open.
            watched_ = true;
            raise(RewardedVideoEvent::Rewarded, {"Diamond", settings_.rewardAmount});
        }
    }
}

}  // namespace platform
