#include "game/tutorial/TutorialManager.h"

#include "engine/core/Engine.h"
#include "game/audio/AudioManager.h"
#include "game/state/SceneIndices.h"
#include "game/state/Settings.h"
#include "game/title/Localization.h"

namespace game {

void TutorialManager::describe(engine::FieldVisitor& v) {
    v.value("t", t);
    v.action("finishTutorial", [this] { finishTutorial(); });
}

void TutorialManager::onFirstFrame() {
    if (AudioManagerTutorialScene::instance) {
        AudioManagerTutorialScene::instance->PlayBGM("BGM");
    }
    Localization::SelectLanguage(settings().getString("Language") == "enEN" ? "enEN" : "krKR");
    t->setText(Localization::Translation("0"));
}

void TutorialManager::finishTutorial() {
    settings().setInt("TutorialDone", 1);
    engine::Engine::current().loadScene(kBattleScene);
}

}  // namespace game
