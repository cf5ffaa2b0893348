#pragma once

#include <optional>
#include <string>

#include "engine/core/Component.h"
#include "engine/ui/Image.h"
#include "game/state/HeroTier.h"

namespace game {

/// An enemy's health, its slow and stop effects, and its death. Heroes and projectiles find
/// enemies by the tag "Enemy" and call TakeDamage, Slow and Stop.
class Enemy final : public engine::ComponentOf<Enemy> {
public:
    static constexpr const char* kClassName = "Enemy";

    float speed = 2.0f;  // walking speed in world units per second of game time
    float startHealth = 100.0f;
    bool DPSUnit = false;  // the damage-test enemy of the last wave
    std::string name;
    std::string nameKR;
    engine::Ref<engine::Image> healthBar;
    float health = 0.0f;
    bool frozen = false;     // a slow is in effect
    bool paralyzed = false;  // a stop is in effect, including its one-second tail
    std::string enemyImage;
    bool dead = false;

    /// Takes `damage` off the health, redraws the bar, and dies at 0 or less. Returns the health
    /// it actually lost: no more than it had left, nothing once at 0, nothing for a heal.
    double TakeDamage(float damage, std::optional<HeroTier> by = {});
    /// Walks at (1 - fraction) of its speed for 1 s, unless already slowed or stopped.
    void Slow(float fraction);
    /// Stands still for 2 s, then cannot be stopped again for 1 s.
    void Stop();
    /// Leaves the board once, paying the quest-boss rewards; the damage-test enemy records the
    /// damage it took and ends the battle.
    void Die();
    /// The damage-test enemy's result: the damage it took becomes the battle's boss damage and
    /// the battle can be won.
    void recordDamageTest() const;

    void describe(engine::FieldVisitor& v) override;
    void onFirstFrame() override;

private:
    engine::Routine slowRoutine(float fraction);
    engine::Routine stopRoutine();
    void setWalkingSpeed(float walkingSpeed);
};

}  // namespace game
