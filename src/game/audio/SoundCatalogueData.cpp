#include "game/audio/SoundCatalogueData.h"

#include <fstream>
#include <map>
#include <nlohmann/json.hpp>
#include <stdexcept>

#include "game/audio/SoundBank.h"
#include "game/state/GameData.h"
#include "game/state/JsonFile.h"

namespace game {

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
            sound.volume = entry.value("volume", 1.0f);
            sound.pitch = entry.value("pitch", 1.0f);
            sound.loop = entry.value("loop", false);
        } catch (const nlohmann::json::exception& error) {
            throw std::runtime_error(file.string() + ": a " + scene +
                                     " entry is malformed: " + error.what());
        }
        sound.clip = SoundBank::clip(sound.name);
        sounds.push_back(std::move(sound));
    }
    return sounds;
}

}  // namespace game
