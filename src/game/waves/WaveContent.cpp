/*
 * Loads the enemy kinds and the wave lists from two JSON files and rejects content that breaks the
 * schedule's rules. Kinds are read first into a map by id; each wave entry then copies its kind
 * and may override health and speed. Faults in a single field are reported through the DataPlace
 * of that entry, while rules about a whole list throw DataFault, to which load adds the file name.
 * The length checks run before the checks of boss and damage-test marks, which would otherwise
 * accept an empty list.
 */
#include "game/waves/WaveContent.h"
#include "game/state/DataFields.h"
#include "game/state/JsonFile.h"
#include "game/waves/EnemyModel.h"

#include <algorithm>
#include <map>
#include <nlohmann/json.hpp>
#include <stdexcept>

#include "game/state/GameData.h"
#include "game/waves/EndlessTables.h"
#include "game/waves/QuestBosses.h"
#include "game/waves/WaveRules.h"

namespace game {

namespace {

using json = nlohmann::json;

// A fault in the waves as a whole, found once they are read; the loader adds the file's name.
struct DataFault : std::runtime_error {
    using std::runtime_error::runtime_error;
};

// Reads the look under a label of its own, so a message names both the enemy and its look.
EnemyLook look(const json& value, const DataPlace& place) {
    const DataPlace lookPlace = place.labelled(place.where() + " look");
    EnemyLook result;
    result.mesh = readText(value, "mesh", lookPlace);
    const std::vector<std::string>& models = enemyModelNames();
    const bool primitive = result.mesh == "sphere" || result.mesh == "box" ||
                           result.mesh == "cone" || result.mesh == "cylinder";
    // These are the same names meshFor tells apart when it builds the mesh. A new primitive has to
    // be added in both places, or it is refused here or drawn there as a sphere.
    if (!primitive && std::find(models.begin(), models.end(), result.mesh) == models.end()) {
        std::string known;
        // Each name brings its own trailing comma, so models "a" and "b" read on as "a, b, sphere,
        // box, cone or cylinder".
        for (const std::string& model : models) {
            known += model + ", ";
        }
        lookPlace.fail("mesh", "names an unknown mesh \"" + result.mesh + "\" (" + known +
                                   "sphere, box, cone or cylinder)");
    }
    result.size = readNumber(value, "size", lookPlace, NumberRange::above(0));
    result.color = checkColour(requireMember(value, "color", lookPlace), "color", lookPlace);
    // Without an accent the details take the main colour at 55 % brightness: a red of 0.8 gives
    // 0.44. Alpha is kept.
    result.accent = value.contains("accent")
                        ? checkColour(value["accent"], "accent", lookPlace)
                        : engine::Color(result.color.r * 0.55f, result.color.g * 0.55f,
                                        result.color.b * 0.55f, result.color.a);
    return result;
}

std::map<std::string, EnemyDesign> readKinds(const json& data, const DataPlace& top) {
    const json& list = readList(data, "enemies", top, "enemies", 1);
    std::map<std::string, EnemyDesign> kinds;
    for (size_t i = 0; i < list.size(); ++i) {
        EnemyDesign design;
        // Until the id is known the entry can only be named by its position, counted from 0; later
        // messages use the id.
        design.id = readText(list[i], "id", top.labelled("enemy " + std::to_string(i)));
        const DataPlace named = top.labelled("enemy \"" + design.id + "\"");
        design.name = readText(list[i], "name", named);
        design.nameKR = readText(list[i], "nameKR", named);
        design.image = readText(list[i], "image", named);
        design.speed = readNumber(list[i], "speed", named, NumberRange::above(0));
        design.startHealth = readNumber(list[i], "startHealth", named, NumberRange::above(0));
        design.isBoss = readFlag(list[i], "isBoss", named, false);
        design.DPSUnit = readFlag(list[i], "DPSUnit", named, false);
        design.look = look(requireMember(list[i], "look", named), named);
        // The name is tested, not the id, because the template object is created under the
        // design's name and isQuestBoss goes by such names.
        if (isQuestBoss(design.name)) {
            named.fail("name", "is \"" + design.name + "\", which belongs to a quest boss");
        }
        if (design.isBoss && design.DPSUnit) {
            named.fail("cannot be both a boss and the damage-test enemy");
        }
        // emplace keeps the first entry and returns false for a repeated id, which makes a
        // duplicate an error instead of a silently ignored entry.
        if (!kinds.emplace(design.id, design).second) {
            named.fail("is listed twice");
        }
    }
    return kinds;
}

// Resolves one named list against the kinds. Only health and speed can differ per entry; look,
// names and flags come from the kind, which lets templates with the same id share a mesh.
std::vector<EnemyDesign> readWaves(const json& data, const char* difficulty,
                                   const std::map<std::string, EnemyDesign>& kinds,
                                   const DataPlace& top) {
    const json& list = readList(data, difficulty, top, "waves");
    std::vector<EnemyDesign> designs;
    for (size_t i = 0; i < list.size(); ++i) {
        const DataPlace place =
            top.labelled(std::string(difficulty) + " entry " + std::to_string(i + 1));
        const std::string id = readText(list[i], "enemy", place);
        const auto kind = kinds.find(id);
        // The code below dereferences the iterator, so it relies on fail not returning.
        if (kind == kinds.end()) {
            place.fail("enemy", "names an unknown enemy \"" + id + "\"");
        }
        // A copy, so an override here leaves the kind untouched for later entries that name it.
        EnemyDesign design = kind->second;
        if (list[i].contains("startHealth")) {
            design.startHealth = readNumber(list[i], "startHealth", place, NumberRange::above(0));
        }
        if (list[i].contains("speed")) {
            design.speed = readNumber(list[i], "speed", place, NumberRange::above(0));
        }
        designs.push_back(std::move(design));
    }
    return designs;
}

// Sets only a minimum; a longer list passes here and is judged by its marks in checkFiniteList.
void requireLength(const std::vector<EnemyDesign>& list, const char* difficulty, size_t least,
                   const char* why) {
    if (list.size() < least) {
        throw DataFault(std::string(difficulty) + " has " + std::to_string(list.size()) +
                        " waves, it needs at least " + std::to_string(least) + " (" + why + ")");
    }
}

// Exactly three quest bosses, none of them a wave boss or the damage-test enemy.
void checkQuestBosses(const std::vector<EnemyDesign>& list) {
    if (list.size() != 3) {
        throw DataFault("\"questBosses\" lists " + std::to_string(list.size()) +
                        " enemies; it needs 3 (the easy, normal and hard quest boss)");
    }
    for (size_t i = 0; i < list.size(); ++i) {
        // isBoss marks the bosses of the wave schedule, so a quest boss has to leave it unset.
        if (list[i].isBoss || list[i].DPSUnit) {
            throw DataFault("questBosses entry " + std::to_string(i + 1) + " (\"" + list[i].id +
                            "\") must be neither a wave boss nor the damage-test enemy");
        }
    }
}

// Exactly the tutorial's two ordinary enemies.
void checkTutorialEnemies(const std::vector<EnemyDesign>& list) {
    // The order matters as well, the first enemy being the one the lone hero stops, but only the
    // count and the flags are checked.
    if (list.size() != 2) {
        throw DataFault("\"tutorial\" lists " + std::to_string(list.size()) +
                        " enemies; it needs 2 (the one the lone hero stops and the one it cannot)");
    }
    for (size_t i = 0; i < list.size(); ++i) {
        if (list[i].isBoss || list[i].DPSUnit) {
            throw DataFault("tutorial entry " + std::to_string(i + 1) + " (\"" + list[i].id +
                            "\") must be neither a boss nor the damage-test enemy");
        }
    }
}

// The last wave is the damage-test enemy, and only the last; boss marks sit on the boss waves.
void checkFiniteList(const std::vector<EnemyDesign>& list, const char* difficulty) {
    for (size_t i = 0; i < list.size(); ++i) {
        const EnemyDesign& design = list[i];
        const std::string where =
            std::string(difficulty) + " wave " + std::to_string(i + 1) + " (\"" + design.id + "\")";
        const bool last = i + 1 == list.size();
        // One comparison catches both mistakes: a last wave without the flag, and the flag on an
        // earlier wave.
        if (last != design.DPSUnit) {
            throw DataFault(where + (last ? " is the last wave and must be the damage-test enemy"
                                          : " is the damage-test enemy but not the last wave"));
        }
        // The last wave is left out because it holds the damage-test enemy, and readKinds refuses
        // a kind with both flags. The rule takes the index from 0, while the message counts waves
        // from 1.
        const bool boss =
            !last && waverules::isBossWave(difficulty, static_cast<int>(i), list.size());
        if (boss != design.isBoss) {
            throw DataFault(where + (boss ? " is a boss wave but its enemy is not a boss"
                                          : " is an ordinary wave but its enemy is a boss"));
        }
    }
}

// The endless list is a table looked up by position, so its length must match exactly, and
// messages count from 0 as the positions do.
void checkEndlessList(const std::vector<EnemyDesign>& list) {
    if (list.size() != kEndlessTemplateCount) {
        throw DataFault(
            "Inf has " + std::to_string(list.size()) + " templates, it needs exactly " +
            std::to_string(kEndlessTemplateCount) +
            " (20 positions of a block, then two alternatives each for positions 18 and 19)");
    }
    for (size_t i = 0; i < list.size(); ++i) {
        const EnemyDesign& design = list[i];
        const std::string where = "Inf template " + std::to_string(i) + " (\"" + design.id + "\")";
        if (design.DPSUnit) {
            throw DataFault(where +
                            " is the damage-test enemy, which the endless schedule never has");
        }
        // Entries from 20 on are alternatives for positions 18 and 19 and must be bosses, so they
        // are not put to the rule as positions of their own. Entry 20, for example, counts as a
        // boss whatever isBossWave would say of index 20.
        const bool boss = i >= 20 || waverules::isBossWave("Inf", static_cast<int>(i), list.size());
        if (boss != design.isBoss) {
            throw DataFault(where +
                            (boss ? " sits on a boss position but its enemy is not a boss"
                                  : " sits on an ordinary position but its enemy is a boss"));
        }
    }
}

}  // namespace

// Returns content only when every check has passed; any failure leaves by exception, so no
// half-read schedule gets out.
WaveContent WaveContent::load(const std::filesystem::path& enemiesFile,
                              const std::filesystem::path& wavesFile) {
    // Read outside the try block, since the handler below puts the waves file's name in front of a
    // fault.
    const std::map<std::string, EnemyDesign> kinds =
        readKinds(readJsonFile(enemiesFile), DataPlace(enemiesFile));
    const json data = readJsonFile(wavesFile);
    const DataPlace top(wavesFile);
    WaveContent content;
    try {
        // Both times must be above 0, with 3600 seconds as the upper limit.
        const NumberRange seconds = NumberRange::above(0, 3600).of("seconds");
        content.timeBetweenWaves = readNumber(data, "timeBetweenWaves", top, seconds);
        content.firstCountdown = readNumber(data, "firstCountdown", top, seconds);
        content.enemySpawnCount = readWholeNumber(data, "enemySpawnCount", top, 1, 1000);
        content.easy = readWaves(data, "Easy", kinds, top);
        content.hard = readWaves(data, "Hard", kinds, top);
        content.hell = readWaves(data, "Hell", kinds, top);
        content.inf = readWaves(data, "Inf", kinds, top);
        content.questBosses = readWaves(data, "questBosses", kinds, top);
        checkQuestBosses(content.questBosses);
        content.tutorial = readWaves(data, "tutorial", kinds, top);
        checkTutorialEnemies(content.tutorial);
        // Length comes first, so an Easy list of 10 waves is reported as too short rather than for
        // the marks on its waves.
        requireLength(content.easy, "Easy", 19,
                      "boss waves 5, 10, 15 and 18, then the damage-test enemy");
        requireLength(content.hard, "Hard", 19,
                      "boss waves 5, 10, 15 and 18, then the damage-test enemy");
        requireLength(content.hell, "Hell", 25,
                      "boss waves 5, 10, 15 and 18 to 24, then the damage-test enemy");
        checkFiniteList(content.easy, "Easy");
        checkFiniteList(content.hard, "Hard");
        checkFiniteList(content.hell, "Hell");
        checkEndlessList(content.inf);
    } catch (const DataFault& fault) {
        // Only DataFault is caught; other errors pass through with their message unchanged.
        throw std::runtime_error(wavesFile.string() + ": " + fault.what());
    }
    return content;
}

// Loaded on the first call and kept for the rest of the program, so references to it may be held.
// If loading throws, the static stays uninitialised and the next call tries again.
const WaveContent& WaveContent::standard() {
    static const WaveContent content = load(dataPath("enemies.json"), dataPath("waves.json"));
    return content;
}

}  // namespace game
