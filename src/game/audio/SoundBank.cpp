/*
 * Turns a sound name into a finished audio clip: its recipe renders a raw signal, which is
 * levelled, limited and packed as interleaved samples. Finished clips are kept in one shared bank
 * under a mutex, so a name asked for again gets the same clip. A clip comes from the bank, then
 * from the background maker if one is set, and is otherwise made on the spot. Background jobs use
 * the disk cache and never touch the bank, and their warnings are logged only when the clip is
 * taken.
 */
#include "game/audio/SoundBank.h"

#include <exception>
#include <map>
#include <mutex>
#include <stdexcept>

#include "engine/audio/ClipCache.h"
#include "engine/audio/ClipMaker.h"
#include "engine/core/Journal.h"
#include "game/audio/synth/Level.h"
#include "game/audio/synth/Recipe.h"

namespace game {

namespace {

using synth::Loudness;
using synth::Signal;

// Loudness at the loudest 50 ms of a one-shot, as RMS.
constexpr double kWindowSeconds = 0.05;
// Samples below the knee pass untouched; the rest bend so that none reaches the ceiling.
constexpr float kLimiterKnee = 0.6f;
// Stays below full scale, 1.0, so a levelled sound keeps some headroom.
constexpr float kCeiling = 0.89f;

// The RMS a sound is scaled to, before the limiter. The return after the switch serves a value
// outside the listed classes and equals the Effect level.
float targetFor(Loudness loudness) {
    switch (loudness) {
        case Loudness::Click:
            return 0.10f;
        case Loudness::Effect:
            return 0.17f;
        case Loudness::Strong:
            return 0.21f;
        case Loudness::Fanfare:
            return 0.13f;
        case Loudness::Loop:
            return 0.09f;  // over the whole loop, not a window
    }
    return 0.17f;
}

// Built once, on first use; C++ makes that initialization safe when several threads arrive
// together, and afterwards the table is only read. If two groups hold the same name, emplace keeps
// the earlier one: interface, then weapon, then music.
const std::map<std::string, synth::Recipe, std::less<>>& recipes() {
    static const std::map<std::string, synth::Recipe, std::less<>> table = [] {
        std::map<std::string, synth::Recipe, std::less<>> all;
        for (const auto& group :
             {synth::interfaceRecipes(), synth::weaponRecipes(), synth::musicRecipes()}) {
            for (const synth::Recipe& recipe : group) {
                all.emplace(std::string(recipe.name), recipe);
            }
        }
        return all;
    }();
    return table;
}

// Brings a raw sound to its loudness. Loops keep every sample's neighbour across the wrap:
// only constant offsets, gains and the sample-by-sample limiter touch them.
void level(Signal& signal, Loudness loudness) {
    if (loudness == Loudness::Loop) {
        synth::removeMean(signal);
        const float rms = synth::rmsOf(signal);
        // A silent signal has an RMS of 0 and must skip the division.
        if (rms > 0.0f) {
            synth::scale(signal, targetFor(loudness) / rms);
        }
    } else {
        // The tail is cut before the edges are faded, so that the fade-out falls on the end that
        // is kept. The threshold follows the sound's own peak: a peak of 0.8 cuts at 0.0004.
        synth::trimSilentTail(signal, synth::peakOf(signal) * 0.0005f);
        synth::blockDc(signal);
        synth::fadeEdges(signal, 0.0003, 0.008);
        // Measured after the offset and the edges are dealt with, so the gain fits the final
        // shape. An Effect whose loudest window is 0.34 gets a gain of 0.17 / 0.34, or 0.5.
        const float loudest = synth::loudestWindowRms(signal, kWindowSeconds);
        if (loudest > 0.0f) {
            synth::scale(signal, targetFor(loudness) / loudest);
        }
    }
    // Has to be last, since the gain above can lift peaks past the ceiling. A sound with peaks
    // over the knee therefore ends a little quieter than its target.
    synth::softLimit(signal, kLimiterKnee, kCeiling);
}

std::shared_ptr<engine::AudioClip> clipOf(const std::string& name, const Signal& signal) {
    auto clip = std::make_shared<engine::AudioClip>();
    clip->name = name;
    clip->sampleRate = synth::kSampleRate;
    if (signal.isStereo()) {
        clip->channels = 2;
        // Stereo is interleaved, left first: frame 3 goes to samples 6 and 7.
        clip->samples.resize(signal.frames() * 2);
        for (std::size_t i = 0; i < signal.frames(); ++i) {
            clip->samples[2 * i] = signal.left[i];
            clip->samples[2 * i + 1] = signal.right[i];
        }
    } else {
        clip->channels = 1;
        clip->samples = signal.left;
    }
    return clip;
}

Signal clickSignal() {
    Signal click = synth::neutralClick();
    level(click, Loudness::Click);
    return click;
}

}  // namespace

namespace {

// Makes `name`'s clip without a word to anyone: a problem comes back as a warning beside the
// neutral click, for the game's thread to log. Touches nothing but its own data, so it may run on
// any thread.
engine::ClipMaker::Made makeQuietly(const std::string& name) {
    const auto found = recipes().find(name);
    if (found == recipes().end()) {
        // A name without a recipe is not treated as a problem, so the warning stays empty and
        // makeCached stores this click.
        return {clipOf(name, clickSignal()), ""};
    }
    try {
        Signal signal = found->second.render();
        if (signal.frames() == 0) {
            // Caught just below, so an empty render ends as a click with a warning, like a recipe
            // that throws.
            throw std::runtime_error("its recipe made no sound");
        }
        level(signal, found->second.loudness);
        return {clipOf(name, signal), ""};
    } catch (const std::exception& error) {
        return {clipOf(name, clickSignal()), "sound \"" + name + "\" could not be made (" +
                                                 error.what() + "); it plays a click instead"};
    }
}

// The cache first; what is made is written back for the next run.
engine::ClipMaker::Made makeCached(const std::string& name, const engine::ClipCache& cache) {
    // The key must change whenever the samples would, because a clip found under it is used
    // without being rendered again.
    const uint64_t key = SoundBank::cacheKey(name);
    if (std::shared_ptr<engine::AudioClip> kept = cache.load(key, name)) {
        return {kept, ""};
    }
    engine::ClipMaker::Made made = makeQuietly(name);
    // A click that stands in for a failed recipe is not stored, so the next run tries the recipe
    // again.
    if (made.warning.empty() && made.clip) {
        cache.store(key, *made.clip);
    }
    return made;
}

// State shared by the whole game; the mutex guards both the finished clips and the maker pointer.
// The bank does not own the maker.
struct Bank {
    std::mutex mutex;
    std::map<std::string, std::shared_ptr<const engine::AudioClip>, std::less<>> made;
    engine::ClipMaker* maker = nullptr;
};

Bank& bank() {
    static Bank instance;
    return instance;
}

}  // namespace

std::shared_ptr<engine::AudioClip> SoundBank::make(const std::string& name) {
    engine::ClipMaker::Made made = makeQuietly(name);
    if (!made.warning.empty()) {
        engine::log(made.warning);
    }
    // Casting const away is sound here: makeQuietly has just created this clip as a non-const
    // object and nothing else holds it.
    return std::const_pointer_cast<engine::AudioClip>(made.clip);
}

std::shared_ptr<const engine::AudioClip> SoundBank::clip(const std::string& name) {
    Bank& b = bank();
    // Held while the clip is awaited or made, so two threads never make the same name twice. For
    // the same reason a background job must not call clip() or slot(): it would wait for this lock
    // while its taker waits for the job.
    const std::lock_guard<std::mutex> lock(b.mutex);
    auto it = b.made.find(name);
    if (it != b.made.end()) {
        return it->second;
    }
    engine::ClipMaker::Made made;
    if (b.maker != nullptr && b.maker->has(name)) {
        made = b.maker->take(name);
    }
    // Reached with no clip when there is no maker, when the maker does not have the name, or when
    // it returned none.
    if (!made.clip) {
        made = makeQuietly(name);
    }
    if (!made.warning.empty()) {
        engine::log(made.warning);
    }
    return b.made.emplace(name, std::move(made.clip)).first->second;
}

engine::ClipSlot SoundBank::slot(const std::string& name) {
    {
        Bank& b = bank();
        const std::lock_guard<std::mutex> lock(b.mutex);
        // A clip that is ready goes straight into the slot. Otherwise the slot gets a function
        // that calls clip() later, outside this lock, which ends with the block.
        if (auto it = b.made.find(name); it != b.made.end()) {
            return it->second;
        }
    }
    return engine::ClipSlot::later([name] { return clip(name); });
}

void SoundBank::makeInBackground(engine::ClipMaker& maker, const std::vector<std::string>& first,
                                 const std::optional<std::filesystem::path>& cacheFolder) {
    {
        Bank& b = bank();
        const std::lock_guard<std::mutex> lock(b.mutex);
        b.maker = &maker;
    }
    std::vector<std::string> order = first;
    for (const std::string& name : names()) {
        order.push_back(name);  // the maker skips a name asked for twice
    }
    std::shared_ptr<const engine::ClipCache> cache;
    // Without a folder the pointer stays null and the jobs render each sound directly.
    if (cacheFolder) {
        cache = std::make_shared<const engine::ClipCache>(*cacheFolder);
    }
    for (const std::string& name : order) {
        // The job copies the name and shares ownership of the cache, because it can run after this
        // function has returned.
        maker.request(
            name, [name, cache] { return cache ? makeCached(name, *cache) : makeQuietly(name); });
    }
}

// Must come before the maker is destroyed. Taking the lock also waits for a clip() call that is
// still using the maker. Clips already in the bank stay there.
void SoundBank::stopMaking() {
    Bank& b = bank();
    const std::lock_guard<std::mutex> lock(b.mutex);
    b.maker = nullptr;
}

uint64_t SoundBank::cacheKey(const std::string& name) {
    const auto found = recipes().find(name);
    // A name without a recipe uses -1, so the click cached for it is not found again once the name
    // gains a recipe.
    const int loudness = found == recipes().end() ? -1 : static_cast<int>(found->second.loudness);
    return engine::ClipCache::hash("tdgame sound/" + std::to_string(kSynthVersion) + "/" + name +
                                   "/" + std::to_string(loudness) + "/" +
                                   std::to_string(synth::kSampleRate));
}

bool SoundBank::knows(const std::string& name) {
    return recipes().contains(name);
}

bool SoundBank::loops(const std::string& name) {
    const auto found = recipes().find(name);
    return found != recipes().end() && found->second.loudness == Loudness::Loop;
}

std::vector<std::string> SoundBank::names() {
    std::vector<std::string> all;
    // The table is an ordered map, which is what makes the result sorted.
    for (const auto& [name, recipe] : recipes()) {
        all.push_back(name);
    }
    return all;
}

}  // namespace game
