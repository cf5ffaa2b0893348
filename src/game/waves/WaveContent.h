#pragma once

#include <filesystem>
#include <string>
#include <vector>

#include "engine/render/Color.h"

namespace game {

/// How an enemy looks: a generated figure of `size` world units in `color`, with details in
/// `accent` (eyes, horns, wings, trim).
struct EnemyLook {
    std::string mesh;  // a body plan of EnemyModel, or "sphere", "box", "cone" or "cylinder"
    float size = 1.0f;
    engine::Color color;
    engine::Color accent;
};

/// One enemy template as the designer wrote it: a kind from data/enemies.json with the
/// overrides of its wave in data/waves.json.
struct EnemyDesign {
    std::string id;
    std::string name;
    std::string nameKR;
    std::string image;  // the picture the hero information window shows
    float speed = 2.0f;
    float startHealth = 100.0f;
    bool isBoss = false;
    bool DPSUnit = false;
    EnemyLook look;
};

/// The wave schedule's content: the spawner's tuning and one template list per difficulty.
/// Entry i of a list is the template of wave i + 1 (Inf: of position i of a block, then the
/// alternatives for positions 18 and 19).
struct WaveContent {
    float timeBetweenWaves = 10.0f;
    float firstCountdown = 10.0f;
    int enemySpawnCount = 3;
    std::vector<EnemyDesign> easy;
    std::vector<EnemyDesign> hard;
    std::vector<EnemyDesign> hell;
    std::vector<EnemyDesign> inf;
    std::vector<EnemyDesign> questBosses;  // easy, normal, hard
    /// The tutorial's two scripted enemies: the first meets the lone hero and dies, the second
    /// is too strong for it and falls to the merged hero.
    std::vector<EnemyDesign> tutorial;

    /// The Easy/Hard list the spawner plays in `difficulty` (Hard's in "Hard", else Easy's).
    const std::vector<EnemyDesign>& finiteList(const std::string& difficulty) const {
        return difficulty == "Hard" ? hard : easy;
    }

    /// Reads the enemy kinds and the wave lists and checks them: every list long enough for its
    /// difficulty's schedule, the damage-test enemy last and only last, boss marks on exactly
    /// the boss waves. Throws std::runtime_error naming the file and what is wrong.
    static WaveContent load(const std::filesystem::path& enemiesFile,
                            const std::filesystem::path& wavesFile);
    /// The content of the game's data folder, read once.
    static const WaveContent& standard();
};

}  // namespace game
