// The title scene as a player meets it: the first start on a fresh store, the difficulties that
// the records unlock, the welcome window shown once, the player's name, the confirmation and the
// load of the battle behind its black cover, the statistics windows and the leaderboards.
#include <gtest/gtest.h>

#include <regex>
#include <string>

#include "BattleSession.h"
#include "engine/ui/Image.h"
#include "engine/ui/InputField.h"
#include "game/effects/SwitchLook.h"
#include "game/title/LeaderboardIds.h"
#include "game/title/LeaderboardScreen.h"
#include "game/title/TitleSceneManager.h"
#include "platform/LocalGameServices.h"

namespace battle_test {
namespace {

using game::TitleSceneManager;

// Drives the title scene for the tests below: they write records into the store, load scene 0, tap
// objects by name, then read the scene's objects or a dump. The ASSERT lines inside these helpers
// end only the helper itself, so a test goes on after a failed one with the scene in whatever
// state it reached.
class TitleScene : public BattleSession {
protected:
    TitleSceneManager& title() { return component<TitleSceneManager>(); }
    // Asks for activeInHierarchy, so an object under a hidden parent counts as hidden even if its
    // own switch is on. A name that is not in the scene also gives false, so a false result alone
    // does not tell hidden from absent.
    bool shown(const std::string& name) {
        const engine::Object* object = scene().find(name);
        return object != nullptr && object->activeInHierarchy();
    }
    // The button's own object must carry a SwitchLook, because the component is used without a
    // null check.
    static bool looksOn(const engine::Ref<engine::Button>& button) {
        return button->object().getComponent<game::SwitchLook>()->showsOn();
    }
    // Works only for an object that exists and carries the Text itself: neither pointer is
    // checked, and a caption on a child is not searched for.
    std::string textOf(const std::string& name) {
        return scene().find(name)->getComponent<engine::Text>()->text();
    }

    // Runs the game frame by frame until the condition holds. The limit in seconds becomes a whole
    // number of frames, any fraction cut off, and framesUntil answers -1 when that limit runs out.
    void waitFor(const std::function<bool()>& condition, double seconds, const char* what) {
        ASSERT_NE(framesUntil(condition, static_cast<int>(seconds * kFramesPerSecond)), -1)
            << what << " did not happen within " << seconds << " s";
    }

