/*
 * Picks the enemy worth watching and keeps a boss bar and an edge arrow in step with it. Every
 * kFramesBetweenLooks frames look() scans WaveSpawner::enemies and stores a boss and the enemy
 * nearest the path's end; in between, onFrame works from those two stored references. Each frame
 * showBar runs before point, because point reads barShown_ to place the arrow. Both remember what
 * they last showed, so switching on, naming, colouring and logging happen on a change, while the
 * fill and the arrow's position are refreshed continuously.
 */
#include "game/waves/BossWatch.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "engine/core/Scene.h"
#include "engine/render/Camera.h"
#include "engine/ui/CanvasSpace.h"
#include "game/effects/FloatingSigns.h"
#include "game/effects/MomentLog.h"
#include "game/effects/MomentSettings.h"
#include "game/state/Settings.h"
#include "game/waves/Enemy.h"
#include "game/waves/EnemyCheckpoint.h"
#include "game/waves/EnemyMovement.h"
#include "game/waves/QuestBosses.h"
#include "game/waves/WaveSpawner.h"

namespace game {

namespace {

constexpr float kArrowInset = 44.0f;  // canvas pixels between the band's edge and the arrow
constexpr float kArrowSideMargin = 50.0f;
constexpr float kBarRoom = 40.0f;        // the boss bar's height at the band's top
constexpr int kFramesBetweenLooks = 20;  // three looks a second
constexpr engine::Color kBossArrow{1.0f, 0.25f, 0.2f, 1.0f};
constexpr engine::Color kNearEndArrow{1.0f, 0.65f, 0.15f, 1.0f};

}  // namespace

void BossWatch::describe(engine::FieldVisitor& v) {
    v.value("bar", bar);
    v.value("barFill", barFill);
    v.value("barName", barName);
    v.value("arrow", arrow);
    v.value("arrowGlyph", arrowGlyph);
    v.value("clearTopPixel", clearTopPixel);
    v.value("clearBottomPixel", clearBottomPixel);
}

// Adds the straight stretch to the next checkpoint to the precomputed walk from there, ignoring
// height. Without checkpoints the answer is infinity, which can never beat the limit in look(), so
// no enemy counts as near the end.
float BossWatch::distanceToEnd(engine::Vec3 at, int next) const {
    if (checkpoints_.empty()) {
        return std::numeric_limits<float>::infinity();
    }
    // Clamped at both ends, so an index outside the path still reads a valid entry.
    const size_t to = std::min(static_cast<size_t>(std::max(next, 0)), checkpoints_.size() - 1);
    const engine::Vec3 step = checkpoints_[to] - at;
    return std::hypot(step.x, step.z) + walkFrom_[to];
}

void BossWatch::look() {
    // The positions are copied again only when the number of checkpoints changes; a checkpoint
    // moved later would go unnoticed.
    if (checkpoints_.size() != EnemyCheckpoint::checkpoints.size()) {
        checkpoints_.clear();
        for (const engine::Ref<engine::Object>& checkpoint : EnemyCheckpoint::checkpoints) {
            checkpoints_.push_back(checkpoint ? checkpoint->position() : engine::Vec3(0.0f));
        }
        walkFrom_.assign(checkpoints_.size(), 0.0f);
        // Summed from the end backwards, since each entry needs the one after it. Three
        // checkpoints with legs of 10 and 5 give 15, 5 and 0. The test compares before it
        // decrements, so i runs from the last index down to 1, and an empty path skips the loop.
        for (size_t i = checkpoints_.size(); i-- > 1;) {
            const engine::Vec3 leg = checkpoints_[i] - checkpoints_[i - 1];
            walkFrom_[i - 1] = walkFrom_[i] + std::hypot(leg.x, leg.z);
        }
    }
    boss_.reset();
    nearest_.reset();
    // Starting at the limit rather than infinity makes the one comparison below do two jobs: an
    // enemy must be closer than nearEndDistance and closer than the best so far.
    float nearestLeft = MomentSettings::standard().nearEndDistance;
    for (const engine::Ref<engine::Object>& held : WaveSpawner::enemies) {
        engine::Object* enemy = held.get();
        if (enemy == nullptr || enemy->isRemovePending()) {
            continue;
        }
        auto* component = enemy->getComponent<Enemy>();
        const auto* movement = enemy->getComponent<EnemyMovement>();
        if (component == nullptr || component->dead || movement == nullptr) {
            continue;
        }
        // The first boss in list order wins and is kept for this look. The damage-test enemy never
        // gets the bar, even if its movement is marked as a boss, but it can still become the
        // nearest enemy.
        if (!boss_ && !component->DPSUnit && (movement->isBoss || isQuestBoss(enemy->name()))) {
            boss_ = component;
        }
        const float left = distanceToEnd(enemy->position(), movement->index);
        if (left < nearestLeft) {
            nearestLeft = left;
            nearest_ = enemy;
        }
    }
}

void BossWatch::onFrame(float /*deltaTime*/) {
    if (!FloatingSigns::shown) {
        return;
    }
    // Who to watch is looked for a few times a second; the bar and the arrow follow every frame.
    if (--framesToLook_ <= 0) {
        framesToLook_ = kFramesBetweenLooks;
        look();
    }
    const Enemy* boss = boss_.get();
    // A boss can die between two looks, so the stored reference is checked every frame; the bar
    // then goes at once instead of up to 20 frames later.
    if (boss != nullptr && boss->dead) {
        boss = nullptr;
    }
    showBar(boss);
    // A boss takes precedence over the nearest enemy, even when the boss is in view and needs no
    // arrow.
    point(boss != nullptr ? &boss->object() : nearest_.get(), boss != nullptr);
}

void BossWatch::showBar(const Enemy* boss) {
    if (!bar) {
        return;
    }
    if (boss == nullptr) {
        if (barShown_) {
            bar->setActive(false);
            barShown_ = false;
            barOf_.reset();
        }
        return;
    }
    // Runs when the bar appears or passes to another boss, so the name is set and the moment noted
    // once per boss shown, not every frame.
    if (boss != barOf_.get() || !barShown_) {
        barOf_ = const_cast<Enemy*>(boss);
        barShown_ = true;
        bar->setActive(true);
        if (barName) {
            barName->setText(storedLanguage() == "enEN" || boss->nameKR.empty() ? boss->name
                                                                                : boss->nameKR);
        }
        noteMoment("boss bar " + boss->name);
    }
    // The test avoids dividing by zero, and the clamp is needed because health drops below 0 on a
    // killing hit and can exceed startHealth after a heal.
    if (barFill && boss->startHealth > 0.0f) {
        barFill->setFillAmount(std::clamp(boss->health / boss->startHealth, 0.0f, 1.0f));
    }
}

void BossWatch::point(const engine::Object* target, bool boss) {
    if (!arrow || !arrowGlyph) {
        return;
    }
    const engine::Camera* camera = engine::Camera::main(scene());
    bool hidden = false;
    engine::Vec3 pixel{0.0f};
    if (target != nullptr && camera != nullptr) {
        pixel = camera->worldToScreenPoint(target->position());
        // Hidden means behind the camera, or outside the band's rows or the canvas's width. With
        // no target or no camera it stays false, which takes the arrow down below.
        hidden = pixel.z <= 0.0f || pixel.y < clearTopPixel || pixel.y > clearBottomPixel ||
                 pixel.x < 0.0f || pixel.x > engine::CanvasSpace::current().width();
    }
    if (!hidden) {
        if (arrowShown_) {
            arrow->setActive(false);
            arrowShown_ = false;
            pointedAt_.reset();
        }
        return;
    }
    // An enemy behind the camera has no usable row, so it gets the downward arrow at the bottom
    // edge.
    const bool above = pixel.z > 0.0f && pixel.y < clearTopPixel;
    // Under the boss's bar when it shows, so that the two do not cover each other.
    const float topInset = barShown_ ? kArrowInset + kBarRoom : kArrowInset;
    const float y = above ? clearTopPixel + topInset : clearBottomPixel - kArrowInset;
    // Follows the enemy's column but stays off the sides: on a canvas 1000 wide, x is held between
    // 50 and 950.
    const float x = std::clamp(pixel.x, kArrowSideMargin,
                               engine::CanvasSpace::current().width() - kArrowSideMargin);
    arrowGlyph->setAnchoredPosition(engine::pixelToCanvas({x, y}));
    arrowGlyph->setText(above ? "\u25B2" : "\u25BC");
    if (target != pointedAt_.get() || !arrowShown_) {
        pointedAt_ = const_cast<engine::Object*>(target);
        arrowShown_ = true;
        arrowGlyph->setColor(boss ? kBossArrow : kNearEndArrow);
        arrow->setActive(true);
        noteMoment(std::string("arrow to ") + (boss ? "boss " : "enemy ") + target->name());
    }
}

}  // namespace game
