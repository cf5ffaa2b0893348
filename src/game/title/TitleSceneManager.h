#pragma once

#include <string>

#include "engine/core/Component.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"

namespace game {

class LocalizationIntroScene;

/// The title scene's flow: first-run defaults, the difficulty choice unlocked by the records,
/// its confirmation, and loading the battle.
class TitleSceneManager final : public engine::ComponentOf<TitleSceneManager> {
public:
    static constexpr const char* kClassName = "TitleSceneManager";

    engine::Ref<engine::Object> titleScreen;
    engine::Ref<engine::Object> selectDifficultyScreen;
    engine::Ref<engine::Object> fadeInScreen;
    engine::Ref<engine::Object> blackFadeScreen;
    engine::Ref<engine::Button> hardButton;
    engine::Ref<engine::Button> hellButton;
    engine::Ref<engine::Button> infButton;
    engine::Ref<engine::Object> hardLock;
    engine::Ref<engine::Object> hellLock;
    engine::Ref<engine::Object> infLock;
    engine::Ref<engine::Text> confirmationWindowText;
    engine::Ref<engine::Object> confirmationWindow;
    engine::Ref<LocalizationIntroScene> _localizationIntroScene;

    void touchedTitle();
    void OpenConfirmStageButton(const std::string& difficulty);
    void closeConfirmStageButton();
    void confirmButton();

    void describe(engine::FieldVisitor& v) override;
    void onCreate() override;
    void onFirstFrame() override;
    void onFrame(float deltaTime) override;

private:
    engine::Routine fadeIn();
    engine::Routine loadBattle();
    void unlock(engine::Ref<engine::Button>& button, engine::Ref<engine::Object>& lock,
                const char* recordKey);
    void play(const char* name);
};

}  // namespace game
