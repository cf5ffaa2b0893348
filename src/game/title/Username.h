#pragma once

#include "engine/core/Component.h"
#include "engine/ui/InputField.h"

namespace game {

/// The name entry of the title scene.
class Username final : public engine::ComponentOf<Username> {
public:
    static constexpr const char* kClassName = "Username";
    /// Names longer than this many characters are cut as they are typed.
    static constexpr int kMaxLength = 20;

    engine::Ref<engine::InputField> _inputField;

    /// Stores the field's text under "PlayerName" (an empty text too).
    void doneButtonPressed();

    void describe(engine::FieldVisitor& v) override;
};

}  // namespace game
