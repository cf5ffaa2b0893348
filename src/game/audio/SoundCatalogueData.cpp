/*
 * Turns one scene's array in sounds.json into Sound entries, checking names, ranges and flags on
 * the way. The parsed file stays in a function-level map for the rest of the run, so a later edit
 * on disk is not seen. Entries leave with a clip slot but no audio source, and listing the names
 * takes the same path, so it fails on the same bad volume or pitch.
 */
#include "game/audio/SoundCatalogueData.h"

#include <map>
#include <nlohmann/json.hpp>

#include "game/audio/SoundBank.h"
#include "game/state/DataFields.h"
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
        // If the read throws, nothing has been put in the map, so the next call tries the file
        // again.
        cached = cache.emplace(file.string(), readJsonFile(file)).first;
    }
    const nlohmann::json& data = cached->second;
    const DataPlace top(file);
    // The order matters: indexing a const json object by a missing key is undefined, so contains
    // has to pass first.
    if (!data.is_object() || !data.contains(scene) || !data[scene].is_array()) {
        top.fail("has no catalogue for scene \"" + scene + "\"");
    }
    // Past these a sound clips to noise or the mixer's step through the clip runs off.
    const NumberRange volumes = NumberRange::from(0, 4);
    const NumberRange pitches = NumberRange::from(0.125, 8);
    std::vector<Sound> sounds;
    const nlohmann::json& entries = data[scene];
    for (size_t i = 0; i < entries.size(); ++i) {
        const nlohmann::json& entry = entries[i];
        Sound sound;
        sound.name = readText(entry, "name", top.item(scene, i), EmptyText::Allowed);
        const DataPlace place = top.labelled(scene + " sound \"" + sound.name + "\"");
        sound.volume =
            entry.contains("volume") ? readNumber(entry, "volume", place, volumes) : 1.0f;
        sound.pitch = entry.contains("pitch") ? readNumber(entry, "pitch", place, pitches) : 1.0f;
        sound.loop = readFlag(entry, "loop", place, false);
        sound.clip = SoundBank::slot(sound.name);
        sounds.push_back(std::move(sound));
    }
    return sounds;
}

}  // namespace game
