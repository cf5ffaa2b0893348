/*
 * Walks an enemy along the checkpoints and settles what happens at the end of the path. Each
 * physics step moves it straight towards targetCheckpoint; on arrival nextCheckpoint turns it and
 * picks the next target, or hands over to endOfPath, which takes lives or records the damage test
 * and removes the object.
 */
#include "game/waves/EnemyMovement.h"

#include <algorithm>

#include "engine/core/Scene.h"
#include "game/audio/AudioManager.h"
#include "game/state/LifeCosts.h"
#include "game/state/PlayerStats.h"
#include "game/waves/Enemy.h"
#include "game/waves/EnemyCheckpoint.h"
#include "game/waves/QuestBosses.h"
#include "game/waves/WaveSpawner.h"

namespace game {

void EnemyMovement::describe(engine::FieldVisitor& v) {
    v.value("speed", speed);
    v.value("targetCheckpoint", targetCheckpoint);
    v.value("enemy", enemy);
    v.value("index", index);
    v.value("isBoss", isBoss);
    v.value("healthbar", healthbar);
}

void EnemyMovement::onFirstFrame() {
    enemy = object().getComponent<Enemy>();
    // The Enemy component must be on the same object, as it is used without a check. With no
    // checkpoints the target stays empty and the enemy stands still.
    speed = enemy->speed;
    targetCheckpoint = EnemyCheckpoint::checkpoints.empty() ? engine::Ref<engine::Object>()
                                                            : EnemyCheckpoint::checkpoints.front();
}

void EnemyMovement::onPhysicsStep(float step) {
    if (!targetCheckpoint || object().isRemovePending()) {
        return;
    }
    const engine::Vec3 d = targetCheckpoint->position() - object().position();
    const float length = glm::length(d);
    // Skipped when it stands exactly on the checkpoint, where dividing by the length would fail.
    // Otherwise speed 2 and a step of 0.02 s move it 0.04 units.
    if (length > 0.0f) {
        object().translate(d / length * speed * step);
    }
    if (glm::distance(targetCheckpoint->position(), object().position()) < kArrivalDistance) {
        nextCheckpoint();
    }
}

void EnemyMovement::nextCheckpoint() {
    // Every corner is taken as the same quarter turn. The bar is turned back by the same angle so
    // that it keeps its facing while the body turns.
    object().setLocalRotation(object().localRotation() * engine::yawRotation(-90.0f));
    if (healthbar) {
        healthbar->setLocalRotation(healthbar->localRotation() * engine::yawRotation(90.0f));
    }
    // The size is cast before subtracting, so an empty list gives -1 instead of wrapping round to
    // a huge unsigned value.
    if (index >= static_cast<int>(EnemyCheckpoint::checkpoints.size()) - 1) {
        endOfPath();
        return;
    }
    index += 1;
    targetCheckpoint = EnemyCheckpoint::checkpoints[static_cast<size_t>(index)];
}

void EnemyMovement::endOfPath() {
    Enemy& self = *enemy;
    // Tested first, so the damage-test enemy costs no lives whatever its name or boss mark.
    if (self.DPSUnit) {
        self.recordDamageTest();
        scene().remove(object());
        WaveSpawner::EnemiesAlive -= 1;
    } else if (isQuestBoss(object().name())) {
        PlayerStats::Lives = std::max(PlayerStats::Lives - kLivesTakenByBoss, 0);
        playSound("LostLife");
        scene().remove(object());
    } else if (isBoss) {
        // Five lives, but never below none: the counters show 0 after the last life, not -1.
        PlayerStats::Lives = std::max(PlayerStats::Lives - kLivesTakenByBoss, 0);
        WaveSpawner::EnemiesAlive -= 1;
        scene().remove(object());
    } else {
        // With no lives left the count stays at 0 and the sound is not played.
        if (PlayerStats::Lives >= 1) {
            PlayerStats::Lives -= 1;
            playSound("LostLife");
        }
        WaveSpawner::EnemiesAlive -= 1;
        scene().remove(object());
    }
    // An empty target makes onPhysicsStep return at once, so the end of the path cannot be handled
    // twice.
    targetCheckpoint.reset();
}

}  // namespace game
