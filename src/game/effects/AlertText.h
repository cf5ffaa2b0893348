#pragma once

#include <string>

#include <optional>

#include "engine/core/Component.h"
#include "engine/render/Color.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Text.h"

namespace game {

/// The alert banner: fades in, holds, fades out. One alert at a time for the whole game; a
/// message that arrives while one is showing is dropped, not queued.
class AlertText final : public engine::ComponentOf<AlertText> {
public:
    static constexpr const char* kClassName = "AlertText";

    static inline bool AlertTextBool = false;

    engine::Ref<engine::Text> textUI;
    engine::Ref<engine::Object> panel;  // carries the canvas group the fades drive
    // A boss wave's banner stands out from the others in these colours.
    engine::Color bossPanelColor{0.52f, 0.05f, 0.09f, 1.0f};
    engine::Color bossTextColor{1.0f, 0.93f, 0.8f, 1.0f};

    enum class Look { Plain, Boss };

    /// Shows `message` in the banner unless one is showing; the boss look is a boss wave's own.
    void DisplayAlert(const std::string& message, Look look = Look::Plain);

    static void describeClassWide(engine::FieldVisitor& v);
    void describe(engine::FieldVisitor& v) override;
    void onFirstFrame() override;

private:
    engine::Routine fadeIn();
    engine::Routine hide();
    engine::Routine fadeOut();
    void setAlpha(float alpha);
    void dress(Look look);

    std::optional<engine::Color> plainPanelColor_;  // the banner's own colours, taken at first use
    std::optional<engine::Color> plainTextColor_;
};

}  // namespace game
