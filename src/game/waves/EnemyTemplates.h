#pragma once

#include <map>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Scene.h"
#include "engine/render/Material.h"
#include "engine/render/Mesh.h"
#include "game/waves/HealthBarPlacement.h"
#include "game/waves/WaveContent.h"

namespace game {

/// Makes the dormant enemy templates the wave spawner copies. Each template is an object tagged
/// "Enemy" with an Enemy, an EnemyMovement and a SphereCollider on it, a "Body" child that draws
/// the enemy's mesh and a "HealthBar" child holding the bar's image.
///
/// Templates of one kind share one mesh and one material, as the placed copies do, so the
/// endless tint recolours every enemy of that kind.
class EnemyTemplates {
public:
    /// `facing` is the rotation the templates start with (towards the first checkpoint). The
    /// health bars keep clear of the counters' bar and the buttons under it ("CounterBar",
    /// "cameraTextButton", "PauseButton") that the scene has by now: make them after the interface.
    EnemyTemplates(engine::Scene& scene, engine::Quat facing);

    engine::Ref<engine::Object> make(const EnemyDesign& design);
    std::vector<engine::Ref<engine::Object>> makeAll(const std::vector<EnemyDesign>& designs);

    /// Height of the health bar above the enemy's feet.
    static float healthBarHeight(const EnemyLook& look) { return look.size * 1.25f + 0.35f; }
    /// The bar's colour while the enemy is above 60 % health.
    static constexpr engine::Color kFullBar{0.3f, 0.86f, 0.36f, 1.0f};

private:
    struct Kind {
        std::shared_ptr<const engine::Mesh> mesh;
        std::shared_ptr<engine::Material> material;
        engine::Vec3 boxMin{0.0f};  // the mesh's box
        engine::Vec3 boxMax{0.0f};
    };
    const Kind& kind(const EnemyDesign& design);

    engine::Scene& scene_;
    engine::Quat facing_;
    std::shared_ptr<const std::vector<ScreenBox>> covers_;  // what the bars keep clear of
    std::map<std::string, Kind> kinds_;
};

}  // namespace game
