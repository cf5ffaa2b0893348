#pragma once

#include <memory>
#include <string>
#include <vector>

#include "engine/audio/AudioClip.h"

namespace game {

/// Makes the clip of each sound name of the game. Clips are synthesized at start, not loaded:
/// each name has its own recipe (game/audio/synth), levelled so that effects sit at a similar
/// loudness, music below them, and nothing clips. Output is the same on every run.
class SoundBank {
public:
    /// The clip of `name`, made on first use and shared afterwards. A name without a sound of
    /// its own gets a short neutral click. Never null; safe to call from any thread.
    static std::shared_ptr<const engine::AudioClip> clip(const std::string& name);

    /// Makes the clip of `name` afresh, bypassing the cache (for measuring and checking).
    static std::shared_ptr<engine::AudioClip> make(const std::string& name);

    /// True when `name` has a sound of its own rather than the neutral click.
    static bool knows(const std::string& name);

    /// True when `name` is made to loop (music): its end runs on into its start.
    static bool loops(const std::string& name);

    /// Every name that has a sound of its own, sorted.
    static std::vector<std::string> names();
};

}  // namespace game
