// A session played through the window's way in (the player's fingers, keys and typing, real
// clock milliseconds) is recorded as a driver script, and the script played headless gives the
// same dumps at the same moments.
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>
#include <sstream>
#include <stdexcept>
#include <string>
#include <vector>

#include "app/GameSession.h"
#include "app/HeadlessDriver.h"
#include "app/PlayerInput.h"
#include "app/ReplayRecorder.h"
#include "app/ScriptLine.h"
#include "app/StateDump.h"
#include "engine/core/Object.h"
#include "engine/ui/CanvasSpace.h"
#include "engine/ui/Widget.h"
#include "game/dump/BoardProbe.h"

namespace {

using json = nlohmann::json;

// The player of the window, as the window's loop drives a session: actions between frames,
// frames of 1/60 s, a real clock that moves on every frame.
class RecordedPlayer {
public:
    /// In a window `screenHeight` canvas pixels tall.
    explicit RecordedPlayer(float screenHeight) {
        engine::CanvasSpace::setHeight(screenHeight);
        session.store().setInt("TutorialDone", 1);
        session.store().setString("Difficulty", "Easy");
        session.store().setString("Language", "enEN");
        session.store().setString("PlayerName", "Kim \"Lucky\" \\ Lee\nsecond line");
        session.store().setFloat("musicVolume", 0.75f);
        // The session opens on the battle, as a player's would after the title.
        recorder = std::make_unique<app::ReplayRecorder>(script, session.store(), 1);
        session.engine().setClock(recorder->clock());
        session.player().setRecorder(recorder.get());
        session.engine().loadSceneNow(1);
    }

    void frames(int count) {
        for (int i = 0; i < count; ++i) {
            // A clock that is never twice the same in a row, as a real one.
            recorder->beginFrame(static_cast<int>((frame * 37 + 11) % 1000));
            session.runFrame(app::HeadlessDriver::kFrameSeconds);
            recorder->endFrame();
            ++frame;
        }
    }

    engine::Vec2 centreOf(const std::string& name) {
        engine::Object* object = session.engine().scene().find(name);
        if (object == nullptr) {
            throw std::runtime_error("nothing active is named " + name);
        }
        return engine::canvasToPixel(object->getComponent<engine::Widget>()->worldPosition());
    }
    void click(engine::Vec2 at, int finger = 0) {
        session.player().pressFinger(finger, at);
        frames(1);
        session.player().releaseFinger(finger, at);
        frames(1);
    }
    void clickOn(const std::string& name) { click(centreOf(name)); }
    void tapNode(int node) {
        click(*game::boardNodeScreenPosition(session.engine().scene(), node));
    }

    /// A dump now, and the same dump asked of the replay at this point.
    void dump() {
        recorder->line("dump");
        dumps.push_back(app::dumpState(session));
    }

    std::string finish() {
        recorder->finish();
        session.player().setRecorder(nullptr);
        return script.str();
    }

