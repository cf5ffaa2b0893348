/*
 * Shows one alert at a time on a panel. DisplayAlert takes the class-wide flag, dresses and fills
 * the banner, then starts three routines that run side by side on their own waits: fadeIn takes
 * about half a second, fadeOut starts after two, and hide switches the panel off after three. The
 * flag is given back only at the end of fadeOut, and until then further messages are dropped.
 */
#include "game/effects/AlertText.h"

#include "engine/core/Journal.h"
#include "engine/ui/Image.h"
#include "game/effects/FloatingSigns.h"
#include "game/effects/MomentLog.h"

namespace game {

namespace {
constexpr float kFadeStepSeconds = 0.025f;
}  // namespace

void AlertText::describeClassWide(engine::FieldVisitor& v) {
    v.value("AlertTextBool", AlertTextBool);
}

void AlertText::describe(engine::FieldVisitor& v) {
    v.value("textUI", textUI);
    v.value("panel", panel);
    v.operation("DisplayAlert", [this](const std::string& message) { DisplayAlert(message); });
}

void AlertText::onFirstFrame() {
    // The flag is static and outlives an instance; left true, it would make DisplayAlert drop each
    // message.
    AlertTextBool = false;
}

void AlertText::DisplayAlert(const std::string& message, Look look) {
    if (AlertTextBool) {
        return;
    }
    AlertTextBool = true;
    engine::Journal::record("alerts", {message});
    dress(FloatingSigns::shown ? look : Look::Plain);
    textUI->setText(message);
    panel->setActive(true);
    startRoutine(fadeIn());
    startRoutine(hide());
    startRoutine(fadeOut());
}

void AlertText::dress(Look look) {
    auto* back = panel->getComponent<engine::Image>();
    // The plain colours must be read before the first recolouring, or a boss banner's colours
    // would be kept as the plain ones.
    if (!plainTextColor_) {
        plainTextColor_ = textUI->color();
        plainPanelColor_ = back != nullptr ? engine::Color(back->color()) : engine::Color::clear();
    }
    const bool boss = look == Look::Boss;
    textUI->setColor(boss ? bossTextColor : *plainTextColor_);
    if (back != nullptr) {
        back->setColor(boss ? bossPanelColor : *plainPanelColor_);
    }
    if (boss) {
        noteMoment("boss banner");
    }
}

void AlertText::setAlpha(float alpha) {
    if (auto* group = panel->getComponent<engine::CanvasGroup>()) {
        group->setAlpha(alpha);
    }
}

engine::Routine AlertText::fadeIn() {
    // Single-precision steps: 0, 0.05, ... 0.95; the twentieth step passes 1 and ends it.
    for (float alpha = 0.0f; alpha <= 1.0f; alpha += 0.05f) {
        setAlpha(alpha);
        co_await engine::WaitSeconds(kFadeStepSeconds);
    }
}

engine::Routine AlertText::hide() {
    co_await engine::WaitSeconds(3.0f);
    panel->setActive(false);
}

engine::Routine AlertText::fadeOut() {
    co_await engine::WaitSeconds(2.0f);
    // Forty steps of 0.025 s take about a second, so the fade ends close to the moment hide
    // switches the panel off.
    for (float alpha = 1.0f; alpha >= 0.0f; alpha -= 0.025f) {
        setAlpha(alpha);
        co_await engine::WaitSeconds(kFadeStepSeconds);
    }
    AlertTextBool = false;
}

}  // namespace game
