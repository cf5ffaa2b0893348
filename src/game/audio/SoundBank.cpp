#include "game/audio/SoundBank.h"

#include <cmath>
#include <functional>
#include <map>

namespace game {

namespace {

constexpr float kPi = 3.14159265358979f;

// A soft blip whose pitch and length follow from the name, until each sound gets its own voice.
std::shared_ptr<const engine::AudioClip> synthesize(const std::string& name) {
    const bool music = name.find("BGM") != std::string::npos || name == "GameWin";
    const size_t hash = std::hash<std::string>{}(name);
    const float frequency = 220.0f * std::pow(2.0f, static_cast<float>(hash % 24) / 12.0f);
    const float seconds = music ? 4.0f : 0.15f + static_cast<float>(hash % 5) * 0.05f;
    auto clip = std::make_shared<engine::AudioClip>();
    clip->name = name;
    clip->channels = 1;
    const int frames = static_cast<int>(seconds * static_cast<float>(clip->sampleRate));
    clip->samples.resize(static_cast<size_t>(frames));
    for (int i = 0; i < frames; ++i) {
        const float t = static_cast<float>(i) / static_cast<float>(clip->sampleRate);
        const float envelope = music ? 0.25f : 0.4f * std::exp(-t * 12.0f);
        clip->samples[static_cast<size_t>(i)] = envelope * std::sin(2.0f * kPi * frequency * t);
    }
    return clip;
}

}  // namespace

std::shared_ptr<const engine::AudioClip> SoundBank::clip(const std::string& name) {
    static std::map<std::string, std::shared_ptr<const engine::AudioClip>> made;
    auto it = made.find(name);
    if (it == made.end()) {
        it = made.emplace(name, synthesize(name)).first;
    }
    return it->second;
}

}  // namespace game
