#pragma once

#include <array>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/render/Material.h"
#include "engine/render/Mesh.h"
#include "engine/render/MeshRenderer.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"

namespace game {

class LocalizationIntroScene;
class Username;

/// The title scene: first-run defaults, the title screen and its change to the difficulty
/// screen, the difficulties unlocked by the records, the confirmation and the background load of
/// the battle; the player's name, the one-time promotional window, the decorated board behind
/// the menus; the statistics windows and the leaderboard button.
class TitleSceneManager final : public engine::ComponentOf<TitleSceneManager> {
public:
    static constexpr const char* kClassName = "TitleSceneManager";

    engine::Ref<engine::Object> titleScreen;
    engine::Ref<engine::Object> selectDifficultyScreen;
    engine::Ref<engine::Object> setUsernameScreen;
    engine::Ref<engine::Object> statsWindow;
    engine::Ref<engine::Object> infiniteStatsWindow;
    static inline bool statsWindowOpen = false;
    static inline bool infiniteStatsWindowOpen = false;
    engine::Ref<engine::Object> fadeInScreen;
    engine::Ref<engine::Object> fadeInOutScreen;
    engine::Ref<engine::Object> hardText;
    engine::Ref<engine::Object> hardLock;
    engine::Ref<engine::Object> hellText;
    engine::Ref<engine::Object> hellLock;
    engine::Ref<engine::Image> bottomText;
    engine::Ref<LocalizationIntroScene> _localizationIntroScene;
    engine::Ref<engine::Text> textInDifficultyScreen;
    engine::Ref<engine::Text> statsRoundsPlayed;
    engine::Ref<engine::Text> statsMaxWave;
    engine::Ref<engine::Text> statsMaxDmg;
    engine::Ref<engine::Text> statsOverall;
    engine::Ref<engine::Text> infStatsRoundsPlayed;
    engine::Ref<engine::Text> infStatsMaxWave;
    engine::Ref<engine::Object> blackFadeScreen;
    engine::Ref<engine::Button> easyStats;
    engine::Ref<engine::Button> hardStats;
    engine::Ref<engine::Button> hellStats;
    /// The difficulty whose records the statistics window shows ("Easy", "Hard", "Hell").
    std::string shownStats = "Easy";
    engine::Ref<engine::Button> hardButton;
    engine::Ref<engine::Button> hellButton;
    engine::Ref<engine::Button> infButton;
    engine::Ref<engine::Object> infStatsButton;
    engine::Ref<Username> un;
    engine::Ref<engine::Text> confirmationWindowText;
    engine::Ref<engine::Object> confirmationWindow;
    engine::Ref<engine::Object> nodes;
    std::shared_ptr<const engine::Mesh> castleNodeMesh;
    std::shared_ptr<engine::Material> brightNodeMat;
    std::shared_ptr<engine::Material> darkNodeMat;
    std::vector<engine::Ref<engine::MeshRenderer>> children;
    engine::Ref<engine::Object> promoPanel;
    engine::Ref<engine::Text> promoLabel;
    std::array<std::string, 6> evaluationsEN = {
        "-",
        "Life is unfair. What more can I say.",
        "Poor you. Better luck next time",
        "It's a long way to the top if you wanna beat this game~",
        "You are half way there!",
        "GOD"};
    std::array<std::string, 6> evaluationsKR = {
        "-",
        "\uC778\uC0DD\uC774 \uC6D0\uB798 \uADF8\uB7F0\uAC70\uC9C0",
        "\uB118\uB098 \uBD88\uC30D\uD55C \uAC83. \uD798\uB0B4",
        "\uC2B9\uC790\uC758 \uAE38\uC740 \uBA40\uACE0\uB3C4 \uD5D8\uD558\uB3C4\uB2E4",
        "\uAC70\uC758 \uB2E4 \uC654\uC5B4!",
        "\u795E"};

    /// The lock over the endless button (the Easy button has none).
    engine::Ref<engine::Object> infLock;
    /// The bar of the loading overlay: time of the 2.1-second wait, then the load itself.
    engine::Ref<engine::Image> loadingBar;

    // Buttons of the title scene.
    void touchedTitle();
    void OpenConfirmStageButton(const std::string& difficulty);
    void confirmButton();
    void closeConfirmStageButton();
    void usernameDone();
    /// Opens the name entry panel over the difficulty screen (the name button beside the
    /// greeting).
    void OpenUsernameScreen();
    void ClosePromoWindow();
    void StatsButton();
    void EasyStatsButton();
    void HardStatsButton();
    void HellStatsButton();
    void InfiniteStatsButton();
    void LeaderboardClick();

    void PromoWindow();
    /// The evaluation row of `wave` in `evaluations`.
    static const std::string& evaluateResult(int wave,
                                             const std::array<std::string, 6>& evaluations);
    /// "Yo NAME! Choose a difficulty. ..." for the stored name.
    static std::string greeting(const std::string& playerName);

    static void describeClassWide(engine::FieldVisitor& v);
    void describe(engine::FieldVisitor& v) override;
    void onCreate() override;
    void onFirstFrame() override;
    void onFrame(float deltaTime) override;

private:
    engine::Routine fadeIn();
    engine::Routine titleToDifficulty();
    engine::Routine loadBattle();
    void unlock(engine::Ref<engine::Button>& button, engine::Ref<engine::Object>& text,
                engine::Ref<engine::Object>& lock, const char* recordKey);
    void decorateBoard();
    void play(const char* name);
    void fillStats(const std::string& difficulty, bool withEvaluation);
    void chooseTab(const std::string& difficulty);
    const std::array<std::string, 6>& evaluationsOfLanguage() const;
    void Login();
};

}  // namespace game
