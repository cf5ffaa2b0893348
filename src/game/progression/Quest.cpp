#include "game/progression/Quest.h"

#include "engine/core/Engine.h"
#include "game/audio/AudioManager.h"
#include "game/state/BattleFlags.h"
#include "game/state/Settings.h"

namespace game {

void Quest::describe(engine::FieldVisitor& v) {
    v.value("questScreen", questScreen);
    v.value("active", active);
    v.action("questButton", [this] { questButton(); });
}

void Quest::onFirstFrame() {
    active = false;
}

void Quest::questButton() {
    if (active) {
        AudioManager::playEffect("ButtonClose");
        if (questScreen) {
            questScreen->setActive(false);
        }
        active = false;
        BattleFlags::boxIsOpen = false;
        engine::Engine::current().setTimeScale(settings().getFloat("Speed"));
        return;
    }
    AudioManager::playEffect("ButtonOpen");
    if (BattleFlags::boxIsOpen) {
        return;
    }
    if (questScreen) {
        questScreen->setActive(true);
    }
    active = true;
    BattleFlags::boxIsOpen = true;
    engine::Engine::current().setTimeScale(0.0f);
}

}  // namespace game
