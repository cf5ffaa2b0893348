#pragma once

#include <optional>
#include <vector>

#include "engine/core/CanvasShape.h"
#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/core/Math.h"
#include "engine/core/Ray.h"
#include "engine/render/Color.h"

namespace engine {

class Scene;

/// A perspective view from its object: it looks along the object's forward (+z), with the
/// object's right (+x) to the right of the screen and its up (+y) at the top. Scale is ignored.
/// The screen is the current interface canvas; screen points are canvas pixels from the
/// top-left, y down, as touches arrive. The field of view is the one the canvas has at its least
/// height: a taller canvas shows more above and below at the same scale, never less at the sides.
class Camera : public ComponentOf<Camera> {
public:
    static constexpr const char* kClassName = "Camera";

    /// The camera the game views through: the first active one tagged "MainCamera", else the
    /// first active one that is no picture camera; nullptr when there is none.
    static Camera* main(const Scene& scene);
    /// The same choice among `cameras`, the active cameras of a scene in scene order.
    static Camera* main(const std::vector<Camera*>& cameras);

    /// Vertical field of view in degrees at the canvas's least height, kept within [1, 179].
    float fieldOfView() const { return fieldOfView_; }
    void setFieldOfView(float degrees);
    /// Distances to the near and far clipping planes; near stays above 0 and far beyond near.
    float nearPlane() const { return near_; }
    float farPlane() const { return far_; }
    void setClipPlanes(float nearPlane, float farPlane);
    /// Width over height of the screen.
    static float aspect() {
        const CanvasSpace& screen = CanvasSpace::current();
        return screen.width() / screen.height();
    }

    /// A picture camera draws into the rectangle of the interface widget on `area` while that
    /// object is shown, with that rectangle's proportions: right after the interface draws that
    /// widget, so its children and all drawn later lie over it, and only where the rectangle lies
    /// on the screen. It is never the main camera. Keep what it looks at far from the main view
    /// (beyond its far plane).
    void setPictureArea(Object* area);
    Object* pictureArea() const { return pictureArea_.get(); }
    bool isPictureCamera() const { return picture_; }
    /// The projection of a picture camera for an area of `aspect` width over height.
    Mat4 projectionMatrix(float aspect) const;

    /// What the screen is cleared to before drawing.
    Color backgroundColor() const { return background_; }
    void setBackgroundColor(Color color) { background_ = color; }

    /// World to view space: the camera at the origin looking along +z (left-handed view).
    Mat4 viewMatrix() const;
    /// View space to clip space for OpenGL (depth -1 at the near plane, 1 at the far plane).
    Mat4 projectionMatrix() const;

    /// The ray from the near plane through the screen point `pixel`.
    Ray screenPointToRay(Vec2 pixel) const;
    /// The screen point of `world` in pixels from the top-left, with z the distance in front of
    /// the camera along its forward axis (world units). When z <= 0 the point is behind the camera
    /// and x and y mean nothing.
    Vec3 worldToScreenPoint(Vec3 world) const;
    /// The world point that shows at the screen point `pixel` at `depth` in front of the camera
    /// along its forward axis: the way back from `worldToScreenPoint`.
    Vec3 screenPointToWorld(Vec2 pixel, float depth) const;
    /// The screen pixels a world unit spans, across or up, at `depth` in front of the camera.
    float pixelsPerUnitAt(float depth) const {
        return CanvasSpace::current().height() * 0.5f / (depth * tanHalfFov());
    }

    void describe(FieldVisitor& visitor) override;

private:
    /// tan of half the vertical view at the canvas's current height, the tangent itself worked
    /// out again only when the field of view changed (points are placed on the screen many times
    /// a frame).
    float tanHalfFov() const;

    float fieldOfView_ = 60.0f;
    mutable std::optional<float> tanFor_;  // the field of view `tan_` belongs to
    mutable float tan_ = 0.0f;
    float near_ = 0.3f;
    float far_ = 1000.0f;
    Color background_ = Color::black();
    Ref<Object> pictureArea_;
    bool picture_ = false;
};

}  // namespace engine
