/*
 * Shows short-lived signs, counter flashes and a screen flash over the battle, all timed by
 * onFrame. A sign comes from a static call or from watch(), which compares the player's counters
 * with their last values; it takes a slot in shown_, whose index also picks its text in signs.
 * placeSign then moves and fades it each frame until its time is up, and a sign bound for a
 * counter ends by starting that counter's flash. The slots exist only after onFirstFrame, and sign
 * requests made before then are dropped.
 */
#include "game/effects/FloatingSigns.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Journal.h"
#include "engine/core/Scene.h"
#include "engine/render/Camera.h"
#include "engine/ui/CanvasSpace.h"
#include "game/effects/Bursts.h"
#include "game/effects/MomentLog.h"
#include "game/effects/MomentSettings.h"
#include "game/state/PlayerStats.h"

namespace game {

namespace {

// Where a reward's sign appears before it flies, in canvas units from the centre: over the
// middle of the board, a line lower for each sign already on its way.
constexpr engine::Vec2 kRewardStart{0.0f, 170.0f};
constexpr float kRewardLine = 58.0f;
constexpr float kRisePixels = 70.0f;  // how far a sign over the world rises in its life
constexpr float kSignHalfHeight = 30.0f;
constexpr engine::Color kLifeLostRed{1.0f, 0.16f, 0.12f, 1.0f};
constexpr engine::Color kRewardLight{1.0f, 1.0f, 1.0f, 1.0f};

const char* counterName(FloatingSigns::Counter counter) {
    switch (counter) {
        case FloatingSigns::Counter::Diamond:
            return "Diamond";
        case FloatingSigns::Counter::Money:
            return "Money";
        case FloatingSigns::Counter::Lives:
            break;
    }
    return "Lives";
}

// Eases in and out, with no speed at either end: 0.25 gives about 0.16, 0.5 gives 0.5. Input
// outside 0 to 1 is clamped.
float smooth(float t) {
    t = std::clamp(t, 0.0f, 1.0f);
    return t * t * (3.0f - 2.0f * t);
}

}  // namespace

void FloatingSigns::describe(engine::FieldVisitor& v) {
    v.value("signs", signs);
    v.value("diamondCounter", diamondCounter);
    v.value("moneyCounter", moneyCounter);
    v.value("livesCounter", livesCounter);
    v.value("screenFlash", screenFlash);
    v.value("pathEnd", pathEnd);
    v.value("watchCounters", watchCounters);
    v.value("clearTopPixel", clearTopPixel);
    v.value("clearBottomPixel", clearBottomPixel);
}

void FloatingSigns::onCreate() {
    // The static calls work on this object; one created later takes its place.
    instance = *this;
}

void FloatingSigns::onFirstFrame() {
    // One slot for each text, in the same order. Both lists must keep this length, since an index
    // into one is used on the other.
    shown_.assign(signs.size(), Sign{});
    for (engine::Ref<engine::Text>& text : signs) {
        text->object().setActive(false);
    }
    if (screenFlash) {
        screenFlash->object().setActive(false);
    }
}

engine::Text* FloatingSigns::counterText(Counter counter) const {
    switch (counter) {
        case Counter::Diamond:
            return diamondCounter.get();
        case Counter::Money:
            return moneyCounter.get();
        case Counter::Lives:
            break;
    }
    return livesCounter.get();
}

// Needs at least one slot, which the callers check first. When all are taken, the sign with the
// least time left gives way: one with 0.2 seconds to go is replaced before one with 0.9. A reward
// sign replaced this way never lights its counter.
FloatingSigns::Sign& FloatingSigns::freeSign() {
    // A free one, else the one nearest its end.
    Sign* best = &shown_.front();
    for (Sign& sign : shown_) {
        if (sign.seconds <= 0.0f) {
            return sign;
        }
        if (sign.seconds - sign.age < best->seconds - best->age) {
            best = &sign;
        }
    }
    return *best;
}

void FloatingSigns::show(Sign& sign, const std::string& text) {
    // The slot's place in the vector is its index, so the sign must be an element of shown_ and
    // not a copy.
    const auto index = static_cast<size_t>(&sign - shown_.data());
    engine::Text& shownText = *signs[index];
    shownText.setText(text);
    shownText.object().setActive(true);
    // Placing it with no time passed puts the text at its start at once, not where its last sign
    // ended. The slot must be filled before this.
    placeSign(index, 0.0f);
}

void FloatingSigns::overWorld(engine::Vec3 at, const std::string& text, engine::Color color) {
    if (!shown || !instance || instance->shown_.empty()) {
        return;
    }
    FloatingSigns& self = *instance;
    Sign& sign = self.freeSign();
    // A set world point is what makes placeSign take the rising path; the counter and start place
    // keep their defaults.
    sign = Sign{0.0f, MomentSettings::standard().signSeconds, color, at};
    self.show(sign, text);
    noteMoment("sign \"" + text + "\"");
}

void FloatingSigns::toCounter(Counter counter, const std::string& text) {
    if (!shown || !instance || instance->shown_.empty()) {
        return;
    }
    FloatingSigns& self = *instance;
    int flying = 0;
    for (const Sign& other : self.shown_) {
        // Counted before a slot is taken, so the new sign isn't included. With none flying it
        // starts at height 170, then 112, 54 and -4; a fifth starts at 170 again.
        flying += other.seconds > 0.0f && !other.world ? 1 : 0;
    }
    const engine::Text* target = self.counterText(counter);
    Sign& sign = self.freeSign();
    sign = Sign{0.0f,
                MomentSettings::standard().signSeconds,
                target != nullptr ? engine::Color(target->color()) : kRewardLight,
                std::nullopt,
                counter,
                kRewardStart - engine::Vec2(0.0f, kRewardLine * static_cast<float>(flying % 4))};
    self.show(sign, text);
    noteMoment("sign \"" + text + "\" to " + counterName(counter));
}

void FloatingSigns::flashScreen(engine::Color color, float alpha) {
    if (!shown || !instance || !instance->screenFlash || alpha <= 0.0f) {
        return;
    }
    FloatingSigns& self = *instance;
    // A new flash replaces one still fading, with its own colour, alpha and full time.
    self.screenFlashLeft_ = MomentSettings::standard().screenFlashSeconds;
    self.screenFlashAlpha_ = alpha;
    self.screenFlash->setColor(color.withAlpha(alpha));
    self.screenFlash->object().setActive(true);
    noteMoment("screen flash");
}

void FloatingSigns::startFlash(Counter counter) {
    engine::Text* text = counterText(counter);
    if (text == nullptr) {
        return;
    }
    CounterFlash& flash = flashes_[static_cast<int>(counter)];
    // Saved only when no flash is running. A second flash during the first would otherwise save
    // the lit colour, and the counter would keep it afterwards.
    if (!flash.ownColor) {
        flash.ownColor = text->color();
    }
    flash.left = MomentSettings::standard().counterFlashSeconds;
}

void FloatingSigns::watch() {
    const int diamonds = PlayerStats::Diamond;
    const int money = PlayerStats::Money;
    const int lives = PlayerStats::Lives;
    // The first call only records the values, so the starting amounts don't show as gains. Later,
    // diamonds going from 5 to 8 give one "+3" sign, even if several rewards made up the rise;
    // spending shows nothing.
    if (watching_) {
        if (diamonds > diamonds_) {
            toCounter(Counter::Diamond, "+" + std::to_string(diamonds - diamonds_) + " \u25C6");
        }
        if (money > money_) {
            toCounter(Counter::Money, "+" + std::to_string(money - money_) + "G");
        }
        if (lives < lives_) {
            startFlash(Counter::Lives);
            noteMoment("lives flash");
            if (pathEnd) {
                const MomentSettings& settings = MomentSettings::standard();
                spawnBurst(scene(), "PathEndFlash", pathEnd->position(), kLifeLostRed,
                           settings.pathEndFlashSize, settings.burstSeconds);
                flashScreen(kLifeLostRed, settings.lifeFlashAlpha);
            }
        }
    }
    watching_ = true;
    diamonds_ = diamonds;
    money_ = money;
    lives_ = lives;
}

void FloatingSigns::placeSign(size_t index, float deltaTime) {
    Sign& sign = shown_[index];
    engine::Text& text = *signs[index];
    sign.age += deltaTime;
    // Setting the seconds to zero frees the slot and stops onFrame from placing it again, so the
    // arrival flash starts once. Past this block the age is below the seconds, which keeps the
    // division for t off zero.
    if (sign.age >= sign.seconds) {
        if (!sign.world) {
            startFlash(sign.counter);  // it arrived
        }
        sign.seconds = 0.0f;
        text.setText("");  // the dump's texts show only the signs that are up
        text.object().setActive(false);
        return;
    }
    const float t = sign.age / sign.seconds;
    engine::Color color = sign.color;
    if (sign.world) {
        const engine::Camera* camera = engine::Camera::main(scene());
        if (camera != nullptr) {
            // Projected anew each frame, so the sign stays over its point while the camera moves.
            const engine::Vec3 pixel = camera->worldToScreenPoint(*sign.world);
            engine::Vec2 at = engine::pixelToCanvas({pixel.x, pixel.y}) +
                              engine::Vec2(0.0f, kRisePixels * smooth(t));
            // Canvas y grows upwards while the clear rows count down from the top, so the upper
            // row has the larger y. Half a sign's height is taken off both ends to keep the whole
            // text inside.
            const float top = engine::pixelToCanvas({0.0f, clearTopPixel}).y - kSignHalfHeight;
            const float bottom =
                engine::pixelToCanvas({0.0f, clearBottomPixel}).y + kSignHalfHeight;
            // A band no taller than one sign leaves no valid range for the clamp, so the position
            // is then left as it is.
            if (top > bottom) {
                at.y = std::clamp(at.y, bottom, top);
            }
            text.setAnchoredPosition(at);
        }
        // Opaque for the first 60% of its life, then fading evenly to nothing: at t = 0.8 the
        // alpha is 0.5.
        color.a = t < 0.6f ? 1.0f : 1.0f - (t - 0.6f) / 0.4f;
    } else {
        const MomentSettings& settings = MomentSettings::standard();
        // The flight takes the last part of the sign's life. If it takes all of it, the hold is
        // zero or less and the branch that divides by it isn't entered.
        const float holdSeconds = sign.seconds - settings.signFlightSeconds;
        const engine::Text* target = counterText(sign.counter);
        const engine::Vec2 to = target != nullptr ? target->worldPosition() : sign.from;
        if (sign.age < holdSeconds) {
            // It pops up and drifts a little while it can be read.
            text.setAnchoredPosition(sign.from +
                                     engine::Vec2(0.0f, 20.0f * smooth(sign.age / holdSeconds)));
        } else {
            const float flight =
                (sign.age - holdSeconds) / std::max(settings.signFlightSeconds, 1e-3f);
            // The flight begins where the drift of the hold ended, 20 units up, so the sign
            // doesn't jump.
            const engine::Vec2 start = sign.from + engine::Vec2(0.0f, 20.0f);
            // Squaring makes it speed up: halfway through the flight it has covered a quarter of
            // the way and its alpha is 0.85.
            text.setAnchoredPosition(start + (to - start) * (flight * flight));
            color.a = 1.0f - 0.6f * flight * flight;
        }
    }
    text.setColor(color);
}

void FloatingSigns::fadeFlashes(float deltaTime) {
    const float total = MomentSettings::standard().counterFlashSeconds;
    for (int i = 0; i < 3; ++i) {
        CounterFlash& flash = flashes_[i];
        if (!flash.ownColor) {
            continue;
        }
        engine::Text* text = counterText(static_cast<Counter>(i));
        flash.left -= deltaTime;
        if (text == nullptr) {
            continue;
        }
        // The saved colour is put back and cleared, so the next flash saves the counter's colour
        // afresh.
        if (flash.left <= 0.0f) {
            text->setColor(*flash.ownColor);
            flash.ownColor.reset();
            continue;
        }
        const float strength = flash.left / std::max(total, 1e-3f);
        // A lost life blinks red three times; a reward lights the counter and fades back.
        const bool lives = static_cast<Counter>(i) == Counter::Lives;
        // The phase runs from 6 down to 0 and shows red in the lower half of each pair: with three
        // quarters of the time left it is 4.5, which is red; at half it is 3, which is white.
        const engine::Color light =
            lives
                ? (std::fmod(flash.left * 6.0f / total, 2.0f) < 1.0f ? kLifeLostRed : kRewardLight)
                : kRewardLight;
        // Lives keep the full blink colour to the end, while a reward's light weakens with the
        // time left.
        text->setColor(engine::Color::lerp(*flash.ownColor, light, lives ? 1.0f : strength));
    }
}

void FloatingSigns::onFrame(float deltaTime) {
    // While this is off, signs and flashes stand still and the counters' last values aren't
    // updated.
    if (!shown) {
        return;
    }
    if (watchCounters) {
        watch();
    }
    for (size_t i = 0; i < shown_.size(); ++i) {
        if (shown_[i].seconds > 0.0f) {
            placeSign(i, deltaTime);
        }
    }
    // Runs after the signs are placed, so a counter lights up in the same frame its sign arrives.
    fadeFlashes(deltaTime);
    if (screenFlashLeft_ > 0.0f && screenFlash) {
        screenFlashLeft_ -= deltaTime;
        const float total = MomentSettings::standard().screenFlashSeconds;
        engine::Vec4 color = screenFlash->color();
        // Scaled from the starting alpha, not the current one, so the fade is even: with half the
        // time left, half the alpha remains.
        color.a = screenFlashAlpha_ * std::max(screenFlashLeft_, 0.0f) / std::max(total, 1e-3f);
        screenFlash->setColor(color);
        if (screenFlashLeft_ <= 0.0f) {
            screenFlash->object().setActive(false);
        }
    }
}

}  // namespace game
