#include "game/audio/SoundBank.h"

#include <exception>
#include <map>
#include <mutex>
#include <stdexcept>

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
constexpr float kCeiling = 0.89f;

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
        if (rms > 0.0f) {
            synth::scale(signal, targetFor(loudness) / rms);
        }
    } else {
        synth::trimSilentTail(signal, synth::peakOf(signal) * 0.0005f);
        synth::blockDc(signal);
        synth::fadeEdges(signal, 0.0003, 0.008);
        const float loudest = synth::loudestWindowRms(signal, kWindowSeconds);
        if (loudest > 0.0f) {
            synth::scale(signal, targetFor(loudness) / loudest);
        }
    }
    synth::softLimit(signal, kLimiterKnee, kCeiling);
}

std::shared_ptr<engine::AudioClip> clipOf(const std::string& name, const Signal& signal) {
    auto clip = std::make_shared<engine::AudioClip>();
    clip->name = name;
    clip->sampleRate = synth::kSampleRate;
    if (signal.isStereo()) {
        clip->channels = 2;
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

std::shared_ptr<engine::AudioClip> SoundBank::make(const std::string& name) {
    const auto found = recipes().find(name);
    if (found == recipes().end()) {
        return clipOf(name, clickSignal());
    }
    try {
        Signal signal = found->second.render();
        if (signal.frames() == 0) {
            throw std::runtime_error("its recipe made no sound");
        }
        level(signal, found->second.loudness);
        return clipOf(name, signal);
    } catch (const std::exception& error) {
        engine::log("sound \"" + name + "\" could not be made (" + error.what() +
                    "); it plays a click instead");
        return clipOf(name, clickSignal());
    }
}

std::shared_ptr<const engine::AudioClip> SoundBank::clip(const std::string& name) {
    static std::mutex mutex;
    static std::map<std::string, std::shared_ptr<const engine::AudioClip>, std::less<>> made;
    const std::lock_guard<std::mutex> lock(mutex);
    auto it = made.find(name);
    if (it == made.end()) {
        it = made.emplace(name, make(name)).first;
    }
    return it->second;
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
    for (const auto& [name, recipe] : recipes()) {
        all.push_back(name);
    }
    return all;
}

}  // namespace game
