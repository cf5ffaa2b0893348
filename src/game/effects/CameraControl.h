#pragma once

#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/input/Touch.h"
#include "engine/render/Animator.h"
#include "engine/render/Camera.h"
#include "engine/render/Light.h"
#include "engine/ui/Text.h"
#include "engine/ui/Widget.h"

namespace game {

/// The battle camera rig: in the zoomed-in view a one-finger vertical drag pans it along the
/// board within bounds, the ground under the finger staying under it; the view button switches
/// to a fixed view of the whole board and back.
class CameraControl final : public engine::ComponentOf<CameraControl> {
public:
    static constexpr const char* kClassName = "CameraControl";

    float speed =
        0.03f;  // pan factor of the plain drag, when no camera is found to follow the finger
    engine::Ref<engine::Camera> camera;
    engine::Ref<engine::Text> cameraText;
    engine::Ref<engine::Object> sideBar;
    engine::Ref<engine::Object> sideBarStable;
    engine::Ref<engine::Object> infoButton;
    bool cond = false;
    engine::Ref<engine::Animator> anim;
    std::string mode;

    // Where the two views put the rig and how far the zoomed-in view pans. The scene fits them to
    // its board and interface (see fitCameraToBoard); these defaults suit a board of ten units.
    engine::Vec3 zoomedInPosition{6.27f, 15.03f, 0.7f};
    engine::Vec3 fittedPosition{16.7f, 28.7f, 3.08f};
    float dragLow = 6.0f;
    float dragHigh = 11.8f;
    float releaseHigh = 11.72f;  // a release past it snaps back, a little inside dragHigh
    // The end of the path, and the ground beyond it the zoomed-in view shows with it, so that the
    // enemies that reach it are seen whole.
    float pathEndX = 0.0f;
    float endRoom = 0.0f;
    // Panels at the bottom of the screen. The zoomed-in view never rests with the end of the path
    // behind one that is shown: it glides until the end is in sight above them all, or, let go
    // nearer that side, until the end lies beyond the bottom of the screen.
    std::vector<engine::Ref<engine::Widget>> lowerPanels;
    bool endInSight = true;  // the side the view keeps to: the end above the panels, or below
    float panelGap = 6.0f;   // canvas pixels between the end of the path and the panel below it
    static constexpr float kFollowRate = 12.0f;  // of the way left to go, per second
    static constexpr float kFieldOfViewDivisor = 130.0f;

    /// Whether the fitted view of the whole board is shown.
    bool showsWholeBoard() const;
    /// The view button: zoomed-in to fitted and back. The animator is not used.
    void SettingsCameraButton(engine::Animator* unused = nullptr);
    /// The lowest place of the zoomed-in rig: the one that shows the end of the path, with its
    /// room, just above every lower panel now shown; dragLow when no camera is found.
    float lowestInSight() const;
    /// After the views were fitted anew (the screen changed its height): the fitted view moves
    /// to its new place, the zoomed-in one stays where it is within its new bounds.
    void keepViewAfterRefit();

    void describe(engine::FieldVisitor& v) override;
    void onFirstFrame() override;
    void onFrame(float deltaTime) override;

private:
    float dragStep(const engine::Touch& touch) const;
    float lowestPanelTopPixel() const;
    float endOffTheScreen() const;
    void keepThePathsEndInSight(float deltaTime);
};

/// Makes the scene light pulse in Hell.
class LightControl final : public engine::ComponentOf<LightControl> {
public:
    static constexpr const char* kClassName = "LightControl";

    engine::Ref<engine::Light> light;

    void describe(engine::FieldVisitor& v) override { v.value("light", light); }
    void onFirstFrame() override;

private:
    engine::Routine pulse();
};

}  // namespace game
