#pragma once

#include <functional>

#include "engine/core/Component.h"
#include "engine/render/Color.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"

namespace game {

/// Makes a button with two states show which one holds: its face and caption take the "on"
/// colours while `isOn` says so and the "off" colours otherwise, checked every frame, so the look
/// follows the state however it changed (the button, the back key, a stored setting).
class SwitchLook final : public engine::ComponentOf<SwitchLook> {
public:
    static constexpr const char* kClassName = "SwitchLook";

    std::function<bool()> isOn;
    engine::Ref<engine::Image> face;
    engine::Ref<engine::Text> caption;
    engine::Color onFace;
    engine::Color offFace;
    engine::Color onCaption;
    engine::Color offCaption;

    /// The state the button shows now.
    bool showsOn() const { return shownOn_; }

    unsigned steps() const override { return kFrameStep; }
    void onFirstFrame() override { show(); }
    void onEnable() override { show(); }
    void onFrame(float) override { show(); }
    void describe(engine::FieldVisitor& v) override;

private:
    void show();
    bool shownOn_ = false;
};

}  // namespace game
