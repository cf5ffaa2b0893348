#pragma once

#include <cstdint>

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/render/LineRenderer.h"

namespace platform {

/// A lightning bolt between two points, or between two anchor objects that it follows, drawn
/// through a line renderer on its own object while that object is active. Its zigzag changes
/// every frame; the jitter comes from a generator of its own, so a bolt never changes the game's
/// random draws.
class LightningBolt final : public engine::ComponentOf<LightningBolt> {
public:
    static constexpr const char* kClassName = "LightningBolt";

    engine::Vec3 startPosition{0.0f};
    engine::Vec3 endPosition{0.0f};
    engine::Ref<engine::Object> startObject;  // when set, the bolt starts here
    engine::Ref<engine::Object> endObject;    // when set, the bolt ends here
    int segments = 8;
    float jitter = 0.25f;  // world units, sideways from the straight line
    engine::Ref<engine::LineRenderer> line;

    /// Where the bolt starts and ends now.
    engine::Vec3 start() const { return startObject ? startObject->position() : startPosition; }
    engine::Vec3 end() const { return endObject ? endObject->position() : endPosition; }

    void describe(engine::FieldVisitor& v) override;
    void onCreate() override;
    void onEnable() override;
    void onFrame(float deltaTime) override;

private:
    float nextJitter();
    void redraw();

    std::uint32_t seed_ = 0x2545F491u;
};

}  // namespace platform
