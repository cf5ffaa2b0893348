/*
 * Plays the reveal of a drawn tier on a rolling reel and then closes its own window. Enabling the
 * object places the window and starts the spin routine, which decides which word shows and for how
 * long; the per-frame update moves the reel towards that word and fades the landing glow. They
 * share the step's word, age and length, which show sets together, and the glow's remaining time.
 */
#include "game/board/SlotMachine.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Journal.h"
#include "engine/render/Camera.h"
#include "engine/ui/CanvasSpace.h"
#include "engine/ui/Widget.h"
#include "game/audio/AudioManager.h"
#include "game/board/BuildManager.h"
#include "game/effects/FloatingSigns.h"
#include "game/effects/MomentLog.h"
#include "game/effects/MomentSettings.h"
#include "game/state/HeroTier.h"
#include "game/title/Localization.h"

namespace game {

namespace {
// Indexed alike with kTiers: a word number from 0 to 3 picks both the word and its tier. The
// strings are also compared with input and used as translation keys.
constexpr const char* kWords[] = {"common", "rare", "super", "legendary"};
constexpr HeroTier kTiers[] = {HeroTier::Common, HeroTier::Rare, HeroTier::Super,
                               HeroTier::Legendary};
constexpr float kFrameShade = 0.42f;     // a frame is its tier's colour darkened, so the word reads
constexpr float kTileClearance = 60.0f;  // canvas units from a tile's middle to the window
}  // namespace

engine::Color SlotMachine::wordColor(const std::string& slotWord) {
    // Each tier word in its tier's own colour, the one its heroes wear.
    for (HeroTier tier : kTiers) {
        if (slotWord == tierInfo(tier).slotWord) {
            return tierColor(tier);
        }
    }
    return engine::Color::white();
}

void SlotMachine::describe(engine::FieldVisitor& v) {
    v.value("txt", txt);
    v.value("input", input);
    v.value("audioManager", audioManager);
    v.value("reel", reel);
    v.value("glow", glow);
    v.value("upperY", upperY);
    v.value("lowerY", lowerY);
    v.value("height", height);
}

void SlotMachine::onEnable() {
    // Taken only once, because rollReel moves the frames: reading them again on a later opening
    // could record a place in mid-roll.
    if (frameHomes_.empty()) {
        for (const engine::Ref<engine::Image>& frame : reel) {
            frameHomes_.push_back(frame->anchoredPosition().y);
        }
    }
    glowLeft_ = 0.0f;
    if (glow) {
        glow->setActive(false);
    }
    placeClearOfTile();
    startRoutine(spin());
}

void SlotMachine::placeClearOfTile() {
    auto* window = object().getComponent<engine::Widget>();
    const BuildManager* board = BuildManager::instance.get();
    const engine::Camera* camera = engine::Camera::main(scene());
    // With any of these missing the window stays where it last stood.
    if (window == nullptr || board == nullptr || !board->selectedNode || camera == nullptr) {
        return;
    }
    const engine::Vec3 pixel = camera->worldToScreenPoint(board->selectedNode->position());
    const float tileY = engine::pixelToCanvas({pixel.x, pixel.y}).y;
    // A height of 200 gives 160, so an upper place at 300 counts as covering tiles between 140 and
    // 460.
    const float half = height * 0.5f + kTileClearance;
    // The upper place unless it would cover the tile; then the lower one.
    const bool upperCovers = tileY > upperY - half && tileY < upperY + half;
    engine::Vec2 at = window->anchoredPosition();
    at.y = upperCovers ? lowerY : upperY;
    window->setAnchoredPosition(at);
}

void SlotMachine::show(int word, float stepSeconds) {
    shownWord_ = word;
    stepAge_ = 0.0f;
    stepSeconds_ = stepSeconds;
    txt->setText(Localization::Translation(kWords[word]));
    txt->setColor(wordColor(kWords[word]));
    // Rolled at once, with the age back at zero, so that the frames change together with the text
    // and not an update later.
    rollReel();
    playSound("SlotSound", audioManager);
}

void SlotMachine::rollReel() {
    if (reel.empty() || frameHomes_.size() != reel.size()) {
        return;
    }
    // The words roll down: the next one comes in from above while the shown one settles in the
    // middle, and each step takes the time the word is shown for, so the reel slows with it.
    const int middle = static_cast<int>(reel.size()) / 2;
    const float spacing = reel.size() > 1 ? frameHomes_[0] - frameHomes_[1] : 0.0f;
    const float t = std::clamp(stepAge_ / std::max(stepSeconds_, 1e-3f), 0.0f, 1.0f);
    // Eases from one spacing above home at t = 0, through half a spacing at 0.5, to home at 1.
    const float offset = spacing * (1.0f - t * t * (3.0f - 2.0f * t));
    const float reach = spacing * (static_cast<float>(middle) + 1.0f);
    for (size_t i = 0; i < reel.size(); ++i) {
        // Frames above the middle carry the words to come: with three frames and word 0 shown they
        // carry 1, 0 and 3, the added 4 keeping the last from being -1. When the word steps on,
        // each frame takes its upper neighbour's word just as the offset lifts it to that
        // neighbour's place, so the roll has no visible jump.
        const int word = ((shownWord_ + middle - static_cast<int>(i)) % 4 + 4) % 4;
        engine::Image& frame = *reel[i];
        engine::Vec2 at = frame.anchoredPosition();
        at.y = frameHomes_[i] + offset;
        frame.setAnchoredPosition(at);
        const float away = std::abs(at.y - frameHomes_[static_cast<size_t>(middle)]);
        const engine::Color tier = tierColor(kTiers[word]);
        const float shade = static_cast<int>(i) == middle ? kFrameShade : kFrameShade * 0.8f;
        // Opacity falls with distance from the middle: with three frames 100 apart the reach is
        // 200, so a neighbour at rest is half opaque and the top one enters fully transparent. The
        // lower bound of 1 avoids dividing by zero when there is a single frame.
        frame.setColor(engine::Color(tier.r * shade, tier.g * shade, tier.b * shade,
                                     std::clamp(1.0f - away / std::max(reach, 1.0f), 0.0f, 1.0f)));
        if (static_cast<int>(i) == middle) {
            engine::Vec2 wordAt = txt->anchoredPosition();
            wordAt.y = at.y;
            txt->setAnchoredPosition(wordAt);
        }
    }
}

void SlotMachine::land(int word) {
    const HeroTier tier = kTiers[word];
    noteMoment(std::string("summon lands ") + kWords[word]);
    // The moment above is noted either way; with signs off the glow, flash and fanfare are all
    // skipped.
    if (!FloatingSigns::shown) {
        return;
    }
    const MomentSettings& settings = MomentSettings::standard();
    glowLeft_ = settings.landingGlowSeconds;
    if (auto* light = glow ? glow->getComponent<engine::Image>() : nullptr) {
        light->setColor(tierColor(tier));
        glow->setActive(true);
    }
    if (tier == HeroTier::Super) {
        FloatingSigns::flashScreen(tierColor(tier), settings.superFlashAlpha);
    } else if (tier == HeroTier::Legendary) {
        FloatingSigns::flashScreen(tierColor(tier), settings.legendaryFlashAlpha);
        playSound("SummonFanfare", audioManager);
        noteMoment("fanfare");
    }
}

void SlotMachine::onFrame(float deltaTime) {
    stepAge_ += deltaTime;
    rollReel();
    auto* light = glow ? glow->getComponent<engine::Image>() : nullptr;
    if (glowLeft_ > 0.0f && light != nullptr) {
        glowLeft_ -= deltaTime;
        const float total = std::max(MomentSettings::standard().landingGlowSeconds, 1e-3f);
        engine::Vec4 color = light->color();
        // It flares and fades, beating twice as it goes.
        const float left = std::max(glowLeft_, 0.0f) / total;
        // As left runs from 1 to 0 the cosine makes two full turns: opacity starts at 1, dips to
        // 0.225 at left = 0.75, is back at 0.5 halfway and ends at 0.
        color.a = left * (0.65f + 0.35f * std::cos(left * 12.566371f));
        light->setColor(color);
        if (glowLeft_ <= 0.0f) {
            glow->setActive(false);
        }
    }
}

engine::Routine SlotMachine::spin() {
    audioManager = AudioManager::instance;
    for (int cycle = 0; cycle < kSpinCycles; ++cycle) {
        for (int word = 0; word < 4; ++word) {
            show(word, kSpinStep);
            co_await engine::WaitSeconds(kSpinStep);
        }
    }
    // The reveal climbs the tiers up to the drawn one and holds it; an unknown word shows nothing.
    int drawn = -1;
    // For "super" drawn becomes 2: common and rare show for 0.5 s each, then super rolls in over
    // 0.2 s and holds for 1 s. Without a match it stays -1, the loop below does not run and the
    // window closes right after the spin.
    for (int i = 0; i < 4; ++i) {
        if (input == kWords[i]) {
            drawn = i;
        }
    }
    for (int i = 0; i <= drawn; ++i) {
        const bool last = i == drawn;
        show(i, last ? kSpinStep * 2.0f : kRevealStep);
        if (last) {
            land(i);
        }
        co_await engine::WaitSeconds(last ? kRevealHold : kRevealStep);
    }
    if (input == "legendary") {
        playSound("SlotLegendary", audioManager);
    }
    object().setActive(false);
}

}  // namespace game
