#pragma once

#include "engine/core/Component.h"
#include "engine/ui/Text.h"

namespace game {

/// The game-over screen: the waves survived, a verdict, then retry and main-menu buttons, one
/// after another.
class GameOverUI final : public engine::ComponentOf<GameOverUI> {
public:
    static constexpr const char* kClassName = "GameOverUI";

    engine::Ref<engine::Text> waveNumber;
    engine::Ref<engine::Text> overallDescription;
    engine::Ref<engine::Object> Wave;
    engine::Ref<engine::Object> WaveText;
    engine::Ref<engine::Object> Overall;
    engine::Ref<engine::Object> OverallDesc;
    engine::Ref<engine::Object> RetryButton;
    engine::Ref<engine::Object> MenuButton;
    /// The battle's difficulty, over the figures.
    engine::Ref<engine::Text> difficultyName;
    /// Under the waves survived: the best of this difficulty, or that this battle set it.
    engine::Ref<engine::Text> best;

    void PlaySoundEffect();

    void describe(engine::FieldVisitor& v) override;
    void onEnable() override;

private:
    engine::Routine reveal();
};

/// The win screen: the win message, the damage dealt to the damage-test enemy, the menu button.
class GameWinUI final : public engine::ComponentOf<GameWinUI> {
public:
    static constexpr const char* kClassName = "GameWinUI";

    engine::Ref<engine::Text> overallDescription;
    engine::Ref<engine::Object> Overall;
    engine::Ref<engine::Object> OverallDesc;
    engine::Ref<engine::Object> DPS;
    engine::Ref<engine::Object> DPSValue;
    engine::Ref<engine::Object> MenuButton;
    /// The battle's difficulty, over the figures.
    engine::Ref<engine::Text> difficultyName;
    /// Under the damage: the best of this difficulty, or that this battle set it.
    engine::Ref<engine::Text> best;

    void PlaySoundEffect() {}

    void describe(engine::FieldVisitor& v) override;
    void onEnable() override;

private:
    engine::Routine reveal();
};

/// The game-over verdict for `wavesSurvived`, or none to keep the screen's own text.
const char* gameOverVerdict(int wavesSurvived);

}  // namespace game
