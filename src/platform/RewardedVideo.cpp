/*
 * Queues the events of a simulated rewarded ad and tells them to listeners later. `load` and
 * `show` only append to the queue; `deliverEvents` empties it and is also where an ad becomes
 * loaded, so `show` does nothing until a successful load has been delivered.
 */
#include "platform/RewardedVideo.h"

#include <algorithm>

namespace platform {

void LocalRewardedVideo::subscribe(RewardedVideoListener& listener) {
    // Subscribing twice has no further effect, so each event is told once. Only the pointer is
    // kept: a listener must unsubscribe before it is destroyed.
    if (std::find(listeners_.begin(), listeners_.end(), &listener) == listeners_.end()) {
        listeners_.push_back(&listener);
    }
}

void LocalRewardedVideo::unsubscribe(RewardedVideoListener& listener) {
    std::erase(listeners_, &listener);
}

void LocalRewardedVideo::load(const std::string& adUnitId) {
    if (loadsSucceed) {
        pending_.push_back({EventKind::Loaded, "", 0.0});
    } else {
        pending_.push_back({EventKind::FailedToLoad, "no ad for " + adUnitId, 0.0});
    }
}

void LocalRewardedVideo::show() {
    if (!loaded_) {
        return;
    }
    // One load pays for one show. The four events are queued together, so a single `deliverEvents`
    // call tells the whole run from Opened to Closed.
    loaded_ = false;
    pending_.push_back({EventKind::Opened, "", 0.0});
    pending_.push_back({EventKind::Started, "", 0.0});
    pending_.push_back({EventKind::Rewarded, "", rewardAmount});
    pending_.push_back({EventKind::Closed, "", 0.0});
}

void LocalRewardedVideo::tell(RewardedVideoListener& listener, const Event& event) const {
    switch (event.kind) {
        case EventKind::Loaded:
            listener.onLoaded();
            break;
        case EventKind::FailedToLoad:
            listener.onFailedToLoad(event.message);
            break;
        case EventKind::Opened:
            listener.onOpened();
            break;
        case EventKind::Started:
            listener.onStarted();
            break;
        case EventKind::Rewarded:
            listener.onRewarded("diamond", event.amount);
            break;
        case EventKind::Closed:
            listener.onClosed();
            break;
    }
}

void LocalRewardedVideo::deliverEvents() {
    // Only what was gathered before this call: whatever the listeners cause now waits a frame.
    std::deque<Event> events;
    events.swap(pending_);
    for (const Event& event : events) {
        if (event.kind == EventKind::Loaded) {
            // Set before the listeners are told, so `show` already works from inside `onLoaded`.
            loaded_ = true;
        }
        // A listener may unsubscribe itself or another one while it is told.
        const std::vector<RewardedVideoListener*> listeners = listeners_;
        for (RewardedVideoListener* listener : listeners) {
            // The copy may still hold a listener that an earlier one has just unsubscribed and
            // that may no longer exist, so membership is checked again before the pointer is used.
            if (std::find(listeners_.begin(), listeners_.end(), listener) != listeners_.end()) {
                tell(*listener, event);
            }
        }
    }
}

}  // namespace platform
