#include "game/effects/HitFeedback.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <string>

#include "engine/core/Scene.h"
#include "engine/render/Camera.h"
#include "engine/render/ParticleEffect.h"
#include "engine/ui/CanvasSpace.h"
#include "game/effects/FloatingSigns.h"
#include "game/effects/MomentLog.h"
#include "game/effects/MomentSettings.h"
#include "game/state/NumberFormat.h"

namespace game {

namespace {

constexpr engine::Vec4 kNumberColor{1.0f, 0.95f, 0.55f, 1.0f};  // a hit of no known hero
constexpr float kNumberHalfHeight = 22.0f;  // canvas units kept inside the clear band
constexpr float kShakeRate = 44.0f;         // quarter swings a second
constexpr float kHiddenBeyond = 80.0f;      // canvas units past the band's edge

// A tier's colour lifted towards white, so that the number reads over its dark outline.
engine::Vec4 numberColor(int tier) {
    if (tier < 0) {
        return kNumberColor;
    }
    const engine::Color own = tierColor(static_cast<HeroTier>(tier));
    const engine::Vec3 lifted = engine::Vec3(own.r, own.g, own.b) * 0.7f + engine::Vec3(0.3f);
    return engine::Vec4(lifted, 1.0f);
}
constexpr engine::Color kBurstColor{1.0f, 0.78f, 0.35f, 1.0f};

std::string damageText(float amount) {
    if (amount < 10.0f) {
        const long tenths = std::lround(amount * 10.0f);
        return std::to_string(tenths / 10) +
               (tenths % 10 != 0 ? "." + std::to_string(tenths % 10) : "");
    }
    return formatN0(amount);
}

// Where an enemy's number starts: just over its health bar, which keeps clear of the figure
// however big it is; an enemy without a bar starts it a little above head height.
engine::Vec3 numberAnchor(const engine::Object& enemy) {
    if (const engine::Object* bar = enemy.findChild("HealthBar")) {
        return bar->position() + engine::Vec3(0.0f, 0.25f, 0.0f);
    }
    return enemy.position() + engine::Vec3(0.0f, 1.4f, 0.0f);
}

// A handle as one number, for looking it up.
uint64_t handleKey(const engine::Handled& handled) {
    // The generation is part of the key, so an index that is used again under another generation
    // gives a different key.
    const engine::HandleId id = handled.handleId();
    return (static_cast<uint64_t>(id.index) << 32) | id.generation;
}

// Bit for bit, so that a number is placed anew whenever its arithmetic could come out otherwise.
template <class T>
bool sameBits(const T& a, const T& b) {
    // Padding bytes would be compared too, so T must have none. Zero and minus zero count as
    // different, which costs only a needless placing.
    return std::memcmp(&a, &b, sizeof(T)) == 0;
}

}  // namespace

void HitFeedback::describe(engine::FieldVisitor& v) {
    v.value("numbers", numbers);
}

void HitFeedback::onCreate() {
    instance = *this;
}

void HitFeedback::onFirstFrame() {
    // A default Number already has the age kNumberSeconds, so each slot starts out expired and
    // free.
    shown_.assign(numbers.size(), Number{});
    for (engine::Ref<engine::Text>& text : numbers) {
        text->object().setActive(false);
    }
}

void HitFeedback::hit(engine::Object& enemy, float damage, std::optional<HeroTier> by) {
    if (instance && damage > 0.0f) {
        instance->showHit(enemy, damage, by);
    }
}

void HitFeedback::kill(engine::Object& enemy, float size) {
    if (instance) {
        instance->showKill(enemy, size);
    }
}

void HitFeedback::showHit(engine::Object& enemy, float damage, std::optional<HeroTier> by) {
    flash(enemy);
    if (shown_.empty()) {
        return;
    }
    // Add to this enemy's number while it shows, else take a free slot, else the oldest one.
    Number* slot = nullptr;
    for (Number& number : shown_) {
        if (number.enemy.get() == &enemy && number.age < kNumberSeconds) {
            slot = &number;
            // It adds up rather than piling a new number on; it stays readable while it does.
            slot->age = std::min(slot->age, kAddUpSeconds);
            break;
        }
    }
    if (slot == nullptr) {
        slot = &*std::max_element(shown_.begin(), shown_.end(),
                                  [](const Number& a, const Number& b) { return a.age < b.age; });
        *slot = Number{enemy, numberAnchor(enemy), 0.0f, 0.0f};
    }
    slot->amount += damage;
    if (by) {
        slot->tier = std::max(slot->tier, static_cast<int>(*by));
    }
    const MomentSettings& settings = MomentSettings::standard();
    if (FloatingSigns::shown && by == HeroTier::Legendary && damage >= settings.bigHitDamage) {
        // Noted once for a burst of big hits, not for every number that shakes.
        if (sinceBigHitNoted_ >= settings.shakeSeconds) {
            noteMoment("big hit " + std::to_string(std::lround(damage)));
            sinceBigHitNoted_ = 0.0f;
        }
        slot->shakeLeft = settings.shakeSeconds;
    }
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
    // The index stored is the one the push_back below will fill. A body that is already flashing
    // only has its time renewed; recording its material again would save flashMaterial as the one
    // to give back.
    const auto [found, isNew] = flashIndex_.try_emplace(handleKey(*body), flashes_.size());
    if (!isNew) {
        flashes_[found->second].left = kFlashSeconds;
        return;
    }
    flashes_.push_back({*body, body->sharedMaterial(), kFlashSeconds, found->first});
    body->setSharedMaterial(flashMaterial);
}

void HitFeedback::showKill(engine::Object& enemy, float size) {
    engine::Object& burst = scene().createObject("KillBurst");
    burst.setPosition(enemy.position() + engine::Vec3(0.0f, size * 0.5f, 0.0f));
    // The scale has a floor of 0.5, while the lift above uses the size as given.
    burst.setLocalScale(engine::Vec3(std::max(size, 0.5f)));
    engine::ParticleEffect& particles = burst.addComponent<engine::ParticleEffect>();
    particles.setDuration(kBurstSeconds);
    particles.setColor(kBurstColor);
    bursts_.push_back({burst, kBurstSeconds});
}

void HitFeedback::onFrame(float deltaTime) {
    sinceBigHitNoted_ += deltaTime;
    // A flash that ends gives its place to the last one, which is looked at next.
    for (size_t i = 0; i < flashes_.size();) {
        Flash& flashing = flashes_[i];
        flashing.left -= deltaTime;
        if (flashing.body && flashing.left > 0.0f) {
            ++i;
            continue;
        }
        if (flashing.body) {
            flashing.body->setSharedMaterial(flashing.material);
        }
        flashIndex_.erase(flashing.key);
        if (i + 1 != flashes_.size()) {
            flashing = std::move(flashes_.back());
            flashIndex_[flashing.key] = i;
        }
        flashes_.pop_back();
    }
    size_t keptBursts = 0;
    for (Burst& burst : bursts_) {
        burst.left -= deltaTime;
        if (burst.left > 0.0f && burst.object) {
            bursts_[keptBursts++] = std::move(burst);
        } else if (burst.object) {
            scene().remove(*burst.object);
        }
    }
    bursts_.erase(bursts_.begin() + static_cast<std::ptrdiff_t>(keptBursts), bursts_.end());
    for (size_t i = 0; i < shown_.size(); ++i) {
        Number& number = shown_[i];
        if (number.age >= kNumberSeconds) {
            continue;
        }
        number.age += deltaTime;
        number.shakeLeft = std::max(number.shakeLeft - deltaTime, 0.0f);
        number.placed = false;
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
    // Hits come many to a frame and each places its number at once; the others stay where they
    // were put unless the camera moved since.
    const engine::Camera* camera = this->camera();
    std::optional<View> view;
    if (camera != nullptr) {
        view =
            View{camera->object().position(), camera->object().rotation(), camera->fieldOfView()};
    }
    static_assert(sizeof(View) == 8 * sizeof(float), "a view is compared bit for bit");
    const bool viewMoved = !view || !placedView_ || !sameBits(*view, *placedView_);
    placedView_ = view;
    for (size_t i = 0; i < shown_.size(); ++i) {
        Number& number = shown_[i];
        if (number.age >= kNumberSeconds || (number.placed && !viewMoved)) {
            continue;
        }
        number.placed = true;
        const float t = number.age / kNumberSeconds;
        engine::Text& text = *numbers[i];
        engine::Vec4 color = numberColor(number.tier);
        color.a = 1.0f - t * t;
        text.setColor(color);
        if (camera == nullptr) {
            continue;
        }
        const engine::Vec3 at =
            camera->worldToScreenPoint(number.anchor + engine::Vec3(0.0f, kRise * t, 0.0f));
        engine::Vec2 place = engine::pixelToCanvas({at.x, at.y});
        // Off the interface: a number that would touch the bars or buttons waits at the clear
        // band's edge; one whose enemy is well past the edge is not shown.
        const float top = engine::pixelToCanvas({0.0f, clearTopPixel}).y - kNumberHalfHeight;
        const float bottom = engine::pixelToCanvas({0.0f, clearBottomPixel}).y + kNumberHalfHeight;
        if (top > bottom) {
            if (place.y > top + kHiddenBeyond || place.y < bottom - kHiddenBeyond) {
                color.a = 0.0f;
                text.setColor(color);
            } else {
                place.y = std::clamp(place.y, bottom, top);
            }
        }
        if (number.shakeLeft > 0.0f) {
            const MomentSettings& settings = MomentSettings::standard();
            const float strength = number.shakeLeft / std::max(settings.shakeSeconds, 1e-3f);
            // Side to side, a triangle wave: no sine for every number of a busy frame.
            const float phase = std::fmod(number.age * kShakeRate, 4.0f);
            const float wave = phase < 2.0f ? phase - 1.0f : 3.0f - phase;
            place.x += settings.shakePixels * strength * wave;
        }
        text.setAnchoredPosition(place);
    }
}

}  // namespace game
