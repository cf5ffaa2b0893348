// Every enemy's health bar is drawn just above its figure as the player sees it, the big bosses
// included, in the close view and in the view of the whole board.
#include <gtest/gtest.h>

#include <algorithm>
#include <limits>
#include <string>

#include "BattleSession.h"
#include "engine/render/Camera.h"
#include "engine/render/MeshRenderer.h"
#include "game/waves/Enemy.h"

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

}  // namespace
}  // namespace battle_test
