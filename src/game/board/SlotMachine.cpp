#include "game/board/SlotMachine.h"

#include "game/audio/AudioManager.h"
#include "game/title/Localization.h"

namespace game {

namespace {
constexpr const char* kWords[] = {"common", "rare", "super", "legendary"};
}  // namespace

engine::Color SlotMachine::wordColor(const std::string& slotWord) {
    // Rare and legendary are authored as (0, 175, 0) and (233, 227, 0) on a 0-to-1 scale, so they
    // show as full green and full yellow.
    if (slotWord == "rare") {
        return {0.0f, 1.0f, 0.0f, 1.0f};
    }
    if (slotWord == "super") {
        return {1.0f, 0.0f, 0.0f, 1.0f};
    }
    if (slotWord == "legendary") {
        return {1.0f, 1.0f, 0.0f, 1.0f};
    }
    return engine::Color::white();
}

void SlotMachine::describe(engine::FieldVisitor& v) {
    v.value("txt", txt);
    v.value("input", input);
    v.value("audioManager", audioManager);
}

void SlotMachine::onEnable() {
    startRoutine(spin());
}

void SlotMachine::show(const char* slotWord) {
    txt->setText(Localization::Translation(slotWord));
    txt->setColor(wordColor(slotWord));
    playSound("SlotSound", audioManager);
}

engine::Routine SlotMachine::spin() {
    audioManager = AudioManager::instance;
    for (int cycle = 0; cycle < kSpinCycles; ++cycle) {
        for (const char* word : kWords) {
            show(word);
            co_await engine::WaitSeconds(kSpinStep);
        }
    }
    // The reveal climbs the tiers up to the drawn one and holds it; an unknown word shows nothing.
    int drawn = -1;
    for (int i = 0; i < 4; ++i) {
        if (input == kWords[i]) {
            drawn = i;
        }
    }
    for (int i = 0; i <= drawn; ++i) {
        show(kWords[i]);
        co_await engine::WaitSeconds(i == drawn ? kRevealHold : kRevealStep);
    }
    if (input == "legendary") {
        playSound("SlotLegendary", audioManager);
    }
    object().setActive(false);
}

}  // namespace game
