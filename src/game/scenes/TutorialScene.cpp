#include "game/scenes/TutorialScene.h"

#include "engine/core/Scene.h"
#include "game/audio/AudioManager.h"
#include "game/audio/SoundCatalogueData.h"
#include "game/scenes/UiKit.h"
#include "game/title/Localization.h"
#include "game/tutorial/TutorialManager.h"

namespace game {

void buildTutorialScene(engine::Scene& scene) {
    scene.createObject("Localization").addComponent<Localization>();
    scene.createObject("AudioManagerTutorialScene")
        .addComponent<AudioManagerTutorialScene>()
        .sounds = loadSoundCatalogue("tutorial");

    UiKit kit(scene);
    engine::Object& canvas = kit.canvas("TutorialCanvas", 0);
    engine::Object& box = kit.panel("TextBox", canvas, {0, -360}, {680, 360}, palette::kPanel);
    engine::Text& text = kit.label("TutorialText", box, {0, 40}, {640, 260}, "", 30);

    engine::Object& managerObject = scene.createObject("TutorialManager");
    TutorialManager& manager = managerObject.addComponent<TutorialManager>();
    manager.t = text;
    const engine::Ref<TutorialManager> tutorial = manager;
    kit.button(
        "NextButton", box, {0, -120}, {300, 80}, "\u25B6", "TutorialManager.finishTutorial",
        [tutorial] { tutorial->finishTutorial(); }, palette::kButtonWarm);
}

}  // namespace game
