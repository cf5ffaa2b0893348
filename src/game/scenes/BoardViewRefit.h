#pragma once

#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "game/effects/CameraFit.h"

namespace game {

class BossWatch;
class CameraControl;
class CameraFraming;
class FloatingSigns;
class HitFeedback;

/// Fits the battle's two views again when the screen changes its height during the battle (a
/// window made taller, a phone turned), so they keep using the height between the bars, and tells
/// the numbers, signs and boss arrow that keep inside that band where it now lies.
class BoardViewRefit final : public engine::ComponentOf<BoardViewRefit> {
public:
    static constexpr const char* kClassName = "BoardViewRefit";

    engine::Ref<CameraControl> control;
    engine::Ref<CameraFraming> framing;
    engine::Ref<HitFeedback> hitFeedback;
    engine::Ref<FloatingSigns> signs;
    engine::Ref<BossWatch> bossWatch;
    BoardExtent extent;
    /// The band between the bars of the scene as it now stands.
    ClearBand (*bandOf)(engine::Scene& scene) = nullptr;
    /// The band the close view pans in, above the action bar alone.
    ClearBand (*closeBandOf)(engine::Scene& scene) = nullptr;
    /// The canvas height the views were last fitted to.
    float fittedHeight = 0.0f;

    void describe(engine::FieldVisitor& v) override;
    void onFrame(float deltaTime) override;
};

}  // namespace game
