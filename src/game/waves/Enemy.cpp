/*
 * Holds an enemy's health and carries out hits, slows, stops and death. TakeDamage lowers the
 * health and calls Die at zero, which removes the object, pays any quest reward and lowers the
 * count of living enemies. Slow and Stop start timed routines that change the speed in
 * EnemyMovement, while this component's own speed stays as the base value to return to.
 */
#include "game/waves/Enemy.h"

#include <algorithm>

#include "engine/physics/SphereCollider.h"
#include "game/effects/HitFeedback.h"

#include "engine/core/Scene.h"
#include "engine/render/Color.h"
#include "game/audio/AudioManager.h"
#include "game/state/BattleFlags.h"
#include "game/state/PlayerStats.h"
#include "game/waves/EnemyMovement.h"
#include "game/waves/QuestBosses.h"
#include "game/waves/WaveSpawner.h"

namespace game {

namespace {

constexpr engine::Color kBarYellow{1.0f, 0.92156863f, 0.015686275f, 1.0f};
constexpr engine::Color kBarRed{1.0f, 0.0f, 0.0f, 1.0f};

}  // namespace

void Enemy::describe(engine::FieldVisitor& v) {
    v.value("speed", speed);
    v.value("startHealth", startHealth);
    v.value("DPSUnit", DPSUnit);
    v.value("name", name);
    v.value("nameKR", nameKR);
    v.value("healthBar", healthBar);
    v.value("health", health);
    v.value("frozen", frozen);
    v.value("paralyzed", paralyzed);
    v.value("enemyImage", enemyImage);
    v.value("dead", dead);
}

void Enemy::onFirstFrame() {
    frozen = false;
    paralyzed = false;
    // Health is filled here, so startHealth must have its final value before the first frame.
    health = startHealth;
}

double Enemy::TakeDamage(float damage, std::optional<HeroTier> by) {
    const float before = health;
    health -= damage;
    HitFeedback::hit(object(), damage, by);
    if (healthBar) {
        healthBar->setFillAmount(health / startHealth);
        // The tests run in order and the later one overrides: with 100 start health, 59 left turns
        // the bar yellow and 24 turns it red.
        if (health / startHealth < 0.6f) {
            healthBar->setColor(kBarYellow);
        }
        if (health / startHealth < 0.25f) {
            healthBar->setColor(kBarRed);
        }
    }
    // The lines after this still read health, and Die itself reads the name after asking for
    // removal, so the object has to outlive the remove call.
    if (health <= 0.0f) {
        Die();
    }
    // A difference of two floats is exact as a double, so the losses of one enemy's hits add up
    // to its start health less what it has left.
    const double lost =
        static_cast<double>(std::max(before, 0.0f)) - static_cast<double>(std::max(health, 0.0f));
    return std::max(lost, 0.0);
}

void Enemy::Die() {
    // An enemy that already left at the end of the path is not killed on its way out.
    if (dead || object().isRemovePending()) {
        return;
    }
    // Set before anything is paid or counted, so a second lethal hit returns at the check above
    // and neither the reward nor the count is applied twice.
    dead = true;
    const auto* body = object().getComponent<engine::SphereCollider>();
    HitFeedback::kill(object(), body != nullptr ? body->radius * 2.0f : 1.0f);
    scene().remove(object());
    playSound("EnemyDeath2");
    if (DPSUnit) {
        // Killing the damage-test enemy ends the battle as if it had walked the whole path.
        recordDamageTest();
    }
    const std::string& objectName = object().name();
    if (objectName == kEasyBossQuest) {
        PlayerStats::Money += 200;
        playSound("DiamondToGold");
    } else if (objectName == kNormalBossQuest) {
        PlayerStats::Money += 500;
        playSound("DiamondToGold");
    } else if (objectName == kHardBossQuest) {
        PlayerStats::Money += 800;
        playSound("DiamondToGold");
        startQuestDamageBuff(90.0f);
    }
    WaveSpawner::EnemiesAlive -= 1;
}

void Enemy::recordDamageTest() const {
    // Health is not floored, so the killing hit counts in full: 1000 start health ending at -20
    // records 1020, while reaching the path's end with 400 left records 600.
    BattleFlags::DPS = startHealth - health;
    BattleFlags::dpsDead = true;
}

void Enemy::setWalkingSpeed(float walkingSpeed) {
    if (auto* movement = object().getComponent<EnemyMovement>()) {
        movement->speed = walkingSpeed;
    }
}

// Slows do not stack or extend: a new one is ignored until the running one ends.
void Enemy::Slow(float fraction) {
    if (frozen || paralyzed) {
        return;
    }
    startRoutine(slowRoutine(fraction));
}

engine::Routine Enemy::slowRoutine(float fraction) {
    frozen = true;
    // Worked from the base speed, not the current one: speed 2 and fraction 0.3 give 1.4.
    setWalkingSpeed(speed * (1.0f - fraction));
    co_await engine::WaitSeconds(1.0f);
    setWalkingSpeed(speed);
    frozen = false;
}

void Enemy::Stop() {
    if (paralyzed) {
        return;
    }
    startRoutine(stopRoutine());
}

engine::Routine Enemy::stopRoutine() {
    paralyzed = true;
    setWalkingSpeed(0.0f);
    co_await engine::WaitSeconds(2.0f);
    setWalkingSpeed(speed);
    // It walks at full speed again during this second, but paralyzed is still true, so both Slow
    // and Stop are turned away for 3 s in total.
    co_await engine::WaitSeconds(1.0f);
    paralyzed = false;
}

}  // namespace game