    /// Opens the title and waits for its fade-in to end.
    void openTitle() {
        run("load 0");
        // The fade-in is over by 3.2 seconds; the check below catches a fade that has become
        // longer, which would otherwise disturb the taps that follow.
        run("seconds 3.2");
        ASSERT_FALSE(shown("FadeInScreen"));
    }
    /// Opens the title and goes on to the difficulty screen; closes the welcome window if asked.
    void openDifficultyScreen(bool closePromo = true) {
        // Loads the title anew on each call, so a test can change the store and call this again to
        // see the new values take effect. Values that the title reads while opening must be stored
        // before the call.
        openTitle();
        tapOn("TitleScreen");
        waitFor([&] { return !shown("FadeInOutScreen"); }, 5, "the screen change");
        ASSERT_TRUE(shown("SelectDifficultyScreen"));
        // The window is absent once it has been closed in an earlier opening on the same store, so
        // tapping its close button has to depend on its being shown.
        if (closePromo && shown("PromoPanel")) {
            tapOn("PromoCloseButton");
        }
    }
    /// Types `name` into the name panel, opened by its button, and presses done.
    void enterName(const std::string& name) {
        // Needs the difficulty screen to be open. The order matters: the tap on the field gives it
        // the focus, and both the erasing and the typing below act on the focused field.
        tapOn("ChangeNameButton");
        ASSERT_TRUE(shown("SetUsernameScreen"));
        tapOn("UsernameField");
        ASSERT_TRUE(session.uiEvents().wantsTextInput());
        // Whatever stood in the field goes first.
        while (!session.uiEvents().focusedField()->text().empty()) {
            // The loop ends only because each call shortens the text; it runs until the field is
            // empty, so a name from an earlier call does not get joined to the new one.
            session.uiEvents().eraseBackward();
        }
        session.uiEvents().typeText(name);
        frames(1);
        tapOn("UsernameDoneButton");
    }
};

TEST_F(TitleScene, AFreshStoreGetsItsDefaultsLockedDifficultiesAndKoreanTexts) {
    run("load 0");
    // A single frame instead of openTitle: the checks below need the fade-in still running and the
    // very first sounds and texts.
    frames(1);
    const json state = dump();
    EXPECT_EQ(stored(state, "RoundsPlayed"), intEntry(0));
    EXPECT_EQ(stored(state, "MaxWave"), intEntry(0));
    EXPECT_EQ(stored(state, "MaxDamageToBoss"), intEntry(0));
    EXPECT_EQ(stored(state, "Language"), stringEntry("krKR"));
    EXPECT_TRUE(title().hardLock->activeSelf());
    EXPECT_TRUE(title().hellLock->activeSelf());
    EXPECT_FALSE(title().hardButton->interactable());
    EXPECT_FALSE(title().hellButton->interactable());
    EXPECT_FALSE(title().infButton->interactable());
    // A locked difficulty is covered whole: the board behind does not show through.
    for (const engine::Ref<engine::Object>* cover :
         {&title().hardLock, &title().hellLock, &title().infLock}) {
        // Full alpha is compared exactly, so a cover that is even slightly see-through fails.
        EXPECT_EQ((*cover)->getComponent<engine::Image>()->color().a, 1.0f);
    }
    EXPECT_FALSE(title().infStatsButton->activeSelf());
    EXPECT_EQ(state["texts"]["LocalizationIntroScene.gameTitle"], translated("krKR", "gameTitle"));
    EXPECT_EQ(soundCount(state, "PlayBGM", "BGM"), 1);
    EXPECT_EQ(state["active"]["TitleSceneManager.blackFadeScreen"], false);
    EXPECT_EQ(state["active"]["TitleSceneManager.fadeInScreen"], true);
}

TEST_F(TitleScene, EachClearedDifficultyUnlocksTheNext) {
    // The three numbers are the boss damage records for Easy, Hard and Hell; the three flags say
    // which of Hard, Hell and the endless mode should then be open.
    struct Case {
        float easy, hard, hell;
        bool hardOpen, hellOpen, infOpen;
    };
    // Anything above zero is enough to open the next mode: 0.5 on Easy opens Hard, and 0.25 on
    // Hell opens the endless mode. In the last row only Hell has a record, so the endless mode is
    // open while Hard and Hell stay locked.
    const Case cases[] = {
        {0.0f, 0.0f, 0.0f, false, false, false}, {0.5f, 0.0f, 0.0f, true, false, false},
        {100.0f, 3.0f, 0.0f, true, true, false}, {100.0f, 3.0f, 0.25f, true, true, true},
        {0.0f, 0.0f, 1.0f, false, false, true},  // each lock reads only its own record
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::Message() << c.easy << " " << c.hard << " " << c.hell);
        // The store keeps its values from row to row, so all three records are written each time,
        // zeros included, and before the title opens and reads them.
        store().setFloat("EasyMaxDamageToBoss", c.easy);
        store().setFloat("HardMaxDamageToBoss", c.hard);
        store().setFloat("HellMaxDamageToBoss", c.hell);
        openDifficultyScreen();
        EXPECT_EQ(title().hardButton->interactable(), c.hardOpen);
        EXPECT_EQ(title().hardLock->activeSelf(), !c.hardOpen);
        // The caption is the opposite of the padlock: it shows only once the difficulty is open.
        EXPECT_EQ(title().hardText->activeSelf(), c.hardOpen);
        EXPECT_EQ(title().hellButton->interactable(), c.hellOpen);
        EXPECT_EQ(title().hellLock->activeSelf(), !c.hellOpen);
        EXPECT_EQ(title().infButton->interactable(), c.infOpen);
        EXPECT_EQ(shown("InfStatsButton"), c.infOpen);
        const engine::Vec4 bottom = title().bottomText->color();
        // Red 178 of 255 with no green marks the bottom text when the endless mode is open. The
        // red is compared exactly, which holds as long as the game forms it by the same division.
        EXPECT_EQ(bottom.r == 178.0f / 255.0f && bottom.g == 0.0f, c.infOpen);
        // A locked button takes no press: no confirmation comes.
        tapOn("HellButton");
        // Rows two and three differ here: a Hard record of 0 brings no window, a record of 3 does.
        // A window left open does not reach the next row, which loads the title again.
        EXPECT_EQ(shown("ConfirmationWindow"), c.hellOpen);
    }
}

TEST_F(TitleScene, TheWelcomeWindowShowsUntilItIsClosedOnceEvenAcrossRuns) {
    openDifficultyScreen(false);
    EXPECT_TRUE(shown("PromoPanel"));
    EXPECT_EQ(textOf("PromoLabel"), translated("krKR", "promoText"));
    openDifficultyScreen(false);
    EXPECT_TRUE(shown("PromoPanel")) << "not closed yet, so shown again";
    tapOn("PromoCloseButton");
    EXPECT_FALSE(shown("PromoPanel"));
    // Closing leaves the entry at 0 in the store, and that is what the next opening goes by;
    // merely reopening the title, as above, does not use the window up.
    EXPECT_EQ(stored(dump(), "Promo"), intEntry(0));
    openDifficultyScreen(false);
    EXPECT_FALSE(shown("PromoPanel"));
}

TEST_F(TitleScene, TheNameIsStoredAndGreetsThePlayerWhateverItHolds) {
    openDifficultyScreen();
    // Begins with the exclamation mark because the name goes right before it: "Yo " and "Ann" and
    // this text give "Yo Ann! Choose a difficulty".
    const std::string fixed =
        "! Choose a difficulty. There's no NORMAL mode because life is either EASY or EFFING HARD";
    EXPECT_EQ(textOf("Greeting"), "Yo " + fixed) << "no name yet";
    // Sound counts start again at each dump. This one discards the presses made so far, so that
    // the first case below counts only its own.
    dump();

    // Four bytes in UTF-8 but one character, so it shows that a name is neither refused nor broken
    // inside such a sequence.
    const std::string emoji = "Ann \xF0\x9F\x98\x80";  // a grinning face
    struct Case {
        std::string typed;
        std::string kept;
    };
    // The limit counts 20 characters: the second name is kept up to the "DR" of "DROP", its quotes
    // and semicolon untouched. In the last row only the control characters go, so the "[1m" that
    // followed the escape stays as plain text.
    const Case cases[] = {
        {"Ann", "Ann"},
        {"Ann \"Ace\" O'Neil; DROP", "Ann \"Ace\" O'Neil; DR"},  // cut at 20
                                                                 // characters
        {emoji, emoji},
        {std::string(200, 'x'), std::string(20, 'x')},
        {"", ""},
        // Escape, bell, line breaks, delete and a C1 control are kept out of the name.
        {"A\x1B[1mnn\x07\n\r\tB\x7Fo\xC2\x85", "A[1mnnBo"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.typed);
        enterName(c.typed);
        const json state = dump();
        EXPECT_EQ(stored(state, "PlayerName"), stringEntry(c.kept));
        // With the empty name this is again the greeting of a player who has no name.
        EXPECT_EQ(textOf("Greeting"), "Yo " + c.kept + fixed);
        EXPECT_FALSE(shown("SetUsernameScreen"));
        EXPECT_TRUE(shown("SelectDifficultyScreen"));
        // One click comes from the button that opens the panel and one from done. The dump at the
        // end of each case keeps the count at 2 instead of letting it grow.
        EXPECT_EQ(soundCount(state, "Play", "ButtonClick"), 2) << "open and done";
    }
    // The name greets the player the next time the title opens.
    enterName("Bo");
    // Loading the scene again means that the greeting has to come from the store, not from the
    // text left by the last entry.
    openDifficultyScreen();
    EXPECT_EQ(textOf("Greeting"), "Yo Bo" + fixed);
}

TEST_F(TitleScene, ANameOfTwoHundredCharactersStoredEarlierIsShownAndSignedInCut) {
    // Written straight into the store, so the limit of 20 that typing meets does not apply and the
    // title has to cope with all 200 characters.
    store().setString("PlayerName", std::string(200, 'n'));
    openDifficultyScreen();
    EXPECT_EQ(textOf("Greeting"), TitleSceneManager::greeting(std::string(200, 'n')));
    // The line above compares with the game's own greeting function, which would also agree if
    // both were wrong; this one pins the start to fixed text: "Yo " and five letters make eight
    // characters.
    EXPECT_EQ(textOf("Greeting").substr(0, 8), "Yo nnnnn");
    tapOn("LeaderboardButton");
    frames(2);
    // The sign-in has its own limit of 24 characters, apart from the 20 of the name field.
    EXPECT_EQ(session.gameServices().localPlayerName(), std::string(24, 'n'));
}

TEST_F(TitleScene, CancellingKeepsTheChosenDifficultyAndConfirmingLoadsTheBattleBehindTheCover) {
    // The Hard record is the one that opens Hell, which is tapped below; without it the button
    // would take no press.
    store().setFloat("HardMaxDamageToBoss", 1.0f);
    store().setFloat("EasyMaxDamageToBoss", 1.0f);
    store().setInt("TutorialDone", 1);
    openDifficultyScreen();
    // Empties the sound log, so the position 0 checked below means the first sound after this
    // point.
    dump();
    tapOn("HellButton");
    EXPECT_TRUE(shown("ConfirmationWindow"));
    EXPECT_EQ(textOf("ConfirmationText"), translated("krKR", "confirmHellMode"));
    tapOn("ConfirmNo");
    json state = dump();
    EXPECT_FALSE(shown("ConfirmationWindow"));
    // The difficulty is stored by the press on its button, before any answer, and refusing does
    // not put the old one back.
    EXPECT_EQ(stored(state, "Difficulty"), stringEntry("Hell"));
    EXPECT_EQ(soundIndex(state, "Play", "ButtonClick"), 0);
    EXPECT_EQ(soundCount(state, "Play", "ButtonClickLow"), 1);

    tapOn("EasyButton");
    tapOn("ConfirmYes");
    state = dump();
    EXPECT_EQ(soundCount(state, "Play", "EarthRumbling"), 1);
    EXPECT_TRUE(shown("BlackFadeScreen"));
    EXPECT_TRUE(shown("LoadingBar"));
    // Below any real fill, so the first reading of the bar passes even at 0.
    float lastFill = -1.0f;
    // This local hides the fixture's frames method, which is why the loop has to call it through
    // this.
    int frames = 0;
    // The title can only be asked for while scene 0 is loaded, so the scene is checked before each
    // reading. The six-second limit stops the loop if the battle never loads; the index check
    // after it then fails.
    while (scene().index() == 0 && frames < 6 * kFramesPerSecond) {
        const float fill = title().loadingBar->fillAmount();
        EXPECT_GE(fill, lastFill) << "the bar only grows";
        lastFill = fill;
        this->frames(1);
        ++frames;
    }
    EXPECT_EQ(scene().index(), 1);
    // The cover must stay for at least 2.1 seconds, so a quick load must not cut it short.
    EXPECT_GE(frames, static_cast<int>(2.1 * kFramesPerSecond));
    // The last reading is taken up to a frame before the scene changes, so it need not be a full
    // bar; it only has to have got well under way.
    EXPECT_GT(lastFill, 0.45f);
    // Easy has replaced the Hell left by the refused choice, and it survives the change of scene.
    EXPECT_EQ(stored(dump(), "Difficulty"), stringEntry("Easy"));
}

TEST_F(TitleScene, EvaluationsFollowTheHighestWaveInBothLanguages) {
    struct Row {
        int wave;
        const char* english;
        const char* korean;
    };
    // The waves sit on both sides of the steps: 1 and 2, 5 and 6, 9 and 10. Waves 3, 4, 7 and 8
    // are not tried, and 250 shows that the last verdict holds far beyond its first wave.
    const Row rows[] = {
        {0, "-", "-"},
        {1, "-", "-"},
        {2, "Life is unfair. What more can I say.",
         "\uC778\uC0DD\uC774 \uC6D0\uB798 \uADF8\uB7F0\uAC70\uC9C0"},
        {5, "Poor you. Better luck next time",
         "\uB118\uB098 \uBD88\uC30D\uD55C \uAC83. \uD798\uB0B4"},
        {6, "It's a long way to the top if you wanna beat this game~",
         "\uC2B9\uC790\uC758 \uAE38\uC740 \uBA40\uACE0\uB3C4 \uD5D8\uD558\uB3C4\uB2E4"},
        {9, "You are half way there!", "\uAC70\uC758 \uB2E4 \uC654\uC5B4!"},
        {10, "GOD", "\u795E"},
        {250, "GOD", "\u795E"},
    };
    for (const char* language : {"enEN", "krKR"}) {
        store().setString("Language", language);
        openDifficultyScreen();
        for (const Row& row : rows) {
            SCOPED_TRACE(::testing::Message() << language << " wave " << row.wave);
            // The language is a char pointer, so it is made a string first; comparing it directly
            // would compare addresses, not text.
            const std::string expected = std::string(language) == "enEN" ? row.english : row.korean;
            // Both records get the same wave, so the same verdict is expected on the tab that
            // opens first and on the Hell tab. The title is already open here: the window has to
            // read the store when it is pressed.
            store().setInt("EasyMaxWave", row.wave);
            store().setInt("HellMaxWave", row.wave);
            tapOn("StatsButton");
            ASSERT_TRUE(shown("StatsWindow"));
            EXPECT_EQ(title().statsOverall->text(), expected);
            tapOn("HellStatsButton");
            EXPECT_EQ(title().statsOverall->text(), expected);
            // The look of the tabs is read a frame after the press, while the text is checked at
            // once.
            frames(1);
            EXPECT_TRUE(looksOn(title().hellStats)) << "the shown tab looks selected";
            EXPECT_FALSE(looksOn(title().easyStats));
            EXPECT_TRUE(title().hellStats->interactable()) << "selected, not switched off";
            // Closed in each round so that the next press on the statistics button opens it with
            // the new record.
            tapOn("StatsCloseButton");
            EXPECT_FALSE(shown("StatsWindow"));
        }
    }
}

TEST_F(TitleScene, StatisticsShowRecordsGroupedByThousandsAndTheWindowsTakeTurns) {
    store().setString("Language", "enEN");
    store().setFloat("HellMaxDamageToBoss", 1.0f);
    store().setInt("EasyRoundsPlayed", 1234567);
    store().setInt("EasyMaxWave", 9);
    // Damage is rounded to the nearest whole number in this window: 1234.6 shows as 1,235 and 12.6
    // as 13. The leaderboard cuts the fraction off instead, so 12.6 is reported there as 12.
    store().setFloat("EasyMaxDamageToBoss", 1234.6f);
    store().setFloat("HardMaxDamageToBoss", 12.6f);
    store().setInt("InfRoundsPlayed", 4321);
    store().setInt("InfMaxWave", 77);
    openDifficultyScreen();
    dump();
    tapOn("StatsButton");
    json state = dump();
    EXPECT_EQ(soundCount(state, "Play", "ButtonOpen"), 1);
    EXPECT_EQ(title().statsRoundsPlayed->text(), "ROUNDS PLAYED: 1,234,567");
    EXPECT_EQ(title().statsMaxWave->text(), "MOST WAVES SURVIVED: 9");
    EXPECT_EQ(title().statsMaxDmg->text(), "BEST BOSS DAMAGE: 1,235");
    EXPECT_EQ(title().statsOverall->text(), "You are half way there!");
    tapOn("HardStatsButton");
    EXPECT_EQ(title().statsMaxDmg->text(), "BEST BOSS DAMAGE: 13");
    // Only the damage was stored for Hard; the rounds never written read as 0, and the missing
    // wave gives the verdict "-".
    EXPECT_EQ(title().statsRoundsPlayed->text(), "ROUNDS PLAYED: 0");
    EXPECT_EQ(title().statsOverall->text(), "-");
    EXPECT_EQ(soundCount(dump(), "Play", "ButtonClick"), 1);

    // The endless window closes the other one first; its numbers are grouped the same way.
    TitleSceneManager::infiniteStatsWindowOpen = false;
    // Called directly, with its static flag reset just above, while the ordinary window is still
    // open; that is the state in which the first window has to give way.
    title().InfiniteStatsButton();
    state = dump();
    EXPECT_FALSE(shown("StatsWindow"));
    EXPECT_TRUE(shown("InfiniteStatsWindow"));
    // The order of the two sounds shows that the old window closed before the new one opened.
    EXPECT_LT(soundIndex(state, "Play", "ButtonClose"), soundIndex(state, "Play", "ButtonOpen"));
    EXPECT_EQ(title().infStatsRoundsPlayed->text(), "ROUNDS PLAYED: 4,321");
    EXPECT_EQ(title().infStatsMaxWave->text(), "MOST WAVES SURVIVED: 77");
    EXPECT_EQ(state["TitleSceneManager"]["infiniteStatsWindowOpen"], true);
    tapOn("InfStatsCloseButton");
    EXPECT_FALSE(shown("InfiniteStatsWindow"));
    EXPECT_EQ(dump()["TitleSceneManager"]["infiniteStatsWindowOpen"], false);
}

TEST_F(TitleScene, TheLeaderboardButtonReportsEveryRecordAndTheScreenRanksThePlayers) {
    const game::LeaderboardIds& ids = game::LeaderboardIds::standard();
    platform::LocalGameServices& services = session.gameServices();
    store().setString("Language", "enEN");
    store().setFloat("EasyMaxDamageToBoss", 12.6f);
    store().setFloat("HardMaxDamageToBoss", 3000.9f);
    store().setInt("InfMaxWave", 41);
    openDifficultyScreen();
    enterName("Ann");
    tapOn("LeaderboardButton");
    EXPECT_TRUE(shown("LeaderboardWindow"));
    EXPECT_EQ(services.pendingRequests(), 0u) << "written after the press's frame";
    // Gives the reports and the answers for the screen time to come through before the boards are
    // read.
    frames(20);
    auto entries = services.bestEntries(ids.easy, 5);
    ASSERT_EQ(entries.size(), 1u);
    EXPECT_EQ(entries[0].playerName, "Ann");
    EXPECT_EQ(entries[0].score, 12) << "truncated";
    // Only the form of the date is checked, four digits, two and two, since the day depends on
    // when the test runs.
    EXPECT_TRUE(std::regex_match(entries[0].date, std::regex(R"(\d{4}-\d{2}-\d{2})")));
    EXPECT_EQ(services.bestEntries(ids.hard, 5).at(0).score, 3000);
    EXPECT_TRUE(services.bestEntries(ids.hell, 5).empty()) << "never won: nothing reported";
    // The endless record is a wave count, not damage, and goes to the second season's board alone.
    EXPECT_EQ(services.bestEntries(ids.endlessSeason2, 5).at(0).score, 41);
    EXPECT_TRUE(services.bestEntries(ids.endlessSeason1, 5).empty());
    // The first number in these names is the board, in the order Easy, Hard, Hell, endless; the
    // second is the row, counted from 0, while the rank shown starts at 1.
    EXPECT_EQ(textOf("BoardEntry0_0"), "1.  Ann");
    EXPECT_EQ(textOf("BoardScore0_0"), "12   " + entries[0].date);
    EXPECT_EQ(textOf("BoardEntry1_0"), "1.  Ann");
    EXPECT_EQ(textOf("BoardScore1_0").substr(0, 8), "3,000   ");
    // Rows without an entry are blank; only the first row of an empty board carries a message, as
    // the Hell board below shows.
    EXPECT_EQ(textOf("BoardEntry0_1"), "");
    EXPECT_EQ(textOf("BoardScore0_1"), "");
    EXPECT_EQ(textOf("BoardRank0"), "YOUR RANK: #1  Ann");
    EXPECT_EQ(textOf("BoardEntry2_0"), "No scores yet");
    EXPECT_EQ(textOf("BoardRank2"), "NOT RANKED YET");
    tapOn("LeaderboardCloseButton");
    EXPECT_FALSE(shown("LeaderboardWindow"));

    // A second player on this device beats Ann on the endless board.
    store().setInt("InfMaxWave", 90);
    // The records belong to the store, not to a name, so after this change Bo reports the Easy and
    // Hard records set for Ann as well as the new 90 waves.
    enterName("Bo");
    tapOn("LeaderboardButton");
    frames(20);
    entries = services.bestEntries(ids.endlessSeason2, 5);
    // Ann's 41 stays on the board beside Bo's 90: entries are kept by player, and a new name does
    // not replace the old one.
    ASSERT_EQ(entries.size(), 2u);
    EXPECT_EQ(entries[0].playerName, "Bo");
    EXPECT_EQ(entries[0].score, 90);
    EXPECT_EQ(entries[1].playerName, "Ann");
    EXPECT_EQ(services.localPlayerRank(ids.endlessSeason2), 1);
    // Ann's 12 is tied by Bo's report of the same record: both are first there.
    EXPECT_EQ(services.localPlayerRank(ids.easy), 1);
    EXPECT_EQ(textOf("BoardEntry3_0"), "1.  Bo");
    EXPECT_EQ(textOf("BoardScore3_0").substr(0, 5), "90   ");
    EXPECT_EQ(textOf("BoardEntry3_1"), "2.  Ann");
    EXPECT_EQ(textOf("BoardScore3_1").substr(0, 5), "41   ");
}

TEST_F(TitleScene, ANewPlayersLeaderboardsSayTheyAreEmptyInEitherLanguage) {
    struct Case {
        const char* language;
        const char* empty;
        const char* unranked;
    };
    const Case cases[] = {{"enEN", "No scores yet", "NOT RANKED YET"},
                          {"krKR", "\uAE30\uB85D\uC774 \uC5C6\uC5B4\uC694",
                           "\uC544\uC9C1 \uAE30\uB85D \uC5C6\uC74C"}};
    // Both rounds use the same store. No record is ever written, so the press in the first round
    // reports nothing and the boards are still empty in the second.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.language);
        store().setString("Language", c.language);
        openDifficultyScreen();
        enterName("Newcomer");
        tapOn("LeaderboardButton");
        frames(20);
        for (int board = 0; board < game::LeaderboardScreen::kBoards; ++board) {
            const std::string n = std::to_string(board);
            EXPECT_EQ(textOf("BoardEntry" + n + "_0"), c.empty) << "board " << n;
            EXPECT_EQ(textOf("BoardEntry" + n + "_1"), "") << "board " << n;
            EXPECT_EQ(textOf("BoardRank" + n), c.unranked) << "board " << n;
        }
        tapOn("LeaderboardCloseButton");
    }
}

