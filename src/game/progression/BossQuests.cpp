// The boss quests of the quest screen and the damage buff the hard boss's death starts.
#include <climits>

#include "engine/core/Scene.h"
#include "game/progression/Quest.h"
#include "game/state/Settings.h"
#include "game/state/WeaponLevels.h"
#include "game/title/Localization.h"

namespace game {

namespace {

// Any stored language other than this one gets the Korean texts.
bool englishSelected() {
    return storedLanguage() == "enEN";
}

void addToEveryClass(int levels) {
    for (const WeaponClass weaponClass : kWeaponClasses) {
        // Changes the stored level in place; a negative count takes levels away.
        WeaponLevels::of(weaponClass) += levels;
    }
}

}  // namespace

std::string Quest::readyText() {
    return englishSelected() ? "CALL THE BOSS" : "보스 소환하기";
}

std::string Quest::countdownText(int seconds) {
    const std::string n = std::to_string(seconds);
    return englishSelected() ? "AVAILABLE IN " + n + " SEC" : n + "초 후에 시작가능";
}

engine::Ref<engine::Button>& Quest::bossButton(int quest) {
    // Any index but 0 and 1 means the hard boss, here and in `bossText`. The reference is to the
    // member itself, which may be an empty Ref, so callers test it.
    return quest == 0 ? questEasyBoss : quest == 1 ? questNormalBoss : questHardBoss;
}

engine::Ref<engine::Text>& Quest::bossText(int quest) {
    return quest == 0 ? easyTimeLeft : quest == 1 ? normalTimeLeft : hardTimeLeft;
}

void Quest::easyBossQuest() {
    callBoss(0);
}

void Quest::normalBossQuest() {
    callBoss(1);
}

void Quest::hardBossQuest() {
    callBoss(2);
}

void Quest::EasyTimer(float sec) {
    startRoutine(bossTimer(0, sec));
}

void Quest::NormalTimer(float sec) {
    startRoutine(bossTimer(1, sec));
}

void Quest::HardTimer(float sec) {
    startRoutine(bossTimer(2, sec));
}

void Quest::callBoss(int quest) {
    const BossQuest& rules = kBossQuests[static_cast<size_t>(quest)];
    playSound("ButtonClick");
    playSound("QuestSpawnBoss");
    const size_t slot = static_cast<size_t>(quest);
    // Without a prefab no boss appears, but the button still locks and the cooldown still runs.
    if (slot < questBossPrefabs.size() && questBossPrefabs[slot]) {
        const engine::Vec3 at = spawnPoint ? spawnPoint->position() : engine::Vec3(0.0f);
        const engine::Quat facing =
            spawnPoint ? spawnPoint->rotation() : engine::identityRotation();
        engine::Object& boss = scene().instantiate(*questBossPrefabs[slot], at, facing);
        boss.setName(rules.objectName);
    }
    if (engine::Ref<engine::Button>& button = bossButton(quest)) {
        // Keeps a second click from calling another boss until `bossTimer` enables the button
        // again.
        button->setInteractable(false);
        button->setLit(false);
    }
    colourTexts(bossButton(quest), disabledColor);
    switch (quest) {
        case 0:
            EasyTimer(rules.cooldown);
            break;
        case 1:
            NormalTimer(rules.cooldown);
            break;
        default:
            HardTimer(rules.cooldown);
            break;
    }
}

// Counts in whole one-second waits, so a fraction rounds the cooldown up: 2.5 shows 2, 1 and 0,
// and the button is ready after three seconds. Zero or less makes it ready at once.
engine::Routine Quest::bossTimer(int quest, float sec) {
    float n = sec;
    while (n > 0.0f) {
        // The language is read at every step, so a switch shows at the next second.
        setText(bossText(quest), countdownText(static_cast<int>(n)));
        n -= 1.0f;
        co_await engine::WaitSeconds(1.0f);
    }
    setText(bossText(quest), readyText());
    if (bossQuestAlarm) {
        bossQuestAlarm->setActive(true);
    }
    playSound("QuestReady");
    lightQuestButton(true);
    if (engine::Ref<engine::Button>& button = bossButton(quest)) {
        button->setInteractable(true);
        button->setLit(true);
    }
    colourTexts(bossButton(quest), normalColor);
}

void Quest::damageBuff(float sec) {
    startRoutine(delayedDamageBuff(sec));
}

namespace {

// The whole seconds shown for `seconds` left, within the int range whatever the float holds.
int shownSeconds(float seconds) {
    // Converting a float beyond the int range is undefined, so values from here on become INT_MAX
    // without a cast.
    constexpr float kBelowIntLimit = 2147483520.0f;  // the largest float below 2^31
    // Written as a negation so that NaN, which fails every comparison, also gives 0.
    if (!(seconds > 0.0f)) {
        return 0;
    }
    return seconds >= kBelowIntLimit ? INT_MAX : static_cast<int>(seconds);
}

}  // namespace

// Raises all weapon classes at once and lowers them when the countdown ends. Buffs that overlap
// stack, as each run adds its own levels and later takes back the same number.
engine::Routine Quest::delayedDamageBuff(float sec) {
    if (damageBuffIcon) {
        damageBuffIcon->setActive(true);
    }
    setText(damageBuffText, "+20 ALL WEAPONS! (" + std::to_string(shownSeconds(sec)) + ")");
    addToEveryClass(kBuffLevels);
    float n = sec;
    while (n > 0.0f) {
        co_await engine::WaitSeconds(1.0f);
        // `n` drops only after the text is set, hence the `n - 1`: a buff of 2 seconds shows 2,
        // then 1 after one second, and reaches 0 as it ends.
        setText(damageBuffText, Localization::Translation("damageBuff") + " (" +
                                    std::to_string(shownSeconds(n - 1.0f)) + ")");
        n -= 1.0f;
    }
    if (damageBuffIcon) {
        damageBuffIcon->setActive(false);
    }
    // Subtracts the bonus rather than restoring a saved level, so levels gained during the buff
    // are kept.
    addToEveryClass(-kBuffLevels);
}

}  // namespace game
