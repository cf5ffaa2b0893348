/*
 * Compares the canvas height with the last fitted one on every frame and does the costly work only
 * when they differ. Both views are then refitted, and the edges of the wider band are copied to
 * whichever of the three display helpers are set.
 */
#include "game/scenes/BoardViewRefit.h"

#include "engine/ui/CanvasSpace.h"
#include "game/effects/CameraControl.h"
#include "game/effects/CameraFraming.h"
#include "game/effects/FloatingSigns.h"
#include "game/effects/HitFeedback.h"
#include "game/waves/BossWatch.h"

namespace game {

void BoardViewRefit::describe(engine::FieldVisitor& v) {
    v.value("fittedHeight", fittedHeight);
}

void BoardViewRefit::onFrame(float) {
    const float height = engine::CanvasSpace::current().height();
    // Leaving here does not touch fittedHeight, so a change seen while a required reference is
    // missing is still handled on a later frame.
    if (height == fittedHeight || !control || !framing || bandOf == nullptr ||
        closeBandOf == nullptr) {
        return;
    }
    fittedHeight = height;
    const ClearBand band = bandOf(scene());
    fitCameraToBoard(*control, *framing, extent, band, closeBandOf(scene()));
    control->keepViewAfterRefit();
    if (hitFeedback) {
        hitFeedback->clearTopPixel = band.topPixel;
        hitFeedback->clearBottomPixel = band.bottomPixel;
    }
    if (signs) {
        signs->clearTopPixel = band.topPixel;
        signs->clearBottomPixel = band.bottomPixel;
    }
    if (bossWatch) {
        bossWatch->clearTopPixel = band.topPixel;
        bossWatch->clearBottomPixel = band.bottomPixel;
    }
}

}  // namespace game
