/*
 * Gives out a clip through a state shared by all copies of a slot, running the stored fetch on the
 * first get() and keeping its result. An empty slot has no state at all.
 */
#include "engine/audio/ClipSlot.h"

#include <utility>

namespace engine {

ClipSlot::ClipSlot(std::shared_ptr<const AudioClip> clip) {
    if (clip) {
        state_ = std::make_shared<State>();
        state_->clip = std::move(clip);
    }
}

ClipSlot ClipSlot::later(Fetch fetch) {
    ClipSlot slot;
    if (fetch) {
        slot.state_ = std::make_shared<State>();
        slot.state_->fetch = std::move(fetch);
    }
    return slot;
}

std::shared_ptr<const AudioClip> ClipSlot::get() const {
    if (!state_) {
        return nullptr;
    }
    if (!state_->clip && state_->fetch) {
        // Released before the call returns: the fetch may hold the last copy of this slot.
        const Fetch fetch = std::exchange(state_->fetch, nullptr);
        // A fetch that returns null is not tried again: it is already cleared, so the slot tests
        // false from then on.
        state_->clip = fetch();
    }
    return state_->clip;
}

bool ClipSlot::isReady() const {
    return state_ && state_->clip;
}

ClipSlot::operator bool() const {
    return state_ && (state_->clip || state_->fetch);
}

}  // namespace engine
