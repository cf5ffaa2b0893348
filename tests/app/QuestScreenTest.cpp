// The quest screen as a new player meets it: from a fresh store through the title and the
// tutorial into the first battle, the quest button pressed once the wave runs. What the screen
// leaves in view, what its buttons say and how they look, and what it tells of the bosses it
// calls, in both languages.
#include <gtest/gtest.h>

#include <fstream>
#include <string>

#include "BattleSession.h"
#include "FreshPlayer.h"
#include "engine/ui/Button.h"
#include "game/state/GameData.h"
#include "game/state/NumberFormat.h"
#include "game/state/PlayerStats.h"

namespace battle_test {
namespace {

struct QuestScreenLanguage {
    const char* key;
    const char* claim;
    const char* call;
    const char* countdown;  // the easy boss's, just after its call
    // What a boss brings: the text before its health, between its health and the lives it
    // takes, and after them.
    const char* riskBefore;
    const char* riskBetween;
    const char* riskAfter;
};
const QuestScreenLanguage kQuestScreenLanguages[] = {
    {"enEN", "CLAIM", "CALL THE BOSS", "AVAILABLE IN 120 SEC", "Health ", " · gets through: -",
     " lives"},
    {"krKR", "보상 받기", "보스 소환하기", "120초 후에 시작가능", "체력 ", " · 끝까지 가면 생명 -",
     ""},
};

class QuestScreen : public FreshPlayer {
protected:
    engine::Button& questButton() { return buttonNamed("questButton"); }
    engine::UiRect rectOf(const std::string& name) {
        return scene().find(name)->getComponent<engine::Widget>()->worldRect();
    }
    static bool inside(const engine::UiRect& inner, const engine::UiRect& outer) {
        return outer.contains(inner.min()) && outer.contains(inner.max());
    }
    static bool apart(const engine::UiRect& a, const engine::UiRect& b) {
        return a.max().x <= b.min().x || b.max().x <= a.min().x || a.max().y <= b.min().y ||
               b.max().y <= a.min().y;
    }
    std::string caption(const std::string& button) {
        return buttonNamed(button).object().child(0).getComponent<engine::Text>()->text();
    }

    // What the screen says a quest boss brings, from the boss kinds' own data.
    static std::string riskOf(const QuestScreenLanguage& language, const char* kind) {
        std::ifstream in(game::dataDirectory() / "enemies.json");
        const json enemies = json::parse(in);
        for (const json& enemy : enemies["enemies"]) {
            if (enemy["id"] == kind) {
                return language.riskBefore + game::formatN0(enemy["startHealth"].get<double>()) +
                       language.riskBetween + "5" + language.riskAfter;
            }
        }
        throw std::runtime_error(std::string("no enemy kind ") + kind);
    }

    void expectTheScreenAsAPlayerFindsIt(const QuestScreenLanguage& language) {
        playIntoTheFirstWave(language.key);
        const json before = dump();
        tapOn("questButton");
        json state = dump();
        ASSERT_EQ(state["active"]["Quest.questScreen"], true);
        EXPECT_EQ(state["timeScale"], 0.0);

        // The counters it asks about stay in view, with the bar that closes it; its own close
        // button lies inside its frame.
        const engine::UiRect window = rectOf("QuestWindow");
        for (const char* counter : {"Waves", "Lives", "Money", "Diamond"}) {
            EXPECT_TRUE(apart(rectOf(counter), window)) << counter << " is covered";
        }
        for (const char* button : {"damageUpgradeButton", "questButton", "heroInfoButton"}) {
            EXPECT_TRUE(apart(rectOf(button), window)) << button << " is cut";
        }
        EXPECT_TRUE(inside(rectOf("CloseQuestButton"), window));
        EXPECT_FALSE(shown("AlertPanel")) << "no banner stands frozen over the rows";

        // Nothing is met yet: every claim button is off, says its action and shows its progress.
        for (const char* row : {"Q1", "Q3", "Q5", "Q7", "Q8"}) {
            SCOPED_TRACE(row);
            EXPECT_FALSE(buttonNamed(std::string(row) + "Button").isInteractable());
            EXPECT_EQ(caption(std::string(row) + "Button"), language.claim);
        }
        const std::string diamonds = std::to_string(before["PlayerStats"]["Diamond"].get<int>());
        EXPECT_EQ(state["texts"]["Quest.Q1progressText"],
                  translated(language.key, "incomplete") + diamonds + "/6");

        // The boss calls say the call, and what each boss brings.
        const char* kinds[] = {"questOgre", "questGolem", "questDemon"};
        const char* rows[] = {"Q2", "Q4", "Q6"};
        for (int i = 0; i < 3; ++i) {
            SCOPED_TRACE(rows[i]);
            EXPECT_TRUE(buttonNamed(std::string(rows[i]) + "Button").isInteractable());
            EXPECT_EQ(caption(std::string(rows[i]) + "Button"), language.call);
            const std::string risk =
                state["texts"]["QuestScreenTexts.bossRisks[" + std::to_string(i) + "]"];
            EXPECT_EQ(risk, riskOf(language, kinds[i]));
        }

        // A call switches its button off and shows the countdown.
        tapOn("Q2Button");
        state = dump();
        EXPECT_FALSE(buttonNamed("Q2Button").isInteractable());
        EXPECT_EQ(state["texts"]["Quest.easyTimeLeft"], language.countdown);
        tapOn("CloseQuestButton");
        EXPECT_EQ(dump()["active"]["Quest.questScreen"], false);
    }
};

TEST_F(QuestScreen, AFreshPlayerFindsTheCountersTheCallsAndWhatTheBossesBringInEnglish) {
    expectTheScreenAsAPlayerFindsIt(kQuestScreenLanguages[0]);
}

TEST_F(QuestScreen, AFreshPlayerFindsTheCountersTheCallsAndWhatTheBossesBringInKorean) {
    expectTheScreenAsAPlayerFindsIt(kQuestScreenLanguages[1]);
}

// Held on to through the first wave, the diamonds of the second make the first quest claimable:
// its button lights up, says the claim, and pays once.
TEST_F(QuestScreen, AClaimableQuestLightsUpAndItsClaimPaysOnce) {
    playIntoTheFirstWave("enEN");
    game::PlayerStats::Lives = 1000;  // the first wave walks past a board with no hero
    waitFor([&] { return !questButton().isInteractable(); }, 90, "the end of the first wave");
    waitFor([&] { return questButton().isInteractable(); }, 20, "the second wave");
    json state = dump();
    ASSERT_GE(state["PlayerStats"]["Diamond"].get<int>(), 6);
    tapOn("questButton");
    EXPECT_TRUE(buttonNamed("Q1Button").isInteractable());
    EXPECT_EQ(caption("Q1Button"), "CLAIM");
    state = dump();
    EXPECT_EQ(state["texts"]["Quest.Q1progressText"].get<std::string>().rfind("COMPLETE ", 0), 0u);
    const int money = state["PlayerStats"]["Money"];
    tapOn("Q1Button");
    tapOn("Q1Button");
    state = dump();
    EXPECT_EQ(state["PlayerStats"]["Money"], money + 300);
    EXPECT_FALSE(buttonNamed("Q1Button").isInteractable());
}

}  // namespace
}  // namespace battle_test
