#pragma once

#include <string>

#include "engine/core/Component.h"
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

    void DisplayAlert(const std::string& message);

    static void describeClassWide(engine::FieldVisitor& v);
    void describe(engine::FieldVisitor& v) override;
    void onFirstFrame() override;

private:
    engine::Routine fadeIn();
    engine::Routine hide();
    engine::Routine fadeOut();
    void setAlpha(float alpha);
};

}  // namespace game
