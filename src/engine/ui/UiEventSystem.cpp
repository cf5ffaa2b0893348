/*
 * Turns each frame's touches into button clicks and text-field focus, and edits the text of the
 * focused field. A touch that begins on an interactable control is recorded by finger id, later
 * phases compare what lies under the finger with that record, and a matching lift queues a click
 * or a focus. Queued actions run only after the records are up to date. The composition string is
 * emptied when an edit ends or text is committed.
 */
#include "engine/ui/UiEventSystem.h"

#include <algorithm>
#include <exception>
#include <functional>
#include <utility>

#include "engine/core/Journal.h"
#include "engine/core/Scene.h"
#include "engine/core/Utf8.h"
#include "engine/input/Input.h"
#include "engine/ui/Button.h"
#include "engine/ui/InputField.h"
#include "engine/ui/UiHitTest.h"

namespace engine {

namespace {

// Runs a callback of the interface; an exception ends it with a log line, as for any step.
void guardedCall(const char* what, const std::function<void()>& call) {
    // An exception stops here, so the actions queued behind this one in the same frame still run.
    try {
        call();
    } catch (const std::exception& error) {
        log(std::string("error in ") + what + ": " + error.what());
    } catch (...) {
        log(std::string("error in ") + what + ": an exception that is not a std::exception");
    }
}

}  // namespace

std::string withoutLastCharacter(const std::string& text) {
    return std::string(withoutLastUtf8Character(text));
}

UiEventSystem::Press* UiEventSystem::findPress(int fingerId) {
    for (Press& press : presses_) {
        if (press.fingerId == fingerId) {
            return &press;
        }
    }
    return nullptr;
}

void UiEventSystem::processFrame(const Scene& scene, const Input& input) {
    // A field that stopped being interactable loses the focus without a submit, so its onEndEdit
    // callbacks do not run.
    if (InputField* field = focused_.get(); field != nullptr && !field->isInteractable()) {
        focused_.reset();
        composition_.clear();
    }
    // What the touches ask for runs after they have all been looked at: a callback may replace
    // the scene these widgets belong to.
    std::vector<std::function<void()>> actions;

    // Without this sweep a button whose finger vanished would keep looking pressed.
    std::erase_if(presses_, [&input](const Press& press) {
        for (int i = 0; i < input.touchCount(); ++i) {
            if (input.touch(i).fingerId == press.fingerId) {
                return false;
            }
        }
        return true;  // its finger is gone without an end we saw
    });

    for (int i = 0; i < input.touchCount(); ++i) {
        const Touch& touch = input.touch(i);
        const UiHit hit = topmostAt(scene, touch.position);
        Press* press = findPress(touch.fingerId);
        switch (touch.phase) {
            case TouchPhase::Began: {
                // Compares with the field under the finger, interactable or not, so touching the
                // focused field again keeps its edit. The edit ends when the finger goes down,
                // while a new focus waits for the lift.
                if (focused_ && hit.inputField != focused_.get()) {
                    actions.emplace_back([this] { endEdit(); });
                }
                Press pressed{touch.fingerId, nullptr, nullptr, true};
                // A button wins when the hit has both; one that is not interactable leaves the
                // field its chance.
                if (hit.button != nullptr && hit.button->isInteractable()) {
                    pressed.button = hit.button;
                } else if (hit.inputField != nullptr && hit.inputField->isInteractable()) {
                    pressed.field = hit.inputField;
                }
                // The old record is overwritten even when the new touch found nothing usable; the
                // last erase below removes such an empty record.
                if (press != nullptr) {
                    *press = pressed;  // a second press without a release: the new one counts
                } else if (pressed.button || pressed.field) {
                    presses_.push_back(pressed);
                }
                break;
            }
            case TouchPhase::Moved:
            case TouchPhase::Stationary:
                if (press != nullptr) {
                    // Sliding off only clears the flag and sliding back sets it again, so the
                    // press itself survives until the finger lifts.
                    press->over = press->button ? hit.button == press->button.get()
                                                : hit.inputField == press->field.get();
                }
                break;
            case TouchPhase::Ended:
                if (press != nullptr) {
                    if (press->button && hit.button == press->button.get()) {
                        // Captures the Ref instead of a raw pointer, so the button can be looked
                        // up again when the click finally runs.
                        actions.emplace_back([button = press->button] {
                            if (Button* target = button.get()) {
                                guardedCall("Button.onClick", [target] { target->click(); });
                            }
                        });
                    } else if (press->field && hit.inputField == press->field.get()) {
                        actions.emplace_back([this, field = press->field] {
                            if (InputField* target = field.get()) {
                                focus(target);
                            }
                        });
                    }
                }
                break;
            case TouchPhase::Canceled:
                break;
        }
        // Erasing waits until the switch is done, because `press` points into this vector and
        // would be invalidated.
        if (touch.phase == TouchPhase::Ended || touch.phase == TouchPhase::Canceled) {
            std::erase_if(presses_,
                          [&touch](const Press& p) { return p.fingerId == touch.fingerId; });
        }
    }
    std::erase_if(presses_, [](const Press& press) { return !press.button && !press.field; });

    for (const auto& action : actions) {
        action();
    }
}

bool UiEventSystem::isPressed(const Button& button) const {
    return std::any_of(presses_.begin(), presses_.end(), [&button](const Press& press) {
        return press.over && press.button.get() == &button;
    });
}

InputField* UiEventSystem::focusedField() const {
    return focused_.get();
}

void UiEventSystem::focus(InputField* field) {
    // Returning before endEdit means a tap inside the field being edited does not run its
    // end-of-edit callbacks.
    if (field == focused_.get()) {
        return;
    }
    // Must come before the assignment below, since endEdit clears focused_.
    endEdit();
    if (field != nullptr && field->isInteractable()) {
        focused_ = field;
    }
}

void UiEventSystem::endEdit() {
    InputField* field = focused_.get();
    // Cleared before the callbacks run, so a callback that calls endEdit again finds no field and
    // does not submit twice.
    focused_.reset();
    composition_.clear();
    if (field != nullptr) {
        guardedCall("InputField.onEndEdit", [field] { field->submit(field->text()); });
    }
}

void UiEventSystem::typeText(std::string_view utf8) {
    composition_.clear();
    if (InputField* field = focused_.get()) {
        // setText applies the limit to the joined text: with a limit of 5, "abcd" plus "xyz" keeps
        // "abcde".
        field->setText(field->text() + std::string(utf8));
    }
}

void UiEventSystem::setComposition(std::string utf8) {
    // Without a focused field the composing text is dropped, so it cannot show up in a field
    // focused later.
    composition_ = focused_ ? std::move(utf8) : std::string();
}

void UiEventSystem::eraseBackward() {
    if (InputField* field = focused_.get(); field != nullptr && !field->text().empty()) {
        // One call drops a whole character, not a byte: the three bytes of "한" go together.
        field->setText(withoutLastCharacter(field->text()));
    }
}

}  // namespace engine
