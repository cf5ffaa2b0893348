#pragma once

#include <string>

#include "engine/core/Component.h"
#include "engine/ui/Text.h"

namespace game {

/// The typewriter effects: reveal a text one character at a time (a Korean syllable is one
/// character). Deactivating the object stops the typing at once.
class TextTypingBase : public engine::Component {
public:
    engine::Ref<engine::Text> txt;
    std::string story;

    void describe(engine::FieldVisitor& v) override;

protected:
    /// Finds the text on this object, takes its text as the story and clears it.
    void takeText();
    /// Appends the story a character at a time, waiting `delay` after each.
    engine::Routine typeStory(float delay);
    virtual void onTypingStarted() {}
    virtual void onTypingComplete() {}
    /// Seconds to keep the finished text before `onHoldOver`; negative for no hold.
    virtual float holdAfterTyping() const { return -1.0f; }
    virtual void onHoldOver() {}
};

/// Types its text once, in the first frame, 0.03 s a character.
class TextTypingEffect final : public engine::ComponentOf<TextTypingEffect, TextTypingBase> {
public:
    static constexpr const char* kClassName = "TextTypingEffect";
    void onFirstFrame() override;
};

/// Types its text once, in the first frame, 0.4 s a character.
class TextTypingEffectSlow final
    : public engine::ComponentOf<TextTypingEffectSlow, TextTypingBase> {
public:
    static constexpr const char* kClassName = "TextTypingEffectSlow";
    void onFirstFrame() override;
};

/// Types `story` whenever enabled, 0.06 s a character, keeps it `timer` seconds, then hides its
/// parent object.
class TextTypingEffectFading final
    : public engine::ComponentOf<TextTypingEffectFading, TextTypingBase> {
public:
    static constexpr const char* kClassName = "TextTypingEffectFading";
    float timer = 0.0f;

    void describe(engine::FieldVisitor& v) override;
    void onEnable() override;

protected:
    float holdAfterTyping() const override { return timer; }
    void onHoldOver() override;
};

/// Types its text whenever enabled, 0.03 s a character; then sets `done` and shows `nextText`.
class TextTypingEffectTutorial final
    : public engine::ComponentOf<TextTypingEffectTutorial, TextTypingBase> {
public:
    static constexpr const char* kClassName = "TextTypingEffectTutorial";
    static inline bool done = false;
    engine::Ref<engine::Object> nextText;

    static void describeClassWide(engine::FieldVisitor& v);
    void describe(engine::FieldVisitor& v) override;
    void onEnable() override;

protected:
    void onTypingStarted() override;
    void onTypingComplete() override;
};

}  // namespace game
