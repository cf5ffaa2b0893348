/*
 * Builds the bolt in two steps that run at different rates. reshape draws new random bends as
 * unitless offsets, at the flicker rate, and place turns them into world points on every frame, so
 * the bolt follows moving ends while its zigzag holds. Both share bends_, which must be filled
 * before place reads it.
 */
#include "platform/LightningBolt.h"

#include <algorithm>
#include <cmath>

namespace platform {

void LightningBolt::describe(engine::FieldVisitor& v) {
    v.value("segments", segments);
    v.value("jitter", jitter);
    v.value("flickersPerSecond", flickersPerSecond);
    v.value("width", width);
    v.value("startAnchor", startAnchor);
    v.value("endAnchor", endAnchor);
}

float LightningBolt::nextUnit() {
    // xorshift32: a private stream, so a bolt's flicker never shifts the game's own draws.
    seed_ ^= seed_ << 13;
    seed_ ^= seed_ >> 17;
    seed_ ^= seed_ << 5;
    // The top 24 bits fit a float exactly and give a value from -1 up to but not including 1;
    // 0x800000 gives 0.
    return static_cast<float>(seed_ >> 8) / static_cast<float>(1u << 24) * 2.0f - 1.0f;
}

void LightningBolt::onFirstFrame() {
    // Mixes in the handle's index so that bolts starting together flicker differently.
    seed_ ^= handleId().index * 0x9E3779B1u;
    line_ = object().getComponent<engine::LineRenderer>();
    if (!line_) {
        line_ = object().addComponent<engine::LineRenderer>();
    }
    reshape();
    place();
}

void LightningBolt::onEnable() {
    sinceFlicker_ = 0.0f;
    if (!line_) {
        line_ = object().getComponent<engine::LineRenderer>();
    }
    reshape();
    if (line_) {
        place();
    }
}

void LightningBolt::onFrame(float deltaTime) {
    sinceFlicker_ += deltaTime;
    if (flickersPerSecond > 0.0f && sinceFlicker_ >= 1.0f / flickersPerSecond) {
        sinceFlicker_ = 0.0f;
        reshape();
    }
    place();
}

void LightningBolt::reshape() {
    // Eight segments need seven inner bends; one segment or fewer leaves none, which draws a
    // straight line.
    const int count = std::max(segments, 1);
    bends_.resize(static_cast<size_t>(count - 1));
    for (engine::Vec2& bend : bends_) {
        bend = {nextUnit(), nextUnit()};
        // Within the unit circle, so no bend swings further than the jitter allows.
        const float length = glm::length(bend);
        if (length > 1.0f) {
            bend /= length;
        }
    }
}

void LightningBolt::place() {
    if (!line_) {
        return;
    }
    const engine::Vec3 from = start();
    const engine::Vec3 to = end();
    const engine::Vec3 along = to - from;
    const float length = glm::length(along);
    // Two directions square to the bolt for the bends.
    engine::Vec3 side = glm::cross(along, engine::kUp);
    // A vertical bolt is parallel to kUp and its cross product vanishes, so another axis is used.
    // The fallbacks below cover a bolt of no length, which cannot be normalized.
    if (glm::length(side) < 1e-4f) {
        side = glm::cross(along, engine::kRight);
    }
    side = glm::length(side) > 1e-6f ? glm::normalize(side) : engine::kRight;
    const engine::Vec3 lift =
        length > 1e-6f ? glm::normalize(glm::cross(side, along)) : engine::kUp;
    // At the default settings a bolt 2 units long swings up to 0.36, and one 5 units long is held
    // at 0.6 instead of 0.9.
    const float swing = std::min(jitter * length, maxJitter);

    std::vector<engine::Vec3> points;
    points.reserve(bends_.size() + 2);
    points.push_back(from);
    const float pieces = static_cast<float>(bends_.size() + 1);
    for (size_t i = 0; i < bends_.size(); ++i) {
        const float t = static_cast<float>(i + 1) / pieces;
        const float taper = std::sin(t * 3.14159265f);  // the ends stay on their points
        points.push_back(from + along * t +
                         (side * bends_[i].x + lift * bends_[i].y) * (swing * taper));
    }
    points.push_back(to);
    line_->setPoints(std::move(points));
    // The flicker: the strip thickens and thins with every new shape.
    line_->setWidth(width * (0.75f + 0.25f * std::abs(bends_.empty() ? 1.0f : bends_[0].x)));
    line_->setColor(color);
}

}  // namespace platform
