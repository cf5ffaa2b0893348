#pragma once

#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"

namespace game {

class Enemy;

/// Keeps the player's eye on what matters on the path: while a boss walks it, a wide health bar
/// with the boss's name stands at the top of the board; an arrow at the edge of the board's band
/// points at a boss, or else at the enemy nearest the path's end when it is close to it, whenever
/// the view does not show that enemy (the close view often does not).
class BossWatch final : public engine::ComponentOf<BossWatch> {
public:
    static constexpr const char* kClassName = "BossWatch";

    engine::Ref<engine::Object> bar;  // shown while a boss walks
    engine::Ref<engine::Image> barFill;
    engine::Ref<engine::Text> barName;
    engine::Ref<engine::Object> arrow;     // shown while it points
    engine::Ref<engine::Text> arrowGlyph;  // "▲" or "▼"
    /// The rows of the board between the interface's bars, in canvas pixels from the top.
    float clearTopPixel = 0.0f;
    float clearBottomPixel = 0.0f;

    void describe(engine::FieldVisitor& v) override;
    void onFrame(float deltaTime) override;

private:
    /// Looks over the path for the boss and the enemy nearest its end.
    void look();
    void showBar(const Enemy* boss);
    void point(const engine::Object* target, bool boss);
    /// How far an enemy at `at` heading for checkpoint `next` still has to walk.
    float distanceToEnd(engine::Vec3 at, int next) const;

    // The path's checkpoints and, for each, the walk from it to the end, taken once.
    std::vector<engine::Vec3> checkpoints_;
    std::vector<float> walkFrom_;
    int framesToLook_ = 0;
    engine::Ref<Enemy> boss_;
    engine::Ref<engine::Object> nearest_;

    engine::Ref<Enemy> barOf_;
    bool barShown_ = false;
    engine::Ref<engine::Object> pointedAt_;
    bool arrowShown_ = false;
};

}  // namespace game
