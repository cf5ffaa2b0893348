#pragma once

#include "engine/core/Component.h"

namespace game {

/// The rewarded-video offer. For now it only opens and closes the offer window; loading and
/// showing the video and paying its reward come with the advertising layer.
class Admob_Controller final : public engine::ComponentOf<Admob_Controller> {
public:
    static constexpr const char* kClassName = "Admob_Controller";

    engine::Ref<engine::Object> adWindow;  // the offer window

    /// Shows the offer window.
    void openWindow();
    /// Hides the offer window (its close button).
    void closeWindow();

    void describe(engine::FieldVisitor& v) override;
};

}  // namespace game