TEST_F(TitleScene, TheLanguageButtonsShowWhichLanguageIsOn) {
    // Looks the button up by name on each call, because opening the title again loads the scene
    // anew and a reference kept from before would point at the old one.
    const auto looksOnByName = [this](const char* name) {
        return scene().find(name)->getComponent<game::SwitchLook>()->showsOn();
    };
    openDifficultyScreen();
    EXPECT_TRUE(looksOnByName("KoreanButton")) << "a fresh store is in Korean";
    EXPECT_FALSE(looksOnByName("EnglishButton"));
    tapOn("EnglishButton");
    frames(1);
    EXPECT_TRUE(looksOnByName("EnglishButton"));
    EXPECT_FALSE(looksOnByName("KoreanButton"));
    // The choice is stored: the title shows it again the next time it opens.
    openDifficultyScreen();
    EXPECT_TRUE(looksOnByName("EnglishButton"));
    tapOn("KoreanButton");
    frames(1);
    EXPECT_TRUE(looksOnByName("KoreanButton"));
    EXPECT_FALSE(looksOnByName("EnglishButton"));
}

TEST_F(TitleScene, AStoredLanguageTheGameLacksReadsAsKoreanFromTheFirstFrame) {
    // "enen" differs from the supported "enEN" only in its capitals, so the match has to respect
    // case.
    for (const char* language : {"deDE", "", "enen"}) {
        SCOPED_TRACE(language);
        // Puts the unsupported code back at the start of each round, since the press on the
        // English button at the end of the last one stored a supported one.
        run(std::string("set Language string \"") + language + "\"");
        run("load 0");
        frames(1);
        json state = dump();
        for (const json& line : state["log"]) {
            // The fallback has to be settled before the texts are looked up, or the log would hold
            // a complaint about the missing language.
            EXPECT_EQ(line.get<std::string>().find("no language"), std::string::npos) << line;
        }
        for (const char* key : {"gameTitle", "touchScreenToStart", "selectMode", "easyMode"}) {
            EXPECT_EQ(state["texts"]["LocalizationIntroScene." + std::string(key)],
                      translated("krKR", key))
                << key;
        }
        EXPECT_EQ(soundCount(state, "PlayBGM", "BGM"), 1) << "the music plays";
        // Sits out the fade-in as openTitle does; that helper is not used because the checks above
        // need the first frame.
        run("seconds 3.2");
        tapOn("TitleScreen");
        waitFor([&] { return !shown("FadeInOutScreen"); }, 5, "the screen change");
        EXPECT_TRUE(shown("HardLock"));
        EXPECT_TRUE(shown("HellLock"));
        EXPECT_FALSE(shown("HardButtonCaption")) << "a locked difficulty shows its padlock only";
        EXPECT_FALSE(shown("InfStatsButton")) << "the endless mode stays closed on a fresh store";
        EXPECT_FALSE(title().infButton->interactable());
        // Expected in the first round only, since closing the window is remembered in the store
        // that the rounds share.
        if (shown("PromoPanel")) {
            tapOn("PromoCloseButton");
        }
        tapOn("EnglishButton");  // the player's own choice still works
        state = dump();
        EXPECT_EQ(stored(state, "Language"), stringEntry("enEN"));
        // The text changes with the press itself, without the title being loaded again.
        EXPECT_EQ(state["texts"]["LocalizationIntroScene.selectMode"],
                  translated("enEN", "selectMode"));
    }
}

}  // namespace
}  // namespace battle_test
