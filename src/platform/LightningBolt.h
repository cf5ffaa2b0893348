#pragma once

#include <cstdint>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/render/Color.h"
#include "engine/render/LineRenderer.h"

namespace platform {

/// The lightning-bolt line effect: a jagged, flickering line drawn while its object is active,
/// between two fixed points or two anchor objects whose positions it follows every frame. Each
/// end is an anchor while one is set and alive, else its fixed point. It draws through a line
/// renderer on its own object (made at its first frame when there is none) and reshapes the
/// zigzag `flickersPerSecond` times a second of game time; it never draws from the game's random
/// generator.
class LightningBolt final : public engine::ComponentOf<LightningBolt> {
public:
    static constexpr const char* kClassName = "LightningBolt";

    int segments = 8;        // straight pieces between the two ends
    float jitter = 0.18f;    // sideways swing of a bend, as a share of the bolt's length
    float maxJitter = 0.6f;  // ... but never more than this many world units
    float flickersPerSecond = 20.0f;
    float width = 0.09f;
    engine::Color color{0.75f, 0.8f, 1.0f, 0.95f};

    void SetStartPoint(engine::Vec3 point) { startPoint_ = point; }
    void SetEndPoint(engine::Vec3 point) { endPoint_ = point; }
    void SetStartAnchor(engine::Ref<engine::Object> anchor) { startAnchor = anchor; }
    void SetEndAnchor(engine::Ref<engine::Object> anchor) { endAnchor = anchor; }

    /// Where the bolt runs now.
    engine::Vec3 start() const { return startAnchor ? startAnchor->position() : startPoint_; }
    engine::Vec3 end() const { return endAnchor ? endAnchor->position() : endPoint_; }

    engine::Ref<engine::Object> startAnchor;
    engine::Ref<engine::Object> endAnchor;

    void describe(engine::FieldVisitor& v) override;
    void onFirstFrame() override;
    void onEnable() override;
    void onFrame(float deltaTime) override;

private:
    void reshape();
    void place();
    float nextUnit();

    engine::Vec3 startPoint_{0.0f};
    engine::Vec3 endPoint_{0.0f};
    engine::Ref<engine::LineRenderer> line_;
    float sinceFlicker_ = 0.0f;
    uint32_t seed_ = 0x2545F491u;
    std::vector<engine::Vec2> bends_;  // sideways offsets of the inner points, -1 to 1
};

}  // namespace platform
