#include "game/effects/CameraFit.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Ray.h"
#include "engine/render/Camera.h"
#include "game/effects/CameraControl.h"
#include "game/effects/CameraFraming.h"

namespace game {

namespace {

// A release snaps back this far inside the upper drag bound, as the drag can overshoot it.
constexpr float kReleaseInset = 0.08f;

}  // namespace

float groundAheadOfRig(const engine::Camera& camera, const engine::Object& rig, float pixelY) {
    const float centreX = engine::CanvasSpace::current().width() * 0.5f;
    const engine::Ray ray = camera.screenPointToRay({centreX, pixelY});
    const float down = -ray.direction().y;
    const float along = down > 1e-4f ? ray.pointAt(ray.origin().y / down).x : ray.origin().x;
    return along - rig.position().x;
}

void fitCameraToBoard(CameraControl& control, CameraFraming& framing, BoardExtent extent,
                      ClearBand wholeBoard, ClearBand close) {
    engine::Object& rig = control.object();
    const engine::Camera* camera = framing.object().getComponent<engine::Camera>();
    if (camera == nullptr || wholeBoard.bottomPixel <= wholeBoard.topPixel ||
        close.bottomPixel <= close.topPixel || extent.farX <= extent.nearX) {
        return;
    }

    // The fitted view looks down at its own pitch through its own field of view. At any height
    // the rows of the band see the ground at distances ahead of the rig in proportion to the
    // height, so one look from a trial height gives the height that fits the extent in the band.
    const engine::Vec3 before = rig.position();
    const float trialHeight = control.zoomedInPosition.y * 2.0f;
    framing.highHeight = trialHeight;
    rig.setPosition({0.0f, trialHeight, extent.centreZ});
    framing.frame();
    const float trialSpan = groundAheadOfRig(*camera, rig, wholeBoard.topPixel) -
                            groundAheadOfRig(*camera, rig, wholeBoard.bottomPixel);
    if (trialSpan > 0.0f) {
        const float height = trialHeight * (extent.farX - extent.nearX) / trialSpan;
        const float nearAhead =
            groundAheadOfRig(*camera, rig, wholeBoard.bottomPixel) * height / trialHeight;
        control.fittedPosition = {extent.nearX - nearAhead, height, extent.centreZ};
        framing.highHeight = height;
    }

    // Zoomed in, the same rows see the ground at fixed distances ahead of the rig.
    rig.setPosition({0.0f, control.zoomedInPosition.y, extent.centreZ});
    framing.frame();
    const float bottomAhead = groundAheadOfRig(*camera, rig, close.bottomPixel);
    const float topAhead = groundAheadOfRig(*camera, rig, close.topPixel);
    float low = extent.nearX - bottomAhead;
    float high = extent.farX - topAhead;
    if (high < low) {  // the view is longer than the board: no panning
        low = high = (low + high) * 0.5f;
    }
    control.dragLow = low;
    control.dragHigh = high;
    control.releaseHigh = std::max(low, high - kReleaseInset);
    control.pathEndX = extent.pathEndX;
    control.endRoom = extent.pathEndX - extent.nearX;
    // A battle starts with the end of the path in sight, where leaking enemies are seen.
    control.zoomedInPosition = {low, control.zoomedInPosition.y, extent.centreZ};
    rig.setPosition(before);
    framing.frame();
}

}  // namespace game
