#pragma once

namespace engine {
class Camera;
class Object;
}  // namespace engine

namespace game {

class CameraControl;
class CameraFraming;

/// The stretch of ground a battle view must show: along the board (world x, from the end of the
/// path to the spawn point, with a margin) and the middle of it across the board (world z).
struct BoardExtent {
    float nearX = 0.0f;
    float farX = 0.0f;
    float centreZ = 0.0f;
    float pathEndX = 0.0f;  // the end of the path, at or above nearX
};

/// The band of the screen that the interface leaves clear, in canvas pixels from the top.
struct ClearBand {
    float topPixel = 0.0f;
    float bottomPixel = 0.0f;
};

/// Fits the camera rig's two views to the board. The fitted view looks down from the height that
/// puts the whole extent inside `wholeBoard`. The zoomed-in view pans between the place that shows
/// the near end of the extent at the bottom of `close` and the one that shows the far end at its
/// top, and starts at the first of them. The rig's camera carries `framing`.
void fitCameraToBoard(CameraControl& control, CameraFraming& framing, BoardExtent extent,
                      ClearBand wholeBoard, ClearBand close);

/// How far along the board the ground seen at canvas row `pixelY`, in the middle of the screen,
/// lies ahead of the rig.
float groundAheadOfRig(const engine::Camera& camera, const engine::Object& rig, float pixelY);

}  // namespace game
