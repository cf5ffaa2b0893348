// Every enemy's health bar is drawn just above its figure as the player sees it, the big bosses
// included, in the close view and in the view of the whole board; an enemy walking out from under
// the counters at the top of the screen shows its bar just below them.
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <limits>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "BattleSession.h"
#include "engine/render/Camera.h"
#include "engine/render/MeshRenderer.h"
#include "engine/ui/Image.h"
#include "game/waves/Enemy.h"
#include "game/waves/EnemyMovement.h"
#include "game/waves/HealthBarPlacement.h"

namespace battle_test {
namespace {

// Screen pixels (y down) of an enemy's figure and bar.
struct OnScreen {
    float figureTop = std::numeric_limits<float>::max();
    float figureBottom = std::numeric_limits<float>::lowest();
    bool figureShows = false;  // some of it lies clear of the interface
    game::ScreenBox bar;
};

bool overlap(const game::ScreenBox& a, const game::ScreenBox& b) {
    return a.left < b.right && a.right > b.left && a.top < b.bottom && a.bottom > b.top;
}

class HealthBarPlacement : public BattleSession {
protected:
    const engine::Camera& camera() { return *engine::Camera::main(scene()); }

    /// What the interface draws over the top of the battle: the counters and the buttons under
    /// them.
    std::vector<game::ScreenBox> interfaceOverTheBattle() {
        std::vector<game::ScreenBox> boxes;
        for (const char* name : {"CounterBar", "cameraTextButton", "PauseButton"}) {
            const engine::UiRect rect =
                scene().find(name)->getComponent<engine::Widget>()->worldRect();
            const engine::Vec2 lowLeft = engine::canvasToPixel(rect.min());
            const engine::Vec2 highRight = engine::canvasToPixel(rect.max());
            boxes.push_back({lowLeft.x, highRight.y, highRight.x, lowLeft.y});
        }
        return boxes;
    }
    float countersBottom() { return interfaceOverTheBattle().front().bottom; }
    bool underTheInterface(const game::ScreenBox& box) {
        for (const game::ScreenBox& covering : interfaceOverTheBattle()) {
            if (overlap(box, covering)) {
                return true;
            }
        }
        return false;
    }

    OnScreen onScreen(const engine::Object& enemy) {
        OnScreen seen;
        const engine::Object& body = *enemy.findChild("Body");
        const engine::Mat4 world = body.worldMatrix();
        for (const engine::Vec3& p :
             body.getComponent<engine::MeshRenderer>()->mesh()->positions()) {
            const engine::Vec3 at =
                camera().worldToScreenPoint(engine::Vec3(world * engine::Vec4(p, 1.0f)));
            seen.figureTop = std::min(seen.figureTop, at.y);
            seen.figureBottom = std::max(seen.figureBottom, at.y);
            seen.figureShows =
                seen.figureShows || !underTheInterface({at.x, at.y, at.x + 0.1f, at.y + 0.1f});
        }
        const engine::Object& bar = *enemy.findChild("HealthBar");
        const engine::Vec2 half = bar.getComponent<engine::Image>()->size() * 0.5f;
        const engine::Object& eye = camera().object();
        const engine::Vec3 topLeft =
            camera().worldToScreenPoint(bar.position() + eye.up() * half.y - eye.right() * half.x);
        const engine::Vec3 bottomRight =
            camera().worldToScreenPoint(bar.position() - eye.up() * half.y + eye.right() * half.x);
        seen.bar = {topLeft.x, topLeft.y, bottomRight.x, bottomRight.y};
        return seen;
    }

    /// Runs frames until the named object is shown (or hidden), at most `seconds` of them.
    void waitUntilShown(const std::string& name, bool shown, double seconds) {
        const int took = framesUntil(
            [&] {
                const engine::Object* object = scene().find(name);
                return (object != nullptr && object->activeInHierarchy()) == shown;
            },
            static_cast<int>(seconds * kFramesPerSecond));
        ASSERT_NE(took, -1) << name << (shown ? " never showed" : " never went");
    }

