#pragma once

#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/audio/AudioClip.h"
#include "engine/audio/ClipSlot.h"

namespace engine {
class ClipMaker;
}  // namespace engine

namespace game {

/// Makes the clip of each sound name of the game. Clips are synthesized, not shipped: each name
/// has its own recipe (game/audio/synth), levelled so that effects sit at a similar loudness,
/// music below them, and nothing clips. Output is the same on every run.
///
/// By default a clip is made the first time it is needed. In the window the game instead hands
/// the bank a ClipMaker at start: every sound is then made in the background (the first scene's
/// first), read from the sound cache on disk when it was made on an earlier run, and written to
/// it otherwise.
class SoundBank {
public:
    /// Changes whenever any recipe, the levelling or the clip layout changes the samples made,
    /// so that clips cached by an older build are not used. A test checks the samples.
    static constexpr int kSynthVersion = 2;

    /// The clip of `name`, made on first use and shared afterwards; waits for it when it is being
    /// made in the background. A name without a sound of its own gets a short neutral click.
    /// Never null; safe to call from any thread.
    static std::shared_ptr<const engine::AudioClip> clip(const std::string& name);
    /// The clip of `name` as a slot that fetches it (see clip) when first played, so that a
    /// scene that lists a sound does not wait for it until it plays.
    static engine::ClipSlot slot(const std::string& name);

    /// Makes every sound on `maker`'s worker, `first` ahead of the others in that order, using
    /// the sound cache in `cacheFolder` if given. The maker must stay until stopMaking().
    static void makeInBackground(engine::ClipMaker& maker, const std::vector<std::string>& first,
                                 const std::optional<std::filesystem::path>& cacheFolder);
    /// Stops taking clips from the maker; clips not taken yet are made on need again.
    static void stopMaking();
    /// The key `name`'s clip is cached under: its name, its loudness class, the sample rate and
    /// the synth version.
    static uint64_t cacheKey(const std::string& name);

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
