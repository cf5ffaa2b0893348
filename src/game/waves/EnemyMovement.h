#pragma once

#include "engine/core/Component.h"

namespace game {

class Enemy;

/// Walks an enemy from checkpoint to checkpoint in the physics step, and settles what reaching
/// the end of the path costs.
class EnemyMovement final : public engine::ComponentOf<EnemyMovement> {
public:
    static constexpr const char* kClassName = "EnemyMovement";
    static constexpr float kArrivalDistance = 0.2f;

    float speed = 0.0f;  // the current walking speed; slows and stops change it
    engine::Ref<engine::Object> targetCheckpoint;
    engine::Ref<Enemy> enemy;
    int index = 0;
    bool isBoss = false;
    engine::Ref<engine::Object> healthbar;

    void describe(engine::FieldVisitor& v) override;
    void onFirstFrame() override;
    void onPhysicsStep(float step) override;

private:
    void nextCheckpoint();
    void endOfPath();
};

}  // namespace game
