#pragma once

namespace game {

class CameraControl;
class CameraFraming;

/// The stretch of ground a battle view must show: along the board (world x, from the end of the
/// path to the spawn point, with a margin) and the middle of it across the board (world z).
struct BoardExtent {
    float nearX = 0.0f;
    float farX = 0.0f;
    float centreZ = 0.0f;
    float startX = 0.0f;  // the ground the zoomed-in view starts with at the bottom of the band
};

/// The band of the screen that the interface leaves clear, in canvas pixels from the top.
struct ClearBand {
    float topPixel = 0.0f;
    float bottomPixel = 0.0f;
};

/// Fits the camera rig's two views to the board. The fitted view looks straight down from the
/// height that puts the whole extent inside the band. The zoomed-in view pans between the place
/// that shows the near end of the extent at the bottom of the band and the one that shows the far
/// end at its top, and starts where it shows `startX` at the bottom of the band. The rig's camera
/// carries `framing`.
void fitCameraToBoard(CameraControl& control, CameraFraming& framing, BoardExtent extent,
                      ClearBand band);

}  // namespace game
