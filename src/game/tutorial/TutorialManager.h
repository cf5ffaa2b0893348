#pragma once

#include <string>
#include <utility>
#include <vector>

#include "engine/core/Component.h"
#include "engine/render/Color.h"
#include "engine/ui/Text.h"
#include "game/effects/TextTyping.h"

namespace game {

/// The scripted first battle: numbered texts typed one after the other, and the player walked
/// through selecting a tile, summoning, merging, the hero information and a weapon upgrade by
/// pressing exactly the highlighted button each time, with scripted enemies in between. Nothing
/// is random. At the last text it stores "TutorialDone" and loads the battle.
class TutorialManager final : public engine::ComponentOf<TutorialManager> {
public:
    static constexpr const char* kClassName = "TutorialManager";
    /// Texts "0" to "34"; the battle loads once the player has passed the last.
    static constexpr int kLastStep = 35;

    engine::Ref<engine::Text> t;
    engine::Ref<TextTypingEffectTutorial> typingEffectScript;
    engine::Ref<engine::Object> nextButton;
    engine::Ref<engine::Object> node1;
    engine::Ref<engine::Object> node2;
    engine::Color touchColor{0.35f, 0.85f, 1.0f, 1.0f};
    engine::Color defaultColor{1.0f, 1.0f, 1.0f, 1.0f};
    engine::Ref<engine::Object> enemyStartingPoint;
    engine::Ref<engine::Object> blink;
    engine::Ref<engine::Object> arrow;
    engine::Ref<engine::Object> t1TileButton;
    engine::Ref<engine::Object> t1SummonButton;
    engine::Ref<engine::Object> hero1;
    engine::Ref<engine::Object> _hero1;
    engine::Ref<engine::Text> diamond;
    engine::Ref<engine::Object> enemy1;
    engine::Ref<engine::Object> enemy2;
    engine::Ref<engine::Object> t4TileButton;
    engine::Ref<engine::Object> t4SummonButton;
    engine::Ref<engine::Object> _hero11;
    engine::Ref<engine::Object> t5TileButton;
    engine::Ref<engine::Object> t5ClassUpgradeButton;
    engine::Ref<engine::Object> hero2;
    engine::Ref<engine::Object> t7InfoWindow;
    engine::Ref<engine::Object> t7TileButton;
    engine::Ref<engine::Object> t7InfoButton;
    engine::Ref<engine::Object> t8UpgradeWindow;
    engine::Ref<engine::Object> t8UpgradeButton;
    engine::Ref<engine::Object> t8LaserUpgradeButton;
    engine::Ref<engine::Text> heroDamage;
    engine::Ref<engine::Text> gold;  // the counters' gold
    int step = 0;
    /// The damage line of the information window, which stays open: the arrow shows the bought
    /// level there.
    engine::Ref<engine::Text> infoDamage;
    /// The upgrade rows' "NAME ( LV.n )" texts, by their name's text key, and the LASER row's.
    struct LevelLabel {
        std::string key;
        engine::Ref<engine::Text> text;
    };
    std::vector<LevelLabel> levelLabels;
    engine::Ref<engine::Text> laserLevel;
    /// The question the back key asks: skip the tutorial?
    engine::Ref<engine::Object> skipWindow;

    /// Captions of the scene's buttons and windows: text key and element, set in the first frame.
    std::vector<std::pair<std::string, engine::Ref<engine::Text>>> labels;
    /// Texts that come from the game's data in both languages (the merged hero's name, ...).
    struct Bilingual {
        engine::Ref<engine::Text> text;
        std::string english;
        std::string korean;
    };
    std::vector<Bilingual> dataTexts;
    /// What the texts read once the LASER level is bought (fixed, from the hero's data): the
    /// damage lines, the row's price and the gold in the counters.
    std::vector<Bilingual> afterUpgrade;

    /// Next: shows text `step` once the current one is fully typed, and counts on.
    void alterText();
    /// The same even while typing: a highlighted button always moves the text on.
    void alterTextInstantly();

    void t1TileButtonClick();
    void t1SummonButtonClick();
    void t4TileButtonClick();
    void t4SummonButtonClick();
    void t5TitleButtonClick();
    void t5ClassUpgradeButtonClick();
    void t7TitleButtonClick();
    void t7InfoButtonClick();
    void t8UpgradeButtonClick();
    void t8LaserUpgradeButtonClick();
    /// The answers to the back key's question: skip (the tutorial counts as done and the battle
    /// starts) or go on where it stood.
    void skipTutorialYes();
    void skipTutorialNo();

    void describe(engine::FieldVisitor& v) override;
    void onFirstFrame() override;
    void onFrame(float deltaTime) override;

private:
    engine::Routine script();
    void askToSkip();
    void showLevels(int laserLevel);

    bool english_ = false;
    bool finished_ = false;  // Next was pressed on the last text
    /// Real seconds the script has run, not counting the time the skip question stood open: the
    /// enemies it sends walk for their time while the player watches, not behind the question.
    double scriptSeconds_ = 0.0;
    /// Shows the arrow beside `target`, pointing at it.
    void pointArrowAt(const engine::Ref<engine::Object>& target);
    /// Shows the arrow left of a centred line of text, pointing at its words.
    void pointArrowAtLine(const engine::Ref<engine::Text>& line);
    /// Puts a tile's highlighted button over where the camera shows that tile.
    void placeOver(const engine::Ref<engine::Object>& button,
                   const engine::Ref<engine::Object>& node);
    void colour(const engine::Ref<engine::Object>& node, engine::Color color);
    engine::Ref<engine::Object> place(const engine::Ref<engine::Object>& hero,
                                      const engine::Ref<engine::Object>& node);
    engine::Ref<engine::Object> sendEnemy(const engine::Ref<engine::Object>& enemy);
};

}  // namespace game
