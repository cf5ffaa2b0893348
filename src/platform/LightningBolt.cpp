#include "platform/LightningBolt.h"

#include <algorithm>

namespace platform {

void LightningBolt::describe(engine::FieldVisitor& v) {
    v.value("startPosition.x", startPosition.x);
    v.value("startPosition.y", startPosition.y);
    v.value("startPosition.z", startPosition.z);
    v.value("endPosition.x", endPosition.x);
    v.value("endPosition.y", endPosition.y);
    v.value("endPosition.z", endPosition.z);
    v.value("startObject", startObject);
    v.value("endObject", endObject);
    v.value("segments", segments);
    v.value("jitter", jitter);
    v.value("line", line);
}

void LightningBolt::onCreate() {
    if (!line) {
        auto* existing = object().getComponent<engine::LineRenderer>();
        line = existing != nullptr ? *existing : object().addComponent<engine::LineRenderer>();
    }
}

void LightningBolt::onEnable() {
    redraw();
}

void LightningBolt::onFrame(float /*deltaTime*/) {
    redraw();
}

float LightningBolt::nextJitter() {
    // xorshift32: plenty for a flicker, and nobody else's random sequence moves.
    seed_ ^= seed_ << 13;
    seed_ ^= seed_ >> 17;
    seed_ ^= seed_ << 5;
    const float unit = static_cast<float>(seed_ & 0xFFFFu) / 65535.0f;  // 0 to 1
    return (unit * 2.0f - 1.0f) * jitter;
}

void LightningBolt::redraw() {
    if (!line) {
        return;
    }
    const engine::Vec3 from = start();
    const engine::Vec3 to = end();
    const int count = std::max(segments, 1);
    engine::Vec3 side = glm::cross(to - from, engine::Vec3(0.0f, 1.0f, 0.0f));
    side = glm::length(side) > 0.0f ? glm::normalize(side) : engine::Vec3(1.0f, 0.0f, 0.0f);
    const engine::Vec3 up(0.0f, 1.0f, 0.0f);
    std::vector<engine::Vec3> points;
    points.reserve(static_cast<size_t>(count) + 1);
    for (int i = 0; i <= count; ++i) {
        const float along = static_cast<float>(i) / static_cast<float>(count);
        engine::Vec3 point = from + (to - from) * along;
        if (i != 0 && i != count) {  // the ends stay on their anchors
            point += side * nextJitter() + up * nextJitter();
        }
        points.push_back(point);
    }
    line->setPoints(std::move(points));
}

}  // namespace platform
