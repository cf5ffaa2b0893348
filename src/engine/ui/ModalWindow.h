#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

#include "engine/core/Component.h"

namespace engine {

class Object;
class Scene;
class Widget;

/// Marks a window that, while it is open, takes every touch: whatever lies under it (the rest
/// of the interface and what the touches would reach beyond it) is inert until it closes. Open
/// modal windows stack in the order they opened: of a canvas's windows the one opened last is
/// drawn on top of the others and of everything else on its canvas, so a window opened from
/// another comes over it; the topmost open one, on the highest canvas, takes the touches. Put it
/// on the window's own object, the one whose widget is the window's rectangle.
class ModalWindow final : public ComponentOf<ModalWindow> {
public:
    static constexpr const char* kClassName = "ModalWindow";

    void onEnable() override;

    /// Grows each time a modal window opens; later ones stack over earlier ones.
    uint64_t openedOrder() const { return openedOrder_; }
    /// Active, with a widget on an active canvas, not wholly faded out and not slid off the
    /// canvas.
    bool isOpen() const;

    void describe(FieldVisitor& visitor) override;

private:
    uint64_t openedOrder_ = 0;
};

/// The modal window on `object` or the nearest above it, up to its canvas; nullptr when none.
const ModalWindow* enclosingModalWindow(const Object& object);

/// The open modal window that takes the touches: the one opened last on the highest canvas that
/// has one open. nullptr when no modal window is open.
const ModalWindow* topModalWindow(const Scene& scene);

/// How many widgets at the front of `ordered` (as widgetsInDrawOrder gives them) lie under the
/// top modal window `top`: those drawn before its first widget. 0 without one.
size_t widgetsUnderModal(const std::vector<Widget*>& ordered, const ModalWindow* top);

}  // namespace engine
