#pragma once

#include <functional>
#include <string>

#include "BattleSession.h"
#include "TutorialWalk.h"
#include "engine/ui/Button.h"
#include "game/state/SceneIndices.h"

namespace battle_test {

/// A new player: a fresh store, the title, Easy, the tutorial followed to its end, and the first
/// battle, all by touches.
class FreshPlayer : public TutorialFollower {
protected:
    bool shown(const std::string& name) {
        const engine::Object* object = scene().find(name);
        return object != nullptr && object->activeInHierarchy();
    }
    void waitFor(const std::function<bool()>& condition, double seconds, const std::string& what) {
        ASSERT_NE(framesUntil(condition, static_cast<int>(seconds * kFramesPerSecond)), -1)
            << what << " did not happen within " << seconds << " s";
    }

    /// Into the first battle, in `language`, until its black cover has lifted.
    void playIntoTheFirstBattle(const char* language) {
        run(std::string("set Language string ") + language);
        run("load 0");
        waitFor([&] { return shown("TitleScreen"); }, 1, "the title");
        run("seconds 3.5");
        tapOn("TitleScreen");
        waitFor([&] { return shown("EasyButton") && !shown("FadeInOutScreen"); }, 4,
                "the difficulty screen");
        if (shown("PromoPanel")) {
            tapOn("PromoCloseButton");
        }
        tapOn("EasyButton");
        waitFor([&] { return shown("ConfirmYes"); }, 2, "the confirmation");
        tapOn("ConfirmYes");
        waitFor([&] { return scene().index() == game::kTutorialScene; }, 6, "the tutorial");
        followTheTutorial();
        waitFor([&] { return scene().index() == game::kBattleScene; }, 2, "the battle");
        waitFor([&] { return !shown("BlackScreen"); }, 4, "the battle's black cover to lift");
    }
    /// The same, on until the first wave runs and the quest button takes a press.
    void playIntoTheFirstWave(const char* language) {
        playIntoTheFirstBattle(language);
        waitFor([&] { return buttonNamed("questButton").isInteractable(); }, 20, "the first wave");
    }

    engine::Button& buttonNamed(const std::string& name) {
        engine::Object* object = scene().find(name);
        if (object == nullptr || object->getComponent<engine::Button>() == nullptr) {
            throw std::runtime_error("no button named " + name);
        }
        return *object->getComponent<engine::Button>();
    }
};

}  // namespace battle_test
