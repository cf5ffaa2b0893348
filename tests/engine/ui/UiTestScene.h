#pragma once

#include <string>

#include "engine/core/Scene.h"
#include "engine/core/Time.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Widget.h"

namespace engine {

/// A scene with helpers to lay out interface objects, on a 720 x 1280 canvas.
class UiTestScene {
public:
    UiTestScene() : scene_(0, "ui", time_) { CanvasSpace::configure({720.0f, 1280.0f, 1280.0f}); }
    ~UiTestScene() { CanvasSpace::configure({}); }
    UiTestScene(const UiTestScene&) = delete;
    UiTestScene& operator=(const UiTestScene&) = delete;

    Scene& scene() { return scene_; }

    Object& canvas(const std::string& name = "Canvas", int sortOrder = 0) {
        Object& object = scene_.createObject(name);
        object.addComponent<Canvas>().setSortOrder(sortOrder);
        return object;
    }

    /// A widget of type W on a new object under `parent`.
    template <class W = Widget>
    W& widget(const std::string& name, Object& parent, Vec2 position, Vec2 size) {
        Object& object = scene_.createObject(name, &parent);
        W& widget = object.addComponent<W>();
        widget.setAnchoredPosition(position);
        widget.setSize(size);
        return widget;
    }

private:
    Time time_;
    Scene scene_;
};

}  // namespace engine
