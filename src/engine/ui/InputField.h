#pragma once

#include <string>

#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiEvent.h"

namespace engine {

/// A one-line text entry on the widget of its object. It keeps the entered text, shows it in its
/// text element, and shows the placeholder element while the text is empty.
class InputField : public ComponentOf<InputField> {
public:
    static constexpr const char* kClassName = "InputField";

    /// UTF-8.
    const std::string& text() const { return text_; }
    /// Keeps at most `characterLimit` characters (code points, not bytes) and mirrors the result
    /// into the text element.
    void setText(std::string text);

    /// 0 means no limit. Lowering it shortens the current text.
    int characterLimit() const { return characterLimit_; }
    void setCharacterLimit(int limit);

    /// Where the entered text is shown; may be none.
    Text* textComponent() const { return textComponent_.get(); }
    void setTextComponent(Text* text);
    /// Shown instead while the text is empty; may be none.
    Text* placeholder() const { return placeholder_.get(); }
    void setPlaceholder(Text* placeholder) { placeholder_ = placeholder; }
    bool showsPlaceholder() const { return text_.empty(); }

    bool interactable() const { return interactable_; }
    void setInteractable(bool interactable) { interactable_ = interactable; }
    /// Active, its own flag set, and every canvas group above it interactable.
    bool isInteractable() const;

    /// Called with the final text when an edit ends.
    UiEvent<const std::string&>& onEndEdit() { return onEndEdit_; }
    const UiEvent<const std::string&>& onEndEdit() const { return onEndEdit_; }

    /// Ends an edit that entered `text`: while interactable, sets it (within the limit) and runs
    /// the onEndEdit callbacks with the text kept. Returns whether it did.
    bool submit(std::string text);

    void describe(FieldVisitor& visitor) override;

private:
    std::string text_;
    int characterLimit_ = 0;
    Ref<Text> textComponent_;
    Ref<Text> placeholder_;
    bool interactable_ = true;
    UiEvent<const std::string&> onEndEdit_;
};

/// The first `limit` UTF-8 characters of `text` (all of it when `limit` is 0 or less). A broken
/// byte sequence counts one character per byte and is kept as it is.
std::string firstCharacters(const std::string& text, int limit);

}  // namespace engine
