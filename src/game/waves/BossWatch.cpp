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
constexpr float kBarRoom = 40.0f;  // the boss bar's height at the band's top
constexpr engine::Color kBossArrow{1.0f, 0.25f, 0.2f, 1.0f};
constexpr engine::Color kNearEndArrow{1.0f, 0.65f, 0.15f, 1.0f};

bool isBoss(const engine::Object& enemy) {
    const auto* movement = enemy.getComponent<EnemyMovement>();
    return (movement != nullptr && movement->isBoss) || isQuestBoss(enemy.name());
}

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

float BossWatch::distanceToEnd(const engine::Object& enemy) {
    const auto* movement = enemy.getComponent<EnemyMovement>();
    const auto& checkpoints = EnemyCheckpoint::checkpoints;
    if (movement == nullptr || checkpoints.empty()) {
        return std::numeric_limits<float>::infinity();
    }
    size_t next = static_cast<size_t>(std::max(movement->index, 0));
    if (next >= checkpoints.size()) {
        next = checkpoints.size() - 1;
    }
    float left = 0.0f;
    engine::Vec3 from = enemy.position();
    for (size_t i = next; i < checkpoints.size(); ++i) {
        if (!checkpoints[i]) {
            continue;
        }
        const engine::Vec3 to = checkpoints[i]->position();
        left += std::hypot(to.x - from.x, to.z - from.z);
        from = to;
    }
    return left;
}

void BossWatch::onFrame(float /*deltaTime*/) {
    if (!FloatingSigns::shown) {
        return;
    }
    const Enemy* boss = nullptr;
    const engine::Object* nearest = nullptr;
    float nearestLeft = MomentSettings::standard().nearEndDistance;
    for (const engine::Ref<engine::Object>& held : WaveSpawner::enemies) {
        const engine::Object* enemy = held.get();
        if (enemy == nullptr || enemy->isRemovePending()) {
            continue;
        }
        const auto* component = enemy->getComponent<Enemy>();
        if (component == nullptr || component->dead) {
            continue;
        }
        if (boss == nullptr && !component->DPSUnit && isBoss(*enemy)) {
            boss = component;
        }
        const float left = distanceToEnd(*enemy);
        if (left < nearestLeft) {
            nearestLeft = left;
            nearest = enemy;
        }
    }
    showBar(boss);
    point(boss != nullptr ? &boss->object() : nearest, boss != nullptr);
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
    const bool above = pixel.z > 0.0f && pixel.y < clearTopPixel;
    // Under the boss's bar when it shows, so that the two do not cover each other.
    const float topInset = barShown_ ? kArrowInset + kBarRoom : kArrowInset;
    const float y = above ? clearTopPixel + topInset : clearBottomPixel - kArrowInset;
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
