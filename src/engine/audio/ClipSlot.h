#pragma once

#include <functional>
#include <memory>

#include "engine/audio/AudioClip.h"

namespace engine {

/// A clip that may not exist yet: ready at once, or fetched the first time it is needed (made,
/// loaded, or taken from a ClipMaker working in the background). Copies share one slot, so a clip
/// is fetched once for every source that holds it. Used on the game's thread only.
class ClipSlot {
public:
    using Fetch = std::function<std::shared_ptr<const AudioClip>()>;

    ClipSlot() = default;
    /// A slot holding `clip` already (none for an empty slot).
    ClipSlot(std::shared_ptr<const AudioClip> clip);
    /// A slot whose clip `fetch` gives, called on first need; it may wait or work for it.
    static ClipSlot later(Fetch fetch);

    /// The clip, fetched now if this is the first need; nullptr for an empty slot.
    std::shared_ptr<const AudioClip> get() const;
    /// True when the clip is here, so that get() returns at once.
    bool isReady() const;
    /// True when the slot holds a clip or a way to fetch one.
    explicit operator bool() const;

private:
    struct State {
        std::shared_ptr<const AudioClip> clip;
        Fetch fetch;
    };
    std::shared_ptr<State> state_;
};

}  // namespace engine
