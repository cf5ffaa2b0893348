/*
 * Follows the rewarded-video service by polling it every frame. When the service's clip state
 * differs from `showing`, the cover is switched and the game's time scale is stopped or restored;
 * while a clip plays, the countdown and the heroes are updated as well. Close and Follow only pass
 * the request to the service, and the screen reacts once onFrame sees the changed state.
 */
#include "game/ads/SponsoredClip.h"

#include <cmath>
#include <string>

#include "engine/core/Engine.h"
#include "engine/ui/Widget.h"
#include "game/title/Localization.h"
#include "platform/RewardedVideo.h"

namespace game {

void SponsoredClip::describe(engine::FieldVisitor& v) {
    v.value("screen", screen);
    v.value("countdownText", countdownText);
    v.value("heroes", heroes);
    v.value("showing", showing);
    v.value("timeScaleBefore", timeScaleBefore);
    v.action("Close", [this] { Close(); });
    v.action("Follow", [this] { Follow(); });
}

std::string SponsoredClip::countdownWording(int secondsLeft) {
    if (secondsLeft <= 0) {
        return Localization::Translation("clipRewardEarned");
    }
    // "#" in the text stands for the seconds.
    std::string text = Localization::Translation("clipCountdown");
    // Only the first "#" is replaced, and a translation without one is shown unchanged.
    if (const size_t at = text.find('#'); at != std::string::npos) {
        text.replace(at, 1, std::to_string(secondsLeft));
    }
    return text;
}

void SponsoredClip::Close() {
    platform::RewardedVideo::instance().closeClip();
}

void SponsoredClip::Follow() {
    platform::RewardedVideo::instance().followClip();
}

void SponsoredClip::onFrame(float) {
    const platform::RewardedVideo& ads = platform::RewardedVideo::instance();
    engine::Engine& engine = engine::Engine::current();
    const bool playing = ads.clipShowing();
    // Acting only on a change protects the saved time scale: saving again on the clip's second
    // frame would store 0, and the battle would stay frozen after closing.
    if (playing != showing) {
        showing = playing;
        if (screen) {
            screen->setActive(playing);
        }
        // The battle stands still behind the clip, as it would behind a phone's ad screen.
        if (playing) {
            timeScaleBefore = engine.time().timeScale;
            engine.setTimeScale(0.0f);
        } else {
            engine.setTimeScale(timeScaleBefore);
        }
    }
    if (!playing) {
        return;
    }
    const double left = ads.clipSecondsLeft();
    if (countdownText) {
        // Rounding up keeps the last second visible: 4.2 left shows 5 and 0.1 shows 1, so the
        // reward wording waits until nothing is left.
        countdownText->setText(countdownWording(static_cast<int>(std::ceil(left))));
    }
    // The heroes march across the clip in real time, each a little behind the one before.
    const double t = engine.time().realTime;
    for (size_t i = 0; i < heroes.size(); ++i) {
        // An unset hero or one without a widget is skipped but keeps its slot, so the others'
        // spacing does not change.
        if (auto* widget = heroes[i] ? heroes[i]->getComponent<engine::Widget>() : nullptr) {
            // At 120 units a second a lap of 600 takes 5 seconds, and heroes stand 150 apart. At t
            // = 1 hero 0 is at x = 120 - 300 = -180 and hero 1 at -30; a fifth hero would coincide
            // with the first horizontally.
            const double phase = std::fmod(t * 120.0 + static_cast<double>(i) * 150.0, 600.0);
            // Swings 12 units either way, so y stays between -52 and -28; adding the index keeps
            // the heroes from bobbing in step.
            const double bob = std::sin(t * 6.0 + static_cast<double>(i)) * 12.0;
            widget->setAnchoredPosition(
                {static_cast<float>(phase - 300.0), static_cast<float>(-40.0 + bob)});
        }
    }
}

}  // namespace game
