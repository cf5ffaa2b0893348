#pragma once

#include <array>

#include "engine/core/Component.h"
#include "engine/ui/Button.h"

namespace game {

/// Developer shortcut: sixteen buttons that select board nodes as a tap would (the same toggle,
/// refused while the slot machine runs).
class tempScriptCanErase final : public engine::ComponentOf<tempScriptCanErase> {
public:
    static constexpr const char* kClassName = "tempScriptCanErase";

    /// temp, temp2 ... temp16: the nodes the sixteen buttons select.
    std::array<engine::Ref<engine::Object>, 16> nodes;

    /// node1() ... node16(): selects node `number` (1 to 16).
    void node(int number);

    void describe(engine::FieldVisitor& v) override;
};

/// Developer shortcut: test heroes (copies of legendary template 2, attached to no node) at four
/// fixed board positions, and five-times speed.
class tempScriptCanErase2 final : public engine::ComponentOf<tempScriptCanErase2> {
public:
    static constexpr const char* kClassName = "tempScriptCanErase2";

    std::array<engine::Ref<engine::Button>, 5> buttons;  // b1 ... b5

    /// node1() ... node4(): a test hero at position `number` (1 to 4).
    void node(int number);
    /// The time scale becomes 5 until the battle's own speed or pause controls set it again.
    void timeFast();

    void describe(engine::FieldVisitor& v) override;
};

}  // namespace game
