/*
 * Types a story into a text component from a coroutine, calling hooks that the subclasses override
 * at the start, at the end and after an optional hold. Since typeStory appends to whatever the
 * text holds, each subclass finds txt and clears it before starting the routine.
 */
#include "game/effects/TextTyping.h"

#include "engine/core/Utf8.h"

namespace game {

void TextTypingBase::describe(engine::FieldVisitor& v) {
    v.value("txt", txt);
    v.value("story", story);
}

void TextTypingBase::takeText() {
    txt = object().getComponent<engine::Text>();
    story = txt->text();
    txt->setText("");
}

engine::Routine TextTypingBase::typeStory(float delay) {
    onTypingStarted();
    // The routine types from its own copy, so assigning story during the waits does not disturb
    // it.
    const std::string text = story;
    for (std::string_view character : engine::splitUtf8(text)) {
        txt->setText(txt->text() + std::string(character));
        co_await engine::WaitSeconds(delay);
    }
    onTypingComplete();
    // A hold of zero still reaches onHoldOver; only a negative one skips it.
    if (const float hold = holdAfterTyping(); hold >= 0.0f) {
        co_await engine::WaitSeconds(hold);
        onHoldOver();
    }
}

void TextTypingEffect::onFirstFrame() {
    takeText();
    startRoutine(typeStory(0.03f));
}

void TextTypingEffectSlow::onFirstFrame() {
    takeText();
    startRoutine(typeStory(0.4f));
}

void TextTypingEffectFading::describe(engine::FieldVisitor& v) {
    TextTypingBase::describe(v);
    v.value("timer", timer);
}

void TextTypingEffectFading::onEnable() {
    txt = object().getComponent<engine::Text>();
    // The story is not read back from the text here, which may still hold a half-typed line from
    // the last time.
    txt->setText("");
    startRoutine(typeStory(0.06f));
}

void TextTypingEffectFading::onHoldOver() {
    if (engine::Object* parent = object().parent()) {
        parent->setActive(false);
    }
}

void TextTypingEffectTutorial::describeClassWide(engine::FieldVisitor& v) {
    v.value("done", done);
}

void TextTypingEffectTutorial::describe(engine::FieldVisitor& v) {
    TextTypingBase::describe(v);
    v.value("nextText", nextText);
}

void TextTypingEffectTutorial::onEnable() {
    // The flag is shared by the whole class, so enabling one tutorial text clears it for the
    // others too.
    done = false;
    takeText();
    if (nextText) {
        nextText->setActive(true);
    }
    startRoutine(typeStory(0.03f));
}

void TextTypingEffectTutorial::onTypingStarted() {
    if (nextText) {
        nextText->setActive(false);
    }
}

void TextTypingEffectTutorial::onTypingComplete() {
    done = true;
    if (nextText) {
        nextText->setActive(true);
    }
}

}  // namespace game
