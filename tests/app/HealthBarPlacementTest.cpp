// Every enemy's health bar is drawn just above its figure as the player sees it, the big bosses
// included, in the close view and in the view of the whole board.
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <limits>
#include <string>
#include <utility>
#include <vector>

#include "BattleSession.h"
#include "engine/render/Camera.h"
#include "engine/render/MeshRenderer.h"
#include "game/waves/Enemy.h"
#include "game/waves/EnemyMovement.h"
#include "game/waves/HealthBarPlacement.h"

namespace battle_test {
namespace {

// Screen pixels (y down) of an enemy's figure and bar.
struct OnScreen {
    float figureTop = std::numeric_limits<float>::max();
    float figureBottom = std::numeric_limits<float>::lowest();
    float barTop = 0.0f;
    float barBottom = 0.0f;
};

class HealthBarPlacement : public BattleSession {
protected:
    const engine::Camera& camera() { return *engine::Camera::main(scene()); }

    OnScreen onScreen(const engine::Object& enemy) {
        OnScreen seen;
        const engine::Object& body = *enemy.findChild("Body");
        const engine::Mat4 world = body.worldMatrix();
        for (const engine::Vec3& p :
             body.getComponent<engine::MeshRenderer>()->mesh()->positions()) {
            const float y =
                camera().worldToScreenPoint(engine::Vec3(world * engine::Vec4(p, 1.0f))).y;
            seen.figureTop = std::min(seen.figureTop, y);
            seen.figureBottom = std::max(seen.figureBottom, y);
        }
        const engine::Object& bar = *enemy.findChild("HealthBar");
        const engine::Vec3 halfHeight =
            camera().object().up() * (bar.getComponent<engine::Image>()->size().y * 0.5f);
        seen.barTop = camera().worldToScreenPoint(bar.position() + halfHeight).y;
        seen.barBottom = camera().worldToScreenPoint(bar.position() - halfHeight).y;
        return seen;
    }

    // The bar clears the figure, and stays close enough to be read as its own.
    void expectBarsOverTheirFigures(const char* view) {
        int seen = 0;
        for (const game::Enemy* enemy : scene().findComponents<game::Enemy>()) {
            const OnScreen s = onScreen(enemy->object());
            if (s.figureBottom < 0.0f || s.figureTop > engine::Camera::kScreenHeight) {
                continue;  // off the screen in this view
            }
            ++seen;
            const float figureHeight = s.figureBottom - s.figureTop;
            EXPECT_LT(s.barBottom, s.figureTop) << enemy->name << " in the " << view;
            EXPECT_GT(s.barBottom, s.figureTop - std::max(figureHeight, 24.0f))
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
    engine::Object& view = camera().object();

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
    };
    for (const auto& [what, change] : changes) {
        change();
        frames(2);
        const engine::Vec3 expected =
            placement.placeFor(enemy.position(), enemy.rotation(), view.up());
        EXPECT_LT(glm::length(bar.position() - expected), 1e-4f) << what;
    }
}

}  // namespace
}  // namespace battle_test
