// The game on portrait screens taller than 9 : 16: the player starts at the title, taps through
// to a battle, and finds the bars on the screen's edges, the buttons on them working and more of
// the board in view.

#include <gtest/gtest.h>

#include <algorithm>
#include <numeric>
#include <sstream>
#include <string>

#include "TutorialWalk.h"
#include "app/GameSession.h"
#include "app/HeadlessDriver.h"
#include "engine/core/Scene.h"
#include "engine/render/Camera.h"
#include "engine/ui/CanvasSpace.h"
#include "engine/ui/Widget.h"
#include "game/board/BoardLayout.h"
#include "game/state/BattleFlags.h"
#include "game/waves/WaveSpawner.h"

namespace {

constexpr int kFramesPerSecond = 60;

/// One fresh game on a screen `height` canvas pixels tall, played through the driver's lines.
class Player {
public:
    explicit Player(int height) {
        game::WaveSpawner::lastRound = false;
        game::BattleFlags::DPS = 0.0f;
        run("screen " + std::to_string(height));
    }

    void run(const std::string& line) {
        const auto error = driver_.runLine(line);
        ASSERT_FALSE(error) << line << ": " << *error;
    }

    engine::Scene& scene() { return session_.engine().scene(); }

    const engine::Widget* widget(const std::string& name) {
        const engine::Object* object = scene().find(name);
        return object != nullptr ? object->getComponent<engine::Widget>() : nullptr;
    }
    bool shown(const std::string& name) {
        const engine::Object* object = scene().find(name);
        return object != nullptr && object->activeInHierarchy();
    }
    /// The named widget's rectangle in canvas pixels: top and bottom rows from the top.
    std::pair<float, float> rows(const std::string& name) {
        const engine::UiRect rect = widget(name)->worldRect();
        return {engine::canvasToPixel(rect.max()).y, engine::canvasToPixel(rect.min()).y};
    }

    void tapOn(const std::string& name) {
        const engine::Widget* target = widget(name);
        ASSERT_NE(target, nullptr) << "no " << name << " to tap";
        const engine::Vec2 at = engine::canvasToPixel(target->worldPosition());
        run("touch down " + std::to_string(at.x) + " " + std::to_string(at.y));
        run("touch up " + std::to_string(at.x) + " " + std::to_string(at.y));
    }
    void waitFor(const std::string& name, bool show, double seconds) {
        for (int frame = 0; frame < seconds * kFramesPerSecond; ++frame) {
            if (shown(name) == show) {
                return;
            }
            run("frames 1");
        }
        FAIL() << name << (show ? " did not show" : " did not go") << " within " << seconds << " s";
    }

    /// From a fresh title screen to a running Easy battle, by the title's own buttons.
    void enterEasyBattle() {
        run("set TutorialDone int 1");
        run("load 0");
        waitFor("TitleScreen", true, 1);
        run("seconds 3.5");  // the title fades in and takes no touch before
        tapOn("TitleScreen");
        waitFor("EasyButton", true, 3);
        waitFor("FadeInOutScreen", false, 3);
        if (shown("PromoPanel")) {
            tapOn("PromoCloseButton");
        }
        tapOn("EasyButton");
        waitFor("ConfirmYes", true, 2);
        tapOn("ConfirmYes");
        for (int frame = 0; frame < 6 * kFramesPerSecond && scene().index() != 1; ++frame) {
            run("frames 1");
        }
        ASSERT_EQ(scene().index(), 1) << "the battle did not come";
        run("seconds 2.5");  // the black cover lifts
    }

