#include "game/audio/SoundCatalogueData.h"

#include <fstream>
#include <map>
#include <nlohmann/json.hpp>
#include <stdexcept>

#include "game/audio/SoundBank.h"
#include "game/state/GameData.h"
#include "game/state/JsonFile.h"

namespace game {

std::vector<std::string> soundNamesOf(const std::string& scene) {
    std::vector<std::string> names;
    for (const Sound& sound : loadSoundCatalogue(scene)) {
        names.push_back(sound.name);
    }
    return names;
}

std::vector<Sound> loadSoundCatalogue(const std::string& scene) {
    const std::filesystem::path file = dataPath("sounds.json");
    static std::map<std::string, nlohmann::json> cache;
    auto cached = cache.find(file.string());
    if (cached == cache.end()) {
        cached = cache.emplace(file.string(), readJsonFile(file)).first;
    }
    const nlohmann::json& data = cached->second;
    if (!data.contains(scene) || !data[scene].is_array()) {
        throw std::runtime_error(file.string() + ": no catalogue for scene \"" + scene + "\"");
    }
    std::vector<Sound> sounds;
    for (const auto& entry : data[scene]) {
        Sound sound;
        try {
            sound.name = entry.at("name").get<std::string>();
            const auto volume = entry.contains("volume") ? asFiniteFloat(entry["volume"]) : 1.0f;
            const auto pitch = entry.contains("pitch") ? asFiniteFloat(entry["pitch"]) : 1.0f;
            // Past these a sound clips to noise or the mixer's step through the clip runs off.
            constexpr float kLoudest = 4.0f;
            constexpr float kLowestPitch = 0.125f;
            constexpr float kHighestPitch = 8.0f;
            if (!volume || *volume < 0.0f || *volume > kLoudest || !pitch ||
                *pitch < kLowestPitch || *pitch > kHighestPitch) {
                throw std::runtime_error("the " + scene + " sound \"" + sound.name +
                                         "\" needs a volume from 0 to 4 and a pitch from 0.125 "
                                         "to 8");
            }
            sound.volume = *volume;
            sound.pitch = *pitch;
            sound.loop = entry.value("loop", false);
        } catch (const nlohmann::json::exception& error) {
            throw std::runtime_error(file.string() + ": a " + scene +
                                     " entry is malformed: " + error.what());
        } catch (const std::runtime_error& error) {
            throw std::runtime_error(file.string() + ": " + error.what());
        }
        sound.clip = SoundBank::slot(sound.name);
        sounds.push_back(std::move(sound));
    }
    return sounds;
}

}  // namespace game
