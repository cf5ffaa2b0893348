#include "game/waves/WaveContent.h"
#include "game/state/JsonFile.h"
#include "game/waves/EnemyModel.h"

#include <algorithm>
#include <cmath>
#include <fstream>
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

// A fault in one file; the loader adds the file's name.
struct DataFault : std::runtime_error {
    using std::runtime_error::runtime_error;
};

const json& member(const json& object, const char* key, const std::string& where) {
    if (!object.is_object() || !object.contains(key)) {
        throw DataFault(where + " has no \"" + key + "\"");
    }
    return object.at(key);
}

std::string text(const json& object, const char* key, const std::string& where) {
    const json& value = member(object, key, where);
    if (!value.is_string() || value.get<std::string>().empty()) {
        throw DataFault(where + ": \"" + key + "\" must be a text that is not empty");
    }
    return value.get<std::string>();
}

float positive(const json& value, const char* key, const std::string& where) {
    const std::optional<float> number = asFiniteFloat(value);
    if (!number || *number <= 0.0f) {
        throw DataFault(where + ": \"" + key + "\" must be a number above 0, at most 3.4e38");
    }
    return *number;
}

bool flag(const json& object, const char* key, const std::string& where) {
    if (!object.contains(key)) {
        return false;
    }
    if (!object.at(key).is_boolean()) {
        throw DataFault(where + ": \"" + key + "\" must be true or false");
    }
    return object.at(key).get<bool>();
}

engine::Color colour(const json& value, const std::string& where) {
    if (!value.is_array() || (value.size() != 3 && value.size() != 4)) {
        throw DataFault(
            where +
            ": \"color\" must be [red, green, blue] or [red, green, blue, alpha], 0 to 255");
    }
    int channels[4] = {0, 0, 0, 255};
    for (size_t i = 0; i < value.size(); ++i) {
        if (!value[i].is_number_integer() || value[i].get<long long>() < 0 ||
            value[i].get<long long>() > 255) {
            throw DataFault(where + ": \"color\" channels must be whole numbers from 0 to 255");
        }
        channels[i] = value[i].get<int>();
    }
    return engine::Color::fromBytes(channels[0], channels[1], channels[2], channels[3]);
}

EnemyLook look(const json& value, const std::string& where) {
    const std::string lookWhere = where + " look";
    EnemyLook result;
    result.mesh = text(value, "mesh", lookWhere);
    const std::vector<std::string>& models = enemyModelNames();
    const bool primitive = result.mesh == "sphere" || result.mesh == "box" ||
                           result.mesh == "cone" || result.mesh == "cylinder";
    if (!primitive && std::find(models.begin(), models.end(), result.mesh) == models.end()) {
        std::string known;
        for (const std::string& model : models) {
            known += model + ", ";
        }
        throw DataFault(lookWhere + ": unknown mesh \"" + result.mesh + "\" (" + known +
                        "sphere, box, cone or cylinder)");
    }
    result.size = positive(member(value, "size", lookWhere), "size", lookWhere);
    result.color = colour(member(value, "color", lookWhere), lookWhere);
    result.accent = value.contains("accent")
                        ? colour(value.at("accent"), lookWhere + " accent")
                        : engine::Color(result.color.r * 0.55f, result.color.g * 0.55f,
                                        result.color.b * 0.55f, result.color.a);
    return result;
}

std::map<std::string, EnemyDesign> readKinds(const json& data) {
    const json& list = member(data, "enemies", "the file");
    if (!list.is_array() || list.empty()) {
        throw DataFault("\"enemies\" must be a list of enemies");
    }
    std::map<std::string, EnemyDesign> kinds;
    for (size_t i = 0; i < list.size(); ++i) {
        const std::string where = "enemy " + std::to_string(i);
        EnemyDesign design;
        design.id = text(list[i], "id", where);
        const std::string named = "enemy \"" + design.id + "\"";
        design.name = text(list[i], "name", named);
        design.nameKR = text(list[i], "nameKR", named);
        design.image = text(list[i], "image", named);
        design.speed = positive(member(list[i], "speed", named), "speed", named);
        design.startHealth = positive(member(list[i], "startHealth", named), "startHealth", named);
        design.isBoss = flag(list[i], "isBoss", named);
        design.DPSUnit = flag(list[i], "DPSUnit", named);
        design.look = look(member(list[i], "look", named), named);
        if (isQuestBoss(design.name)) {
            throw DataFault(named + ": the name \"" + design.name + "\" belongs to a quest boss");
        }
        if (design.isBoss && design.DPSUnit) {
            throw DataFault(named + " cannot be both a boss and the damage-test enemy");
        }
        if (!kinds.emplace(design.id, design).second) {
            throw DataFault("enemy \"" + design.id + "\" is listed twice");
        }
    }
    return kinds;
}

