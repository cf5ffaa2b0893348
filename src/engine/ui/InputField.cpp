#include "engine/ui/InputField.h"

#include "engine/ui/CanvasGroup.h"

namespace engine {

namespace {

// Bytes in the UTF-8 sequence starting with `lead`, or 1 for a byte that cannot start one.
size_t sequenceLength(unsigned char lead) {
    if (lead >= 0xF0 && lead <= 0xF4) {
        return 4;
    }
    if (lead >= 0xE0 && lead <= 0xEF) {
        return 3;
    }
    if (lead >= 0xC2 && lead <= 0xDF) {
        return 2;
    }
    return 1;
}

bool isContinuation(unsigned char byte) {
    return (byte & 0xC0) == 0x80;
}

}  // namespace

std::string firstCharacters(const std::string& text, int limit) {
    if (limit <= 0) {
        return text;
    }
    size_t at = 0;
    for (int count = 0; count < limit && at < text.size(); ++count) {
        size_t length = sequenceLength(static_cast<unsigned char>(text[at]));
        for (size_t i = 1; i < length; ++i) {
            if (at + i >= text.size() ||
                !isContinuation(static_cast<unsigned char>(text[at + i]))) {
                length = 1;  // broken sequence: take the lead byte alone
                break;
            }
        }
        at += length;
    }
    return text.substr(0, at);
}

void InputField::setText(std::string text) {
    text_ = firstCharacters(text, characterLimit_);
    if (Text* shown = textComponent_.get()) {
        shown->setText(text_);
    }
}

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
