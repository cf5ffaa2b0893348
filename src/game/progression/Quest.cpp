/*
 * Runs the quest screen: it opens and closes the screen, measures five collection quests against
 * the diamonds held and the heroes on the board, and pays their rewards. Opening pulls the state
 * in: the checks run, write the progress texts and switch claim buttons on, and then time stops. A
 * claim pays through PlayerStats or, for Q3, unlocks the special-hero picker, and ends in one
 * shared routine that sets the quest's done flag, which keeps later checks away from it.
 * BattleFlags::boxIsOpen is shared with other windows, so it must be set on opening and cleared on
 * closing.
 */
#include "game/progression/Quest.h"

#include <stdexcept>

#include "engine/core/Engine.h"
#include "engine/core/Scene.h"
#include "game/audio/AudioManager.h"
#include "game/board/BuildManager.h"
#include "game/board/Node.h"
#include "game/state/BattleFlags.h"
#include "game/state/PlayerStats.h"
#include "game/state/Settings.h"
#include "game/title/Localization.h"

namespace game {

namespace {

// The names of the heroes standing on board nodes, in board order.
std::vector<std::string> heroNamesOnBoard() {
    std::vector<std::string> names;
    // Without a board the list is empty, so the checks count 0 heroes instead of failing.
    if (!BuildManager::instance) {
        return names;
    }
    for (const engine::Ref<Node>& node : BuildManager::instance->children) {
        // Empty nodes are skipped but repeated names are kept; the Q3 and Q8 counts depend on the
        // repeats.
        if (node && node->unit) {
            names.push_back(node->unit->name());
        }
    }
    return names;
}

// The hero index of a legendary hero's name ("unit0l" ... "unit5l"), or -1.
int legendaryIndex(const std::string& name) {
    // The length is tested first, so that name[4] and name[5] exist when they are read. "unit3l"
    // gives '3' - '0' = 3; "unit3c" and "unit6l" give -1.
    if (name.size() == 6 && name.compare(0, 4, "unit") == 0 && name[5] == 'l' && name[4] >= '0' &&
        name[4] <= '5') {
        return name[4] - '0';
    }
    return -1;
}

// Turns an operation's text argument into a whole number and throws invalid_argument, naming the
// operation and the text, when it is not one.
int parseIndex(const std::string& argument, const char* operation = "Q3QuestSpecialUnitButton",
               const char* what = "a hero index") {
    size_t used = 0;
    int value = 0;
    try {
        value = std::stoi(argument, &used);
    } catch (const std::exception&) {
        // Text without a leading number and numbers too large for int both make stoi throw; a zero
        // here sends them to the same error as trailing characters.
        used = 0;
    }
    // stoi stops at the first character it can't use: "12x" gives 12 with used = 2, but the size
    // is 3, so it is refused rather than read as 12.
    if (used == 0 || used != argument.size()) {
        throw std::invalid_argument(std::string("Quest.") + operation + " needs " + what +
                                    ", got \"" + argument + "\"");
    }
    return value;
}

}  // namespace

void Quest::describe(engine::FieldVisitor& v) {
    v.value("questScreen", questScreen);
    v.value("active", active);
    v.value("questBossPrefabs", questBossPrefabs);
    v.value("spawnPoint", spawnPoint);
    v.value("damageBuffIcon", damageBuffIcon);
    v.value("damageBuffText", damageBuffText);
    v.value("bossQuestAlarm", bossQuestAlarm);
    v.value("Q1Button", Q1Button);
    v.value("Q1progressText", Q1progressText);
    v.value("Q1Complete", Q1Complete);
    v.value("questEasyBoss", questEasyBoss);
    v.value("easyTimeLeft", easyTimeLeft);
    v.value("Q3Window", Q3Window);
    v.value("Q3ButtonWindow", Q3ButtonWindow);
    v.value("Q3SpecialUnitButton", Q3SpecialUnitButton);
    v.value("Q3Button", Q3Button);
    v.value("Q3fin", Q3fin);
    v.value("Q3WindowIsOpen", Q3WindowIsOpen);
    v.value("Q3Text", Q3Text);
    v.value("audioManager", audioManager);
    v.value("questNormalBoss", questNormalBoss);
    v.value("normalTimeLeft", normalTimeLeft);
    v.value("Q5Button", Q5Button);
    v.value("Q5fin", Q5fin);
    v.value("Q5Text", Q5Text);
    v.value("questHardBoss", questHardBoss);
    v.value("hardTimeLeft", hardTimeLeft);
    v.value("Q7Button", Q7Button);
    v.value("Q7fin", Q7fin);
    v.value("Q7Text", Q7Text);
    v.value("Q8Button", Q8Button);
    v.value("Q8fin", Q8fin);
    v.value("Q8Text", Q8Text);
    // The colours are listed channel by channel, each as a plain float.
    v.value("disabledColor.r", disabledColor.r);
    v.value("disabledColor.g", disabledColor.g);
    v.value("disabledColor.b", disabledColor.b);
    v.value("disabledColor.a", disabledColor.a);
    v.value("normalColor.r", normalColor.r);
    v.value("normalColor.g", normalColor.g);
    v.value("normalColor.b", normalColor.b);
    v.value("normalColor.a", normalColor.a);
    v.action("questButton", [this] { questButton(); });
    v.action("Q1QuestOnClick", [this] { Q1QuestOnClick(); });
    v.action("Q3OnClick", [this] { Q3OnClick(); });
    v.action("Q5ButtonOnClick", [this] { Q5ButtonOnClick(); });
    v.action("Q7ButtonOnClick", [this] { Q7ButtonOnClick(); });
    v.action("Q8ButtonOnClick", [this] { Q8ButtonOnClick(); });
    v.action("Q3QuestOpenWindow", [this] { Q3QuestOpenWindow(); });
    v.operation("Q3QuestSpecialUnitButton",
                [this](const std::string& x) { Q3QuestSpecialUnitButton(parseIndex(x)); });
    v.operation("damageBuff", [this](const std::string& seconds) {
        // Up to 2^24 every whole second is a float of its own, so the countdown shows each one.
        constexpr int kLongestBuff = 1 << 24;
        const int value = parseIndex(seconds, "damageBuff", "whole seconds from 0 to 16777216");
        // The range is tested while the value is still an int, before the cast to float could
        // round it.
        if (value < 0 || value > kLongestBuff) {
            throw std::invalid_argument(
                "Quest.damageBuff needs whole seconds from 0 to 16777216, got \"" + seconds + "\"");
        }
        damageBuff(static_cast<float>(value));
    });
    v.action("easyBossQuest", [this] { easyBossQuest(); });
    v.action("normalBossQuest", [this] { normalBossQuest(); });
    v.action("hardBossQuest", [this] { hardBossQuest(); });
}

void Quest::onCreate() {
    // Set at creation, so that other code can reach the quests through the static reference; a
    // later Quest replaces an earlier one.
    instance = this;
}

void Quest::onFirstFrame() {
    active = false;
    audioManager = AudioManager::instance;
    // The claim buttons start switched off and grey; a check has to find its quest met before one
    // can be pressed.
    for (engine::Ref<engine::Button>* button :
         {&Q1Button, &Q3Button, &Q5Button, &Q7Button, &Q8Button}) {
        if (*button) {
            (*button)->setInteractable(false);
        }
        colourTexts(*button, disabledColor);
    }
    for (int quest = 0; quest < static_cast<int>(kBossQuests.size()); ++quest) {
        setText(bossText(quest), readyText());
    }
}

const std::string& Quest::translated(const char* key) {
    return Localization::Translation(key);
}

void Quest::playSound(const char* name) {
    // Falls back to the current AudioManager when none was there to be stored on the first frame.
    const engine::Ref<AudioManager> catalogue =
        audioManager ? audioManager : AudioManager::instance;
    if (catalogue) {
        catalogue->Play(name);
    }
}

void Quest::setText(engine::Ref<engine::Text>& text, const std::string& value) {
    if (text) {
        text->setText(value);
    }
}

void Quest::colourTexts(engine::Ref<engine::Button>& button, engine::Color color) {
    if (!button) {
        return;
    }
    for (engine::Text* text : button->object().getComponentsInChildren<engine::Text>(true)) {
        text->setColor(color);
    }
}

void Quest::lightQuestButton(bool lit) {
    // The quest button carries the boss quests' alarm.
    engine::Object* holder = bossQuestAlarm ? bossQuestAlarm->parent() : nullptr;
    // The button is found through the alarm's parent, so moving the alarm to another parent in the
    // scene breaks the link; without an alarm or a parent nothing is lit.
    if (auto* button = holder != nullptr ? holder->getComponent<engine::Button>() : nullptr) {
        button->setLit(lit);
    }
}

// Works in both directions, which Q1 needs: diamonds can be spent, so a quest that was met at one
// opening may be unmet at the next.
void Quest::setClaimable(engine::Ref<engine::Button>& button, bool claimable) {
    if (button) {
        button->setInteractable(claimable);
        button->setLit(claimable);
    }
    colourTexts(button, claimable ? normalColor : disabledColor);
}

// The common end of a claim, called after the reward is given. The flag comes in by reference, so
// one routine serves the five quests.
void Quest::claimed(engine::Ref<engine::Button>& button, bool& flag,
                    engine::Ref<engine::Text>& text) {
    if (button) {
        button->setInteractable(false);
        button->setLit(false);
    }
    // From here on checkQuestProgress passes this quest by, so the "complete" text and the grey
    // button set below stay as they are.
    flag = true;
    setText(text, translated("complete"));
    colourTexts(button, disabledColor);
    playSound("DiamondToGold");
}

// --- the screen -------------------------------------------------------------------------------

void Quest::questButton() {
    // Closing has to be tested before boxIsOpen: this screen sets that flag itself, so the test
    // further down would otherwise refuse to close it.
    if (active) {
        playSound("ButtonClose");
        if (questScreen) {
            questScreen->setActive(false);
        }
        active = false;
        BattleFlags::boxIsOpen = false;
        // Opening set the time scale to 0, so the speed to resume at comes from the settings and
        // not from the engine.
        engine::Engine::current().setTimeScale(storedSpeed());
        return;
    }
    playSound("ButtonOpen");
    // Another window holds the battle; opening over it would let two windows share one flag, and
    // closing either would clear it for both.
    if (BattleFlags::boxIsOpen) {
        return;
    }
    // The checks run before the screen is shown, so it appears with current counts and buttons.
    checkQuestProgress();
    if (questScreen) {
        questScreen->setActive(true);
    }
    // Seeing the screen answers the boss quests' alarm, so the light goes out.
    lightQuestButton(false);
    active = true;
    BattleFlags::boxIsOpen = true;
    engine::Engine::current().setTimeScale(0.0f);
}

void Quest::checkQuestProgress() {
    Q1gatherDiamondQuest();
    // A finished quest must be skipped: a new count would overwrite its "complete" text with
    // "incomplete" as soon as the heroes had left the board. Q1 tests its own flag.
    if (!Q3fin) {
        Q3Quest();
    }
    if (!Q5fin) {
        Q5check();
    }
    if (!Q7fin) {
        Q7check();
    }
    if (!Q8fin) {
        Q8check();
    }
}

// --- the collection checks -------------------------------------------------------------------

void Quest::Q1gatherDiamondQuest() {
    if (Q1Complete) {
        return;
    }
    const bool met = PlayerStats::Diamond >= 6;
    // The count is not capped: 4 diamonds show as "4/6" and 9 as "9/6", behind the translated
    // word.
    setText(Q1progressText, translated(met ? "complete" : "incomplete") +
                                std::to_string(PlayerStats::Diamond) + "/6");
    setClaimable(Q1Button, met);
}

void Quest::Q3Quest() {
    int count = 0;
    for (const std::string& name : heroNamesOnBoard()) {
        // Needs four heroes named exactly "unit3c"; other tiers of index 3 don't count.
        count += name == "unit3c" ? 1 : 0;
    }
    const std::string progress = std::to_string(count) + " / 4";
    // Written as incomplete first and replaced below once the count reaches 4, so the text is
    // right on both paths.
    setText(Q3Text, translated("incomplete") + progress);
    if (count >= 4) {
        if (Q3Button) {
            Q3Button->setInteractable(true);
        }
        setText(Q3Text, translated("complete") + progress);
        colourTexts(Q3Button, normalColor);
    }
}

void Quest::Q5check() {
    int count = 0;
    for (const std::string& name : heroNamesOnBoard()) {
        // Any legendary hero counts, repeats included: four "unit2l" meet the quest as well as
        // four different ones.
        count += legendaryIndex(name) >= 0 ? 1 : 0;
    }
    setText(Q5Text, translated("incomplete") + std::to_string(count) + " / 4");
    if (count >= 4) {
        if (Q5Button) {
            Q5Button->setInteractable(true);
        }
        colourTexts(Q5Button, normalColor);
    }
}

void Quest::Q7check() {
    // tally[tier][index]: heroes of each tier letter at each hero index.
    constexpr char kLetters[] = {'c', 'r', 's', 'l'};
    int tally[4][6] = {};
    for (const std::string& name : heroNamesOnBoard()) {
        // Keeps the reads of name[4] and name[5] inside the string and the column inside the
        // table's 0 to 5.
        if (name.size() < 6 || name[4] < '0' || name[4] > '5') {
            continue;
        }
        for (int tier = 0; tier < 4; ++tier) {
            if (name[5] == kLetters[tier]) {
                ++tally[tier][name[4] - '0'];
            }
        }
    }
    for (int index = 0; index < 6; ++index) {
        // One index must have all four tiers. "unit2c", "unit2r", "unit2s" and "unit2l" put a 1 in
        // every row of column 2 and meet the quest; four tiers spread over different indexes
        // don't.
        if (tally[0][index] >= 1 && tally[1][index] >= 1 && tally[2][index] >= 1 &&
            tally[3][index] >= 1) {
            if (Q7Button) {
                Q7Button->setInteractable(true);
            }
            setText(Q7Text, translated("complete"));
            colourTexts(Q7Button, normalColor);
            return;
        }
        // Written for each index that falls short; a later complete index still replaces it. With
        // index 2 complete, indexes 0 and 1 write "incomplete" and then 2 writes "complete".
        setText(Q7Text, translated("incomplete"));
    }
}

void Quest::Q8check() {
    int counts[6] = {};
    for (const std::string& name : heroNamesOnBoard()) {
        if (const int index = legendaryIndex(name); index >= 0) {
            ++counts[index];
        }
    }
    for (const int count : counts) {
        // The three must be the same hero: three "unit4l" make counts[4] = 3, while two "unit4l"
        // and one "unit1l" make 2 and 1.
        if (count >= 3) {
            if (Q8Button) {
                Q8Button->setInteractable(true);
            }
            colourTexts(Q8Button, normalColor);
            setText(Q8Text, translated("complete"));
            return;
        }
    }
    setText(Q8Text, translated("incomplete"));
}

// --- the claims ---------------------------------------------------------------------------------

void Quest::Q1QuestOnClick() {
    // The 6 diamonds are a threshold, not a price: none are taken, and the reward is 300 gold.
    if (PlayerStats::Diamond < 6) {
        return;
    }
    PlayerStats::Money += 300;
    claimed(Q1Button, Q1Complete, Q1progressText);
}

void Quest::Q5ButtonOnClick() {
    PlayerStats::Diamond += 2;
    claimed(Q5Button, Q5fin, Q5Text);
}

void Quest::Q7ButtonOnClick() {
    PlayerStats::Money += 1000;
    claimed(Q7Button, Q7fin, Q7Text);
}

void Quest::Q8ButtonOnClick() {
    PlayerStats::Money += 1000;
    claimed(Q8Button, Q8fin, Q8Text);
}

void Quest::Q3OnClick() {
    if (Q3SpecialUnitButton) {
        // Brings up the picker's own button, so the window can be closed and opened again until a
        // hero is chosen.
        Q3SpecialUnitButton->setActive(true);
    }
    claimed(Q3Button, Q3fin, Q3Text);
    // The claim is made on the open screen, so this call takes the closing branch: the stored
    // speed returns and boxIsOpen is cleared before the picker opens over the running battle.
    questButton();
    Q3QuestOpenWindow();
}

// --- the special-hero picker --------------------------------------------------------------------

void Quest::Q3QuestOpenWindow() {
    if (Q3WindowIsOpen) {
        if (Q3ButtonWindow) {
            Q3ButtonWindow->setActive(false);
        }
        Q3WindowIsOpen = false;
        return;
    }
    if (Q3ButtonWindow) {
        Q3ButtonWindow->setActive(true);
    }
    Q3WindowIsOpen = true;
}

void Quest::Q3QuestSpecialUnitButton(int x) {
    // Only the picker's buttons choose, once: they exist from the claim until the choice.
    BuildManager* board = BuildManager::instance.get();
    // A call before the claim, without a board or without the picker is ignored. This comes before
    // the range test, so a bad index throws only when a choice is possible.
    if (board == nullptr || !Q3fin || !Q3Window) {
        return;
    }
    // With six super heroes 0 to 5 are accepted; -1 and 6 throw, and the board's earlier choice is
    // left unchanged.
    if (x < 0 || x >= static_cast<int>(board->spawnPrefabsSuper.size())) {
        throw std::out_of_range("Quest.Q3QuestSpecialUnitButton: no super hero " +
                                std::to_string(x) + " (the list holds " +
                                std::to_string(board->spawnPrefabsSuper.size()) + ")");
    }
    // The index and the prefab are two views of one choice and must be set together.
    board->specialUnitIndex = x;
    board->SpecialUnit = board->spawnPrefabsSuper[static_cast<size_t>(x)];
    if (Q3Window) {
        scene().remove(*Q3Window);
    }
    if (Q3SpecialUnitButton) {
        scene().remove(*Q3SpecialUnitButton);
    }
    // The window has been removed while open, so the flag is reset here and not by the toggle.
    Q3WindowIsOpen = false;
}

}  // namespace game
