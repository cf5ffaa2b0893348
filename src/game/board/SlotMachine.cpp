#include "game/board/SlotMachine.h"

#include "game/audio/AudioManager.h"
#include "game/state/HeroTier.h"
#include "game/title/Localization.h"

namespace game {

namespace {
constexpr const char* kWords[] = {"common", "rare", "super", "legendary"};
}  // namespace

engine::Color SlotMachine::wordColor(const std::string& slotWord) {
    // Each tier word in its tier's own colour, the one its heroes wear.
    for (HeroTier tier : {HeroTier::Common, HeroTier::Rare, HeroTier::Super, HeroTier::Legendary}) {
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
