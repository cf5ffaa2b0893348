#include "game/battle/UnitPortrait.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "engine/core/Scene.h"
#include "engine/render/MeshRenderer.h"

namespace game {

namespace {

using engine::Vec3;

// A model is fitted into this box of stage units, standing on the stage's centre.
constexpr float kModelHeight = 1.1f;
constexpr float kModelWidth = 1.1f;
constexpr float kTwoPi = 6.2831853f;

// Whether `object` or anything active below it draws a mesh.
bool drawsMesh(const engine::Object& object) {
    if (const auto* renderer = object.getComponent<engine::MeshRenderer>();
        renderer != nullptr && renderer->enabled() && renderer->mesh()) {
        return true;
    }
    for (const engine::Object* child : object.children()) {
        if (child->activeSelf() && drawsMesh(*child)) {
            return true;
        }
    }
    return false;
}

// Copies the meshes that `source` and its active children draw, with the transforms between
// them, onto `copy` and new children of it. The copies share the template's meshes and materials,
// so a tint of a kind shows here as it does on the path.
void copyMeshes(engine::Scene& scene, const engine::Object& source, engine::Object& copy) {
    if (const auto* renderer = source.getComponent<engine::MeshRenderer>();
        renderer != nullptr && renderer->enabled() && renderer->mesh()) {
        copy.addComponent<engine::MeshRenderer>(renderer->mesh(), renderer->sharedMaterial());
    }
    for (const engine::Object* child : source.children()) {
        if (!child->activeSelf() || !drawsMesh(*child)) {
            continue;
        }
        engine::Object& made = scene.createObject("Portrait" + child->name(), &copy);
        made.setLocalPosition(child->localPosition());
        made.setLocalRotation(child->localRotation());
        made.setLocalScale(child->localScale());
        copyMeshes(scene, *child, made);
    }
}

// Scales and moves `model` (standing untransformed under its parent) so that its meshes fit the
// portrait's box as the camera sees them while the turntable sways, centred over the parent's
// origin with their lowest point on it.
void fit(engine::Object& model) {
    std::vector<Vec3> points;
    const engine::Mat4 toModel = glm::inverse(model.worldMatrix());
    for (const engine::MeshRenderer* renderer :
         model.getComponentsInChildren<engine::MeshRenderer>(true)) {
        const engine::Mat4 matrix = toModel * renderer->object().worldMatrix();
        for (const Vec3& p : renderer->mesh()->positions()) {
            points.emplace_back(matrix * engine::Vec4(p, 1.0f));
        }
    }
    if (points.empty()) {
        return;
    }
    Vec3 low = points.front();
    Vec3 high = points.front();
    for (const Vec3& p : points) {
        low = glm::min(low, p);
        high = glm::max(high, p);
    }
    const Vec3 base{(low.x + high.x) * 0.5f, low.y, (low.z + high.z) * 0.5f};
    // The widest the model looks across the camera's view anywhere in the sway.
    constexpr int kSteps = 8;
    float across = 0.0f;
    for (int step = 0; step <= kSteps; ++step) {
        const float degrees = UnitPortrait::kFacingDegrees +
                              UnitPortrait::kSwayDegrees * (2.0f * step / kSteps - 1.0f);
        const float turn = glm::radians(degrees);
        const Vec3 side{std::cos(turn), 0.0f, std::sin(turn)};  // the camera's right, turned back
        float left = 0.0f;
        float right = 0.0f;
        for (const Vec3& p : points) {
            const float along = glm::dot(p - base, side);
            left = std::min(left, along);
            right = std::max(right, along);
        }
        across = std::max(across, 2.0f * std::max(-left, right));
    }
    float scale = 1.0f;
    if (high.y > low.y) {
        scale = kModelHeight / (high.y - low.y);
    }
    if (across > 0.0f) {
        scale = std::min(scale, kModelWidth / across);
    }
    model.setLocalScale(Vec3(scale));
    model.setLocalPosition(-base * scale);
}

// The picture's background: a deep shade of its frame's colour.
engine::Color backdrop(engine::Color frame) {
    return {frame.r * 0.18f + 0.08f, frame.g * 0.18f + 0.09f, frame.b * 0.18f + 0.14f, 1.0f};
}

}  // namespace

void UnitPortrait::describe(engine::FieldVisitor& v) {
    // The stage's own objects are no part of what the window tells, so only the picture it
    // follows is described.
    v.value("picture", picture);
    std::string shown = shown_;
    v.value("shownPicture", shown);
}

engine::Object* UnitPortrait::shownModel() const {
    const auto found = built_.find(shown_);
    return found != built_.end() ? found->second.get() : nullptr;
}

void UnitPortrait::onFrame(float deltaTime) {
    const bool pictureShown = picture && picture->object().activeInHierarchy();
    if (pictureShown && picture->sprite() != shown_) {
        show(picture->sprite());
    }
    if (!camera) {
        return;
    }
    // The renderer draws the picture in the interface's order and only where it lies on the
    // screen, so what covers the window covers the picture too.
    const bool drawing = pictureShown && shownModel() != nullptr;
    if (camera->object().activeSelf() != drawing) {
        camera->object().setActive(drawing);
    }
    if (!drawing) {
        return;
    }
    camera->setBackgroundColor(backdrop(picture->color()));
    swayTime_ = std::fmod(swayTime_ + deltaTime, kSwaySeconds);
    const float sway = std::sin(kTwoPi * swayTime_ / kSwaySeconds);
    object().setLocalRotation(engine::yawRotation(kFacingDegrees + kSwayDegrees * sway));
}

void UnitPortrait::show(const std::string& name) {
    if (engine::Object* previous = shownModel()) {
        previous->setActive(false);
    }
    shown_ = name;
    auto found = built_.find(name);
    engine::Object* model = found != built_.end() ? found->second.get() : build(name);
    if (model != nullptr) {
        model->setActive(true);
    }
}

engine::Object* UnitPortrait::build(const std::string& name) {
    const auto source = models.find(name);
    if (source == models.end() || !source->second) {
        return nullptr;
    }
    engine::Object& model = scene().createObject("PortraitModel " + name, &object());
    copyMeshes(scene(), *source->second, model);
    fit(model);
    built_[name] = model;
    return &model;
}

}  // namespace game
