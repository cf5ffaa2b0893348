#pragma once

#include <map>
#include <string>

#include "engine/core/Component.h"
#include "engine/render/Camera.h"
#include "engine/ui/Image.h"

namespace game {

/// The living picture of the hero information window. The window's picture names what it shows
/// (a hero's `unitImage`, an enemy's `enemyImage`); this draws the model of that name with a
/// camera of its own into the picture, framed in the picture's colour.
///
/// The component sits on the turntable of a small stage far from the board, beside the camera.
/// The model of each name is copied from the meshes of its template the first time the picture
/// names it and kept on the turntable; whenever the picture names another, the models are
/// swapped. The turntable sways slowly while the picture is drawn. The camera is on while the
/// picture is shown; the interface drawn after the picture (a window opened on top, the pause
/// screen's shade) lies over its view.
class UnitPortrait final : public engine::ComponentOf<UnitPortrait> {
public:
    static constexpr const char* kClassName = "UnitPortrait";
    /// The model faces the camera turned this far (heading in degrees), so that what it holds
    /// shows beside it, and sways by up to kSwayDegrees either way, once in kSwaySeconds of game
    /// time.
    static constexpr float kFacingDegrees = 135.0f;
    static constexpr float kSwayDegrees = 25.0f;
    static constexpr float kSwaySeconds = 8.0f;

    /// The window's picture: its sprite names the model, its colour is the frame's.
    engine::Ref<engine::Image> picture;
    engine::Ref<engine::Camera> camera;
    /// The template whose meshes make the model of each picture name (the first template that
    /// names a picture, where several do).
    std::map<std::string, engine::Ref<engine::Object>> models;

    /// The picture name whose model stands on the stage; empty while there is none.
    const std::string& shownPicture() const { return shown_; }
    /// The model standing on the stage, or nullptr.
    engine::Object* shownModel() const;

    void describe(engine::FieldVisitor& v) override;
    void onFrame(float deltaTime) override;

private:
    void show(const std::string& name);
    engine::Object* build(const std::string& name);

    std::string shown_;
    std::map<std::string, engine::Ref<engine::Object>> built_;
    float swayTime_ = 0.0f;
};

}  // namespace game