    /// Board nodes whose centre shows between the bars in the current view.
    int nodesInView() {
        const engine::Camera* camera = engine::Camera::main(scene());
        const float top = rows("CounterBar").second;
        const float bottom = rows("ActionBar").first;
        int count = 0;
        for (const engine::Vec3& node : game::BoardLayout::standard().nodes) {
            const engine::Vec3 at = camera->worldToScreenPoint(node);
            count += at.z > 0.0f && at.y > top && at.y < bottom ? 1 : 0;
        }
        return count;
    }

private:
    app::GameSession session_{std::nullopt};
    std::ostringstream out_;
    app::HeadlessDriver driver_{session_, out_};
};

class TallScreen : public ::testing::TestWithParam<int> {};

TEST_P(TallScreen, TheBarsKeepToTheEdgesAndTheirButtonsWork) {
    const int height = GetParam();
    Player player(height);
    player.enterEasyBattle();
    EXPECT_EQ(engine::CanvasSpace::current().height(), static_cast<float>(height));
    EXPECT_NEAR(player.rows("CounterBar").first, 0.0f, 0.01f);
    EXPECT_NEAR(player.rows("ActionBar").second, static_cast<float>(height), 0.01f);
    // The upgrade button on the action bar answers a finger where it now stands.
    player.tapOn("damageUpgradeButton");
    player.run("frames 2");
    EXPECT_TRUE(player.shown("UpgradeWindow"));
    EXPECT_GT(player.rows("damageUpgradeButton").first, static_cast<float>(height) - 200.0f);
}

INSTANTIATE_TEST_SUITE_P(Heights, TallScreen, ::testing::Values(1280, 1560, 1680),
                         [](const ::testing::TestParamInfo<int>& info) {
                             return std::to_string(info.param);
                         });

TEST(TallScreenViews, ATallerScreenShowsMoreOfTheBoardInTheCloseView) {
    int shortView = 0;
    int tallView = 0;
    {
        Player player(1280);
        player.enterEasyBattle();
        shortView = player.nodesInView();
    }
    {
        Player player(1680);
        player.enterEasyBattle();
        tallView = player.nodesInView();
    }
    EXPECT_GT(shortView, 0);
    EXPECT_GT(tallView, shortView);
}

TEST(TallScreenViews, TheWholeBoardViewGrowsIntoTheTallerBandBetweenTheBars) {
    float spans[2] = {};
    const int heights[2] = {1280, 1680};
    for (int i = 0; i < 2; ++i) {
        SCOPED_TRACE(heights[i]);
        Player player(heights[i]);
        player.enterEasyBattle();
        player.tapOn("cameraTextButton");
        player.run("frames 2");
        const engine::Camera* camera = engine::Camera::main(player.scene());
        float highest = static_cast<float>(heights[i]);
        float lowest = 0.0f;
        for (const engine::Vec3& node : game::BoardLayout::standard().nodes) {
            const float y = camera->worldToScreenPoint(node).y;
            highest = std::min(highest, y);
            lowest = std::max(lowest, y);
        }
        // Every tile shows between the bars.
        EXPECT_GT(highest, player.rows("CounterBar").second);
        EXPECT_LT(lowest, player.rows("ActionBar").first);
        spans[i] = lowest - highest;
    }
    EXPECT_GT(spans[1], spans[0] * 1.3f) << "the tiles take the extra height";
}

// A height set in the middle of a battle (a window made taller) moves the bars out to the new
// edges and fits the views again.
TEST(TallScreenViews, TheBattleFollowsAScreenThatChangesItsHeight) {
    Player player(1280);
    player.enterEasyBattle();
    const int before = player.nodesInView();
    player.run("screen 1680");
    player.run("frames 1");
    EXPECT_NEAR(player.rows("CounterBar").first, 0.0f, 0.01f);
    EXPECT_NEAR(player.rows("ActionBar").second, 1680.0f, 0.01f);
    EXPECT_GT(player.nodesInView(), before);
}

}  // namespace

namespace battle_test {
namespace {

// The tutorial's lit buttons follow the board and the bars on the tallest screen: a player who
// presses each one as it lights reads every text and reaches the battle.
class TallTutorial : public TutorialFollower {};

TEST_F(TallTutorial, APlayerFollowsItToTheBattleOnTheTallestScreen) {
    run("screen 1680");
    run("load 2");
    frames(1);
    const auto edge = [this](const char* name, bool top) {
        const engine::UiRect rect = scene().find(name)->getComponent<engine::Widget>()->worldRect();
        return engine::canvasToPixel(top ? rect.max() : rect.min()).y;
    };
    EXPECT_NEAR(edge("CounterBar", true), 0.0f, 0.01f);
    EXPECT_NEAR(edge("ActionBar", false), 1680.0f, 0.01f);
    std::vector<int> expected(35);
    std::iota(expected.begin(), expected.end(), 0);
    EXPECT_EQ(followTheTutorial(), expected);
    EXPECT_EQ(scene().index(), 1);
}

}  // namespace
}  // namespace battle_test
