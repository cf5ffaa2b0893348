#pragma once

#include <array>
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/render/Color.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"

namespace game {

class AudioManager;

/// The quest screen on the GameManager object: five collection quests that pay once (Q1, Q3,
/// Q5, Q7, Q8), checked only when the screen opens, and three boss quests (Q2, Q4, Q6) that call
/// a quest boss onto the path and then cool down. Q3 unlocks the special-hero picker; the hard
/// boss's death starts the damage buff.
class Quest final : public engine::ComponentOf<Quest> {
public:
    static constexpr const char* kClassName = "Quest";

    /// The live quest component of the battle, reached by the enemies' death handling.
    static inline engine::Ref<Quest> instance;

    /// One boss quest's fixed rules.
    struct BossQuest {
        const char* objectName;  // the called boss's scene-object name
        float cooldown;          // seconds until the quest is ready again
    };
    static constexpr std::array<BossQuest, 3> kBossQuests = {
        {{"EasyBossQuest", 120.0f}, {"NormalBossQuest", 120.0f}, {"HardBossQuest", 180.0f}}};
    static constexpr int kBuffLevels = 20;

    engine::Ref<engine::Object> questScreen;
    bool active = false;                                        // the screen is open
    std::vector<engine::Ref<engine::Object>> questBossPrefabs;  // easy, normal, hard
    engine::Ref<engine::Object> spawnPoint;
    engine::Ref<engine::Object> damageBuffIcon;
    engine::Ref<engine::Text> damageBuffText;
    engine::Ref<engine::Object> bossQuestAlarm;

    engine::Ref<engine::Button> Q1Button;
    engine::Ref<engine::Text> Q1progressText;
    bool Q1Complete = false;

    engine::Ref<engine::Button> questEasyBoss;
    engine::Ref<engine::Text> easyTimeLeft;

    engine::Ref<engine::Object> Q3Window;
    engine::Ref<engine::Object> Q3ButtonWindow;
    engine::Ref<engine::Object> Q3SpecialUnitButton;
    engine::Ref<engine::Button> Q3Button;
    bool Q3fin = false;
    bool Q3WindowIsOpen = false;
    engine::Ref<engine::Text> Q3Text;

    engine::Ref<AudioManager> audioManager;

    engine::Ref<engine::Button> questNormalBoss;
    engine::Ref<engine::Text> normalTimeLeft;

    engine::Ref<engine::Button> Q5Button;
    bool Q5fin = false;
    engine::Ref<engine::Text> Q5Text;

    engine::Ref<engine::Button> questHardBoss;
    engine::Ref<engine::Text> hardTimeLeft;

    engine::Ref<engine::Button> Q7Button;
    bool Q7fin = false;
    engine::Ref<engine::Text> Q7Text;

    engine::Ref<engine::Button> Q8Button;
    bool Q8fin = false;
    engine::Ref<engine::Text> Q8Text;

    engine::Color disabledColor{128.0f / 255.0f, 128.0f / 255.0f, 128.0f / 255.0f, 1.0f};
    engine::Color normalColor{1.0f, 1.0f, 1.0f, 1.0f};

    bool isOpen() const { return active; }

    // --- the screen and the collection quests (Quest.cpp) -------------------------------------

    /// Closes an open screen, resuming the game at the stored speed; otherwise checks the
    /// quests, opens it and pauses the game, unless another window holds the battle.
    void questButton();
    void checkQuestProgress();
    void Q1gatherDiamondQuest();
    void Q3Quest();
    void Q5check();
    void Q7check();
    void Q8check();
    void Q1QuestOnClick();
    void Q3OnClick();
    void Q5ButtonOnClick();
    void Q7ButtonOnClick();
    void Q8ButtonOnClick();
    /// Opens or closes the special-hero picker; neither pauses the game.
    void Q3QuestOpenWindow();
    /// Chooses super hero `x` for the next summon and removes the picker for good.
    void Q3QuestSpecialUnitButton(int x);

    // --- the boss quests and the damage buff (BossQuests.cpp) --------------------------------

    void easyBossQuest();
    void normalBossQuest();
    void hardBossQuest();
    void EasyTimer(float sec);
    void NormalTimer(float sec);
    void HardTimer(float sec);
    /// +20 levels to every weapon class for `sec` seconds of game time; buffs stack.
    void damageBuff(float sec);

    /// The ready call button's caption, the call it makes ("CALL THE BOSS"), by the stored
    /// language.
    static std::string readyText();
    /// "AVAILABLE IN n SEC" or its Korean, by the stored language.
    static std::string countdownText(int seconds);

    void describe(engine::FieldVisitor& v) override;
    void onCreate() override;
    void onFirstFrame() override;

private:
    /// The three boss quests' buttons and texts, in the order of kBossQuests.
    engine::Ref<engine::Button>& bossButton(int quest);
    engine::Ref<engine::Text>& bossText(int quest);
    void callBoss(int quest);
    engine::Routine bossTimer(int quest, float sec);
    engine::Routine delayedDamageBuff(float sec);

    void setClaimable(engine::Ref<engine::Button>& button, bool claimable);
    /// Lights the battle's quest button, or puts it out.
    void lightQuestButton(bool lit);
    void setText(engine::Ref<engine::Text>& text, const std::string& value);
    void colourTexts(engine::Ref<engine::Button>& button, engine::Color color);
    void claimed(engine::Ref<engine::Button>& button, bool& flag, engine::Ref<engine::Text>& text);
    void playSound(const char* name);
    static const std::string& translated(const char* key);
};

}  // namespace game