    app::GameSession session{std::nullopt};
    std::ostringstream script;
    std::unique_ptr<app::ReplayRecorder> recorder;
    std::vector<json> dumps;
    long frame = 0;
};

// One session at a time: the recording ends before the replay starts. The window starts
// `firstHeight` tall and is made `laterHeight` tall before the drag along the board.
void playAndRecord(std::string& script, std::vector<json>& dumps, float firstHeight = 1280.0f,
                   float laterHeight = 1280.0f) {
    RecordedPlayer player(firstHeight);
    player.frames(150);  // the battle's black cover lifts
    player.dump();

    // Summons on a few nodes with the slot machine running: each draw reads the clock.
    for (int node : {0, 1, 2, 3}) {
        player.tapNode(node);
        player.clickOn("NodeActionButton");
        player.frames(250);
        player.tapNode(node);
    }
    player.dump();

    // A press and a release between the same two frames, a drag along the board, the back key.
    const engine::Vec2 at = *game::boardNodeScreenPosition(player.session.engine().scene(), 6);
    player.session.player().pressFinger(0, at);
    player.session.player().releaseFinger(0, at);
    player.frames(3);
    engine::CanvasSpace::setHeight(laterHeight);
    player.session.player().pressFinger(1, {360.0f, 700.0f});
    for (int step = 1; step <= 10; ++step) {
        player.session.player().moveFinger(1, {360.0f, 700.0f + 13.3f * static_cast<float>(step)});
        player.frames(1);
    }
    player.session.player().releaseFinger(1, {360.0f, 833.0f});
    player.frames(2);
    player.session.player().pressBackKey();
    player.frames(30);
    player.session.player().pressBackKey();
    player.frames(600);  // waves come and meet the heroes
    player.dump();
    player.session.player().loseFocus(player.session.engine());  // the player looks away
    player.frames(30);
    player.dump();

    script = player.finish();
    dumps = player.dumps;
}

// Replays the recorded script headless and expects the recorded dumps.
void expectTheSameDumps(const std::string& script, const std::vector<json>& dumps) {
    app::GameSession replay(std::nullopt);
    std::ostringstream out;
    std::ostringstream errors;
    app::HeadlessDriver driver(replay, out);
    std::istringstream lines(script);
    ASSERT_EQ(driver.run(lines, errors), 0) << errors.str() << "\n" << script;

    std::istringstream dumped(out.str());
    std::string line;
    for (const json& expected : dumps) {
        ASSERT_TRUE(std::getline(dumped, line));
        EXPECT_EQ(json::parse(line), expected);
    }
    EXPECT_FALSE(std::getline(dumped, line)) << "no more dumps than were asked";
    EXPECT_EQ(replay.store().getString("PlayerName"), "Kim \"Lucky\" \\ Lee\nsecond line");
}

TEST(Replay, ARecordedBattleReplaysHeadlessWithTheSameDumps) {
    std::string script;
    std::vector<json> dumps;
    playAndRecord(script, dumps);
    ASSERT_EQ(dumps.size(), 4u);
    // The player got somewhere: a battle with heroes on the board and waves under way.
    EXPECT_EQ(dumps[0]["scene"], 1);
    EXPECT_GE(dumps[1]["heroes"].size(), 3u);
    EXPECT_GE(dumps[2]["PlayerStats"]["Stage"].get<int>(), 1);
    EXPECT_EQ(dumps[3]["GameManager"]["paused"], true) << "losing the focus paused the battle";
    EXPECT_NE(script.find("clock "), std::string::npos) << "the summons read the clock";
    EXPECT_NE(script.find("input press 0 "), std::string::npos);
    expectTheSameDumps(script, dumps);
}

// A window taller than 9 : 16 records its height before the scene loads and again when it is
// resized, so the replay's touches land where the player's did.
TEST(Replay, ARecordingInATallResizedWindowReplaysTheSame) {
    std::string script;
    std::vector<json> dumps;
    playAndRecord(script, dumps, 1560.0f, 1680.0f);
    ASSERT_EQ(dumps.size(), 4u);
    const size_t first = script.find("screen 1560\nload 1\n");
    const size_t resized = script.find("screen 1680\n");
    ASSERT_NE(first, std::string::npos) << script;
    ASSERT_NE(resized, std::string::npos) << script;
    EXPECT_LT(first, resized);
    EXPECT_GE(dumps[1]["heroes"].size(), 3u);
    expectTheSameDumps(script, dumps);
}

TEST(Replay, QuotedWordsReadBackAsTheyWere) {
    for (const std::string word : {"", "plain", "two words", "a \"quote\"", "back\\slash",
                                   "new\nline", "# not a comment", "한국어 이름"}) {
        const app::ScriptLine parsed =
            app::ScriptLine::parse("set Key string " + app::ReplayRecorder::quoted(word));
        ASSERT_FALSE(parsed.error) << word;
        ASSERT_EQ(parsed.words.size(), 4u) << word;
        EXPECT_EQ(parsed.words[3], word);
    }
}

}  // namespace
