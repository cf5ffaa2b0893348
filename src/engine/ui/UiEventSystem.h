#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Handle.h"
#include "engine/core/Math.h"

namespace engine {

class Button;
class Input;
class InputField;
class Scene;

/// Routes touches to the interface, the way a phone's UI does:
/// - a finger that goes down over a button arms it (the button looks pressed while the finger
///   stays over it); lifting that finger over the same button clicks it. Lifting it elsewhere, or
///   the system cancelling the touch, clicks nothing;
/// - a tap (down and up) over an input field focuses it for typing; a tap anywhere else ends the
///   edit. Typed text goes to the focused field until the edit ends.
/// Only the widget drawn on top under the finger counts (see topmostAt).
class UiEventSystem {
public:
    /// Handles this frame's touches on the interface of `scene`; call once per frame after
    /// Input::beginFrame. A click may load another scene: clicks run last, one after the other,
    /// and those whose button went away with an earlier click are dropped.
    void processFrame(const Scene& scene, const Input& input);

    /// Whether a finger armed `button` and is still over it.
    bool isPressed(const Button& button) const;
    /// Whether any finger holds an armed button or a pending input field.
    bool hasPresses() const { return !presses_.empty(); }

    // --- text entry ------------------------------------------------------------------------

    /// The field being edited, or nullptr.
    InputField* focusedField() const;
    /// Starts editing `field` (ending any other edit first); nullptr just ends the edit.
    void focus(InputField* field);
    /// Ends the edit: the field keeps its text and runs its end-of-edit callbacks.
    void endEdit();
    /// Appends committed UTF-8 text to the focused field (within its character limit).
    void typeText(std::string_view utf8);
    /// Text the input method is still composing (Korean syllables before they are committed);
    /// shown after the field's text, not yet part of it. Empty when nothing is composing.
    const std::string& composition() const { return composition_; }
    void setComposition(std::string utf8);
    /// Removes the last character of the focused field's text.
    void eraseBackward();
    /// True while a field is focused: the front end should let the keyboard send text.
    bool wantsTextInput() const { return focusedField() != nullptr; }

private:
    struct Press {
        int fingerId = 0;
        Ref<Button> button;
        Ref<InputField> field;
        bool over = true;  // the finger is still over what it pressed
    };

    Press* findPress(int fingerId);

    std::vector<Press> presses_;
    Ref<InputField> focused_;
    std::string composition_;
};

/// `text` without its last UTF-8 character (a broken trailing sequence counts one per byte).
std::string withoutLastCharacter(const std::string& text);

}  // namespace engine
