/*
 * Holds the entered text and mirrors it into a Text component. Changes to the text, the limit or
 * the component go through setText, which keeps the three in step.
 */
#include "engine/ui/InputField.h"

#include "engine/core/Utf8.h"
#include "engine/ui/CanvasGroup.h"

namespace engine {

// A limit of 0 means no limit. Counting characters, not bytes, avoids cutting inside a UTF-8
// sequence.
std::string firstCharacters(const std::string& text, int limit) {
    if (limit <= 0) {
        return text;
    }
    return std::string(firstUtf8Characters(text, static_cast<size_t>(limit)));
}

void InputField::setText(std::string text) {
    text_ = firstCharacters(text, characterLimit_);
    if (Text* shown = textComponent_.get()) {
        shown->setText(text_);
    }
}

// A lower limit cuts the current text for good; raising it again brings nothing back.
void InputField::setCharacterLimit(int limit) {
    characterLimit_ = limit < 0 ? 0 : limit;
    setText(text_);
}

void InputField::setTextComponent(Text* text) {
    textComponent_ = text;
    setText(text_);
}

bool InputField::isInteractable() const {
    return interactable_ && isActive() && CanvasGroup::combinedOver(object()).interactable;
}

// Callbacks get the text as cut by setText: with a limit of 3, "hello" arrives as "hel".
bool InputField::submit(std::string text) {
    if (!isInteractable()) {
        return false;
    }
    setText(std::move(text));
    const std::string kept = text_;  // a callback may change the field while the others run
    onEndEdit_.invoke(kept);
    return true;
}

void InputField::describe(FieldVisitor& visitor) {
    visitor.value("text", text_);
    visitor.value("characterLimit", characterLimit_);
    visitor.value("textComponent", textComponent_);
    visitor.value("placeholder", placeholder_);
    visitor.value("interactable", interactable_);
    std::string bound = onEndEdit_.operationNames();  // shown only
    visitor.value("onEndEdit", bound);
}

}  // namespace engine
