#include "game/effects/HitFeedback.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "engine/core/Scene.h"
#include "engine/render/Camera.h"
#include "engine/render/ParticleEffect.h"
#include "engine/ui/CanvasSpace.h"

namespace game {

namespace {

constexpr engine::Vec4 kNumberColor{1.0f, 0.95f, 0.55f, 1.0f};
constexpr engine::Color kBurstColor{1.0f, 0.78f, 0.35f, 1.0f};

std::string damageText(float amount) {
    if (amount < 10.0f) {
        const long tenths = std::lround(amount * 10.0f);
        return std::to_string(tenths / 10) +
               (tenths % 10 != 0 ? "." + std::to_string(tenths % 10) : "");
    }
    return std::to_string(std::lround(amount));
}

// Where an enemy's number starts: just over its health bar, which keeps clear of the figure
// however big it is; an enemy without a bar starts it a little above head height.
engine::Vec3 numberAnchor(const engine::Object& enemy) {
    if (const engine::Object* bar = enemy.findChild("HealthBar")) {
        return bar->position() + engine::Vec3(0.0f, 0.25f, 0.0f);
    }
    return enemy.position() + engine::Vec3(0.0f, 1.4f, 0.0f);
}

}  // namespace

void HitFeedback::describe(engine::FieldVisitor& v) {
    v.value("numbers", numbers);
}

void HitFeedback::onCreate() {
    instance = *this;
}

void HitFeedback::onFirstFrame() {
    shown_.assign(numbers.size(), Number{});
    for (engine::Ref<engine::Text>& text : numbers) {
        text->object().setActive(false);
    }
}

void HitFeedback::hit(engine::Object& enemy, float damage) {
    if (instance && damage > 0.0f) {
        instance->showHit(enemy, damage);
    }
}

void HitFeedback::kill(engine::Object& enemy, float size) {
    if (instance) {
        instance->showKill(enemy, size);
    }
}

void HitFeedback::showHit(engine::Object& enemy, float damage) {
    flash(enemy);
    if (shown_.empty()) {
        return;
    }
    // Add to this enemy's fresh number, else take a free slot, else the oldest one.
    Number* slot = nullptr;
    for (Number& number : shown_) {
        if (number.enemy.get() == &enemy && number.age < kAddUpSeconds) {
            slot = &number;
            break;
        }
    }
    if (slot == nullptr) {
        slot = &*std::max_element(shown_.begin(), shown_.end(),
                                  [](const Number& a, const Number& b) { return a.age < b.age; });
        *slot = Number{enemy, numberAnchor(enemy), 0.0f, 0.0f};
    }
    slot->amount += damage;
    const size_t index = static_cast<size_t>(slot - shown_.data());
    numbers[index]->setText(damageText(slot->amount));
    numbers[index]->object().setActive(true);
    placeNumbers();
}

void HitFeedback::flash(engine::Object& enemy) {
    if (!flashMaterial) {
        return;
    }
    auto* body = enemy.getComponentInChildren<engine::MeshRenderer>();
    if (body == nullptr) {
        return;
    }
    for (Flash& flashing : flashes_) {
        if (flashing.body.get() == body) {
            flashing.left = kFlashSeconds;
            return;
        }
    }
    flashes_.push_back({*body, body->sharedMaterial(), kFlashSeconds});
    body->setSharedMaterial(flashMaterial);
}

void HitFeedback::showKill(engine::Object& enemy, float size) {
    engine::Object& burst = scene().createObject("KillBurst");
    burst.setPosition(enemy.position() + engine::Vec3(0.0f, size * 0.5f, 0.0f));
    burst.setLocalScale(engine::Vec3(std::max(size, 0.5f)));
    engine::ParticleEffect& particles = burst.addComponent<engine::ParticleEffect>();
    particles.setDuration(kBurstSeconds);
    particles.setColor(kBurstColor);
    bursts_.push_back({burst, kBurstSeconds});
}

void HitFeedback::onFrame(float deltaTime) {
    for (auto it = flashes_.begin(); it != flashes_.end();) {
        it->left -= deltaTime;
        if (!it->body) {
            it = flashes_.erase(it);
        } else if (it->left <= 0.0f) {
            it->body->setSharedMaterial(it->material);
            it = flashes_.erase(it);
        } else {
            ++it;
        }
    }
    for (auto it = bursts_.begin(); it != bursts_.end();) {
        it->left -= deltaTime;
        if (it->left <= 0.0f || !it->object) {
            if (it->object) {
                scene().remove(*it->object);
            }
            it = bursts_.erase(it);
        } else {
            ++it;
        }
    }
    for (size_t i = 0; i < shown_.size(); ++i) {
        Number& number = shown_[i];
        if (number.age >= kNumberSeconds) {
            continue;
        }
        number.age += deltaTime;
        if (number.enemy) {
            number.anchor = numberAnchor(*number.enemy);
        }
        if (number.age >= kNumberSeconds) {
            numbers[i]->object().setActive(false);
        }
    }
    placeNumbers();
}

const engine::Camera* HitFeedback::camera() {
    if (!camera_) {
        camera_ = engine::Camera::main(scene());
    }
    return camera_.get();
}

void HitFeedback::placeNumbers() {
    const engine::Camera* camera = this->camera();
    for (size_t i = 0; i < shown_.size(); ++i) {
        const Number& number = shown_[i];
        if (number.age >= kNumberSeconds) {
            continue;
        }
        const float t = number.age / kNumberSeconds;
        engine::Text& text = *numbers[i];
        engine::Vec4 color = kNumberColor;
        color.a = 1.0f - t * t;
        text.setColor(color);
        if (camera == nullptr) {
            continue;
        }
        const engine::Vec3 at =
            camera->worldToScreenPoint(number.anchor + engine::Vec3(0.0f, kRise * t, 0.0f));
        text.setAnchoredPosition(engine::pixelToCanvas({at.x, at.y}));
    }
}

}  // namespace game
