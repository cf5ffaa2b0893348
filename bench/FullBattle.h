#pragma once

// The busiest battle the benchmarks measure: an Easy battle past its opening with heroes on the
// board nodes and enemies spread along the path, built through the same calls a player's summons
// and the waves make.

#include <algorithm>
#include <optional>
#include <sstream>
#include <stdexcept>
#include <string>

#include "app/GameSession.h"
#include "app/HeadlessDriver.h"
#include "engine/core/Scene.h"
#include "game/board/BuildManager.h"
#include "game/board/Node.h"
#include "game/combat/HeroBase.h"
#include "game/state/HeroTier.h"
#include "game/state/PlayerStats.h"
#include "game/waves/Enemy.h"
#include "game/waves/WaveSpawner.h"

namespace bench {

/// So much health that no hero kills an enemy while it is measured.
constexpr float kEndlessHealth = 1e30f;
/// Enemies that left at the end of the path are replaced every this many frames.
constexpr int kTopUpFrames = 30;
/// About the frames an enemy takes to walk the whole path at normal speed: the enemies are spread
/// over it.
constexpr double kPathFrames = 1500.0;

/// Which heroes stand on the board: one tier everywhere, or the four tiers in turn.
enum class Board { Common = 0, Legendary = 3, EveryTier = 4 };

inline game::HeroTier tierOfNode(Board board, size_t node) {
    if (board == Board::EveryTier) {
        return static_cast<game::HeroTier>(node % 4);
    }
    return static_cast<game::HeroTier>(static_cast<int>(board));
}

inline const char* boardName(Board board) {
    switch (board) {
        case Board::Common:
            return "common";
        case Board::Legendary:
            return "legendary";
        case Board::EveryTier:
            return "every tier";
    }
    return "?";
}

/// A headless session driven like a script; a line the driver refuses is a broken benchmark.
class Session {
public:
    void run(const std::string& line) {
        if (const auto error = driver_.runLine(line)) {
            throw std::runtime_error(line + ": " + *error);
        }
    }
    void frame() { session_.runFrame(app::HeadlessDriver::kFrameSeconds); }
    engine::Scene& scene() { return session_.engine().scene(); }
    app::GameSession& game() { return session_; }

    /// The stored keys a battle start needs, so no tutorial takes over.
    void prepareBattleStart() {
        run("set TutorialDone int 1");
        run("set Difficulty string \"Easy\"");
    }

private:
    app::GameSession session_{std::nullopt};
    std::ostringstream sink_;
    app::HeadlessDriver driver_{session_, sink_};
};

/// An Easy battle past its opening, with heroes on `heroes` board nodes (every node when
/// negative) and `enemies` enemies spread along the path that nothing kills and that cost no
/// battle.
class FullBattle {
public:
    FullBattle(Board board, bool doubleSpeed, int enemies = 50, int heroes = -1)
        : enemies_(enemies) {
        session_.prepareBattleStart();
        session_.run("load 1");
        session_.run("frames 150");
        if (doubleSpeed) {
            session_.run("call GameManager.Speed2");
        }
        // Enough lives that the enemies leaving at the end of the path never end the battle.
        game::PlayerStats::Lives = 1'000'000'000;
        placeHeroes(board, heroes);
        const auto spawners = session_.scene().findComponents<game::WaveSpawner>();
        if (spawners.empty() || spawners.front()->enemyPrefabs.empty()) {
            throw std::runtime_error("the battle has no wave spawner with enemy templates");
        }
        spawner_ = spawners.front();
        // Evenly spaced in time, so spread along the path.
        const double spacing = kPathFrames / std::max(enemies_, 1) / (doubleSpeed ? 2.0 : 1.0);
        double due = 0.0;
        for (int i = 0; i < enemies_; ++i) {
            spawnEnemy(i);
            for (due += spacing; due >= 1.0; due -= 1.0) {
                session_.frame();
            }
        }
        topUp();
    }

    void frame() { session_.frame(); }
    Session& session() { return session_; }

    /// Replaces the enemies that left at the end of the path.
    void topUp() {
        for (int live = liveEnemies(); live < enemies_; ++live) {
            spawnEnemy(spawned_);
        }
    }

    int liveEnemies() { return static_cast<int>(session_.scene().findAllWithTag("Enemy").size()); }
    int heroes() {
        return static_cast<int>(session_.scene().findComponents<game::HeroBase>().size());
    }
    int objects() { return static_cast<int>(session_.scene().objects().size()); }
    int engagedHeroes() {
        int engaged = 0;
        for (const game::HeroBase* hero : session_.scene().findComponents<game::HeroBase>()) {
            engaged += hero->target ? 1 : 0;
        }
        return engaged;
    }

private:
    // As a summon does: each node selected in turn and the hero placed on it.
    void placeHeroes(Board kind, int heroes) {
        game::BuildManager& board = *game::BuildManager::instance;
        const size_t count =
            heroes < 0 ? board.children.size() : std::min(board.children.size(), size_t(heroes));
        for (size_t i = 0; i < count; ++i) {
            const game::HeroTier tier = tierOfNode(kind, i);
            const auto& templates = board.templates(tier);
            if (templates.empty()) {
                throw std::runtime_error("the battle has no hero templates of a tier");
            }
            const size_t hero = i % templates.size();
            board.selectedNode = board.children[i]->object();
            board.placeHero(*templates[hero], game::heroName(static_cast<int>(hero), tier));
        }
        board.selectedNode.reset();
    }

    // A copy of an ordinary wave's enemy at the spawn point, as a wave places it.
    void spawnEnemy(int n) {
        const auto& templates = spawner_->enemyPrefabs;
        const auto& original = *templates[static_cast<size_t>(n) % 4];
        engine::Object& enemy = session_.scene().instantiate(
            original, spawner_->spawnPoint->position(), spawner_->spawnPoint->rotation());
        if (auto* stats = enemy.getComponent<game::Enemy>()) {
            stats->startHealth = kEndlessHealth;
            stats->health = kEndlessHealth;
        }
        ++spawned_;
    }

    Session session_;
    game::WaveSpawner* spawner_ = nullptr;
    int enemies_;
    int spawned_ = 0;
};

}  // namespace bench