    /// From the title screen, as a player with the tutorial done starts a battle.
    void startBattleFromTheTitle(const std::string& difficulty) {
        run("set TutorialDone int 1");
        run("load 0");
        waitUntilShown("TitleScreen", true, 1);
        run("seconds 3.5");  // the title fades in and takes no touch before
        tapOn("TitleScreen");
        waitUntilShown(difficulty + "Button", true, 3);
        waitUntilShown("FadeInOutScreen", false, 3);
        if (scene().find("PromoPanel")->activeInHierarchy()) {
            tapOn("PromoCloseButton");
        }
        tapOn(difficulty + "Button");
        waitUntilShown("ConfirmYes", true, 2);
        tapOn("ConfirmYes");
        ASSERT_GT(framesUntil([&] { return scene().find("CounterBar") != nullptr; }, 6 * 60), 0);
    }

    // The bar clears the figure, and stays close enough to be read as its own.
    void expectBarsOverTheirFigures(const char* view) {
        int seen = 0;
        for (const game::Enemy* enemy : scene().findComponents<game::Enemy>()) {
            const OnScreen s = onScreen(enemy->object());
            if (s.figureBottom < 0.0f || s.figureTop > engine::CanvasSpace::current().height()) {
                continue;  // off the screen in this view
            }
            const game::ScreenBox over = {s.bar.left, s.figureTop - (s.bar.bottom - s.bar.top),
                                          s.bar.right, s.figureTop};
            if (underTheInterface(over)) {
                // Over its head the bar would be hidden: it is kept clear, or hidden with the
                // figure.
                EXPECT_TRUE(!s.figureShows || !underTheInterface(s.bar))
                    << enemy->name << " in the " << view;
                continue;
            }
            ++seen;
            const float figureHeight = s.figureBottom - s.figureTop;
            EXPECT_LT(s.bar.bottom, s.figureTop) << enemy->name << " in the " << view;
            EXPECT_GT(s.bar.bottom, s.figureTop - std::max(figureHeight, 24.0f))
                << enemy->name << " in the " << view << ": the bar floats away";
        }
        EXPECT_GE(seen, 2) << "in the " << view;
    }
};

TEST_F(HealthBarPlacement, EveryBarStandsOverItsFigureBossesIncludedInBothViews) {
    for (const char* boss : {"easyBossQuest", "normalBossQuest", "hardBossQuest"}) {
        SCOPED_TRACE(boss);
        startBattle("Easy");
        run("frames 150");
        run(std::string("call Quest.") + boss);
        // Until the boss and the first wave walk in the close view's middle.
        const int walked = framesUntil(
            [&] {
                for (const game::Enemy* enemy : scene().findComponents<game::Enemy>()) {
                    const engine::Vec3 at = camera().worldToScreenPoint(enemy->object().position());
                    if (enemy->object().name().find("BossQuest") != std::string::npos &&
                        at.y > 500.0f) {
                        return true;
                    }
                }
                return false;
            },
            60 * kFramesPerSecond);
        ASSERT_GT(walked, 0) << "the boss never came into the close view";
        expectBarsOverTheirFigures("close view");
        run("call CameraControl.SettingsCameraButton");
        frames(2);
        expectBarsOverTheirFigures("whole board view");
        run("call CameraControl.SettingsCameraButton");
    }
}

TEST_F(HealthBarPlacement, ABarWalksOutFromUnderTheCountersWithItsEnemyAndStaysReadable) {
    startBattleFromTheTitle("Easy");
    const float covered = countersBottom();
    ASSERT_GT(framesUntil([&] { return !scene().findComponents<game::Enemy>().empty(); },
                          30 * kFramesPerSecond),
              0);
    const engine::Ref<engine::Object> first =
        scene().findComponents<game::Enemy>().front()->object();

    // Frame by frame from the spawn until the figure stands clear of the counters in the close
    // view. A box corner may peek out a few pixels before the mesh does.
    constexpr float kPeek = 12.0f;
    float lowestCover = 0.0f;
    for (const game::ScreenBox& box : interfaceOverTheBattle()) {
        lowestCover = std::max(lowestCover, box.bottom);
    }
    int hidden = 0;
    int kept = 0;
    int over = 0;
    const int walked = framesUntil(
        [&] {
            if (!first) {
                return true;
            }
            const OnScreen s = onScreen(*first);
            if (s.figureBottom < covered - kPeek) {
                ++hidden;
                EXPECT_LE(s.bar.bottom, covered) << "a bar shows while its enemy is hidden";
            } else if (s.figureShows) {
                EXPECT_FALSE(underTheInterface(s.bar)) << "the bar is under the interface";
                EXPECT_LT(s.bar.top, std::max(s.figureBottom, lowestCover + 12.0f))
                    << "the bar is not by its figure";
                if (s.bar.bottom < s.figureTop) {
                    ++over;
                } else {
                    ++kept;
                }
            }
            return s.figureTop > lowestCover + 100.0f;
        },
        40 * kFramesPerSecond);
    ASSERT_GT(walked, 0) << "the first enemy never walked clear of the counters";
    ASSERT_TRUE(first) << "the first enemy was gone before it walked clear of the counters";
    EXPECT_GT(hidden, 0) << "the enemy came out from under the counters";
    EXPECT_GT(kept, 0) << "its bar's place over the figure lay under the counters for a while";
    EXPECT_GT(over, 0) << "and then its bar stood over the figure again";
}

TEST_F(HealthBarPlacement, AStandingEnemysBarFollowsEveryChangeOfViewTurnOrBox) {
    startBattle("Easy");
    run("frames 150");
    ASSERT_GT(framesUntil([&] { return !scene().findComponents<game::Enemy>().empty(); },
                          30 * kFramesPerSecond),
              0);
    engine::Object& enemy = scene().findComponents<game::Enemy>().front()->object();
    enemy.getComponent<game::EnemyMovement>()->setEnabled(false);  // it stands where it is
    engine::Object& bar = *enemy.findChild("HealthBar");
    auto& placement = *bar.getComponent<game::HealthBarPlacement>();
    const auto interfaceCovers = placement.covers;

    const std::vector<std::pair<const char*, std::function<void()>>> changes = {
        {"standing still", [] {}},
        {"the view switches to the whole board",
         [&] { run("call CameraControl.SettingsCameraButton"); }},
        {"and back to the close view", [&] { run("call CameraControl.SettingsCameraButton"); }},
        {"the enemy turns on the spot",
         [&] { enemy.setRotation(enemy.rotation() * engine::yawRotation(90.0f)); }},
        {"the bar is pushed off its place",
         [&] {
             bar.setLocalPosition({3.0f, -1.0f, 2.0f});
         }},
        {"the figure's box grows", [&] { placement.boxMax.y += 1.5f; }},
        {"the margin changes", [&] { placement.margin = 0.6f; }},
        {"the view switches to the whole board again",
         [&] { run("call CameraControl.SettingsCameraButton"); }},
        {"the interface covers the screen down to just above the enemy's feet",
         [&] {
             const float feet = camera().worldToScreenPoint(enemy.position()).y;
             placement.covers = std::make_shared<const std::vector<game::ScreenBox>>(
                 std::vector<game::ScreenBox>{{0.0f, 0.0f, 720.0f, feet - 4.0f}});
         }},
        {"and back as it was", [&] { placement.covers = interfaceCovers; }},
    };
    const engine::Vec2 barHalfSize = bar.getComponent<engine::Image>()->size() * 0.5f;
    std::vector<engine::Vec3> places;
    for (const auto& [what, change] : changes) {
        change();
        frames(2);
        const engine::Vec3 expected =
            placement.placeInView(enemy.position(), enemy.rotation(), camera(), barHalfSize);
        EXPECT_LT(glm::length(bar.position() - expected), 1e-4f) << what;
        places.push_back(bar.position());
    }
    // Covered down to its feet, the bar came down to them, and went back up when uncovered.
    const size_t covered = places.size() - 2;
    EXPECT_GT(glm::length(places[covered] - places[covered - 1]), 0.5f);
    EXPECT_LT(glm::length(places[covered + 1] - places[covered - 1]), 1e-4f);
}

}  // namespace
}  // namespace battle_test