std::vector<EnemyDesign> readList(const json& data, const char* difficulty,
                                  const std::map<std::string, EnemyDesign>& kinds) {
    const json& list = member(data, difficulty, "the file");
    if (!list.is_array()) {
        throw DataFault(std::string("\"") + difficulty + "\" must be a list of waves");
    }
    std::vector<EnemyDesign> designs;
    for (size_t i = 0; i < list.size(); ++i) {
        const std::string where = std::string(difficulty) + " entry " + std::to_string(i + 1);
        const std::string id = text(list[i], "enemy", where);
        const auto kind = kinds.find(id);
        if (kind == kinds.end()) {
            throw DataFault(where + ": unknown enemy \"" + id + "\"");
        }
        EnemyDesign design = kind->second;
        if (list[i].contains("startHealth")) {
            design.startHealth = positive(list[i].at("startHealth"), "startHealth", where);
        }
        if (list[i].contains("speed")) {
            design.speed = positive(list[i].at("speed"), "speed", where);
        }
        designs.push_back(std::move(design));
    }
    return designs;
}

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
        if (list[i].isBoss || list[i].DPSUnit) {
            throw DataFault("questBosses entry " + std::to_string(i + 1) + " (\"" + list[i].id +
                            "\") must be neither a wave boss nor the damage-test enemy");
        }
    }
}

// Exactly the tutorial's two ordinary enemies.
void checkTutorialEnemies(const std::vector<EnemyDesign>& list) {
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
        if (last != design.DPSUnit) {
            throw DataFault(where + (last ? " is the last wave and must be the damage-test enemy"
                                          : " is the damage-test enemy but not the last wave"));
        }
        const bool boss =
            !last && waverules::isBossWave(difficulty, static_cast<int>(i), list.size());
        if (boss != design.isBoss) {
            throw DataFault(where + (boss ? " is a boss wave but its enemy is not a boss"
                                          : " is an ordinary wave but its enemy is a boss"));
        }
    }
}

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
        const bool boss = i >= 20 || waverules::isBossWave("Inf", static_cast<int>(i), list.size());
        if (boss != design.isBoss) {
            throw DataFault(where +
                            (boss ? " sits on a boss position but its enemy is not a boss"
                                  : " sits on an ordinary position but its enemy is a boss"));
        }
    }
}

int readCount(const json& data, const char* key) {
    const json& value = member(data, key, "the file");
    if (!value.is_number_integer() || value.get<long long>() < 1 || value.get<long long>() > 1000) {
        throw DataFault(std::string("\"") + key + "\" must be a whole number from 1 to 1000");
    }
    return value.get<int>();
}

float readSeconds(const json& data, const char* key) {
    const json& value = member(data, key, "the file");
    if (!value.is_number() || !std::isfinite(value.get<double>()) || value.get<double>() <= 0.0 ||
        value.get<double>() > 3600.0) {
        throw DataFault(std::string("\"") + key +
                        "\" must be a number of seconds above 0, at most 3600");
    }
    return value.get<float>();
}

}  // namespace

WaveContent WaveContent::load(const std::filesystem::path& enemiesFile,
                              const std::filesystem::path& wavesFile) {
    std::map<std::string, EnemyDesign> kinds;
    try {
        kinds = readKinds(readJsonFile(enemiesFile));
    } catch (const DataFault& fault) {
        throw std::runtime_error(enemiesFile.string() + ": " + fault.what());
    } catch (const json::exception& error) {
        throw std::runtime_error(enemiesFile.string() + ": " + error.what());
    }
    WaveContent content;
    try {
        const json data = readJsonFile(wavesFile);
        content.timeBetweenWaves = readSeconds(data, "timeBetweenWaves");
        content.firstCountdown = readSeconds(data, "firstCountdown");
        content.enemySpawnCount = readCount(data, "enemySpawnCount");
        content.easy = readList(data, "Easy", kinds);
        content.hard = readList(data, "Hard", kinds);
        content.hell = readList(data, "Hell", kinds);
        content.inf = readList(data, "Inf", kinds);
        content.questBosses = readList(data, "questBosses", kinds);
        checkQuestBosses(content.questBosses);
        content.tutorial = readList(data, "tutorial", kinds);
        checkTutorialEnemies(content.tutorial);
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
        throw std::runtime_error(wavesFile.string() + ": " + fault.what());
    } catch (const json::exception& error) {
        throw std::runtime_error(wavesFile.string() + ": " + error.what());
    }
    return content;
}

const WaveContent& WaveContent::standard() {
    static const WaveContent content = load(dataPath("enemies.json"), dataPath("waves.json"));
    return content;
}

}  // namespace game
