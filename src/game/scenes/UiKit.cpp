/*
 * Creates interface elements as scene objects with place, size and colour already set, so a scene
 * builder needs one call for each. A button is composed from the other pieces: a panel is its face
 * and a label its first child, an order that captionOf() and showsState() depend on.
 */
#include "game/scenes/UiKit.h"

#include "game/effects/SwitchLook.h"
#include "game/title/Localization.h"

#include "engine/ui/Canvas.h"

namespace game {

engine::Object& UiKit::canvas(const std::string& name, int sortOrder) {
    engine::Object& root = scene_.createObject(name);
    root.addComponent<engine::Canvas>().setSortOrder(sortOrder);
    engine::Widget& widget = root.addComponent<engine::Widget>();
    const engine::CanvasSpace& screen = engine::CanvasSpace::current();
    // Starts at the screen's minimum height and is marked to grow with the canvas. The root is no
    // raycast target, so its empty areas catch no presses.
    widget.setSize({screen.width(), screen.minHeight()});
    widget.setGrowsWithCanvas(true);
    widget.setRaycastTarget(false);
    return root;
}

engine::Object& UiKit::panel(const std::string& name, engine::Object& parent, engine::Vec2 position,
                             engine::Vec2 size, engine::Color color, bool active) {
    engine::Object& object = scene_.createObject(name, &parent);
    engine::Image& image = object.addComponent<engine::Image>();
    image.setAnchoredPosition(position);
    image.setSize(size);
    image.setColor(color);
    object.setActive(active);
    return object;
}

engine::Text& UiKit::label(const std::string& name, engine::Object& parent, engine::Vec2 position,
                           engine::Vec2 size, const std::string& text, int fontSize,
                           engine::Color color) {
    engine::Object& object = scene_.createObject(name, &parent);
    engine::Text& element = object.addComponent<engine::Text>(text);
    element.setAnchoredPosition(position);
    element.setSize(size);
    element.setFontSize(fontSize);
    element.setColor(color);
    element.setRaycastTarget(false);
    return element;
}

engine::Button& UiKit::button(const std::string& name, engine::Object& parent,
                              engine::Vec2 position, engine::Vec2 size, const std::string& caption,
                              const std::string& operation, std::function<void()> onClick,
                              engine::Color color) {
    engine::Object& object = panel(name, parent, position, size, color);
    engine::Button& button = object.addComponent<engine::Button>();
    button.onClick().add(operation, std::move(onClick));
    // 45 percent of the height, cut to a whole number and capped at 40: a 52 high button gets 23,
    // a 96 high one 40.
    const int fontSize = static_cast<int>(std::min(size.y * 0.45f, 40.0f));
    // Must stay the first child made, as captionOf() takes child 0.
    label(name + "Caption", object, {0.0f, 0.0f}, size - engine::Vec2(12.0f, 6.0f), caption,
          fontSize);
    return button;
}

engine::Text& UiKit::captionOf(engine::Button& button) {
    // Valid only for buttons made by button(); neither the child nor its Text is checked.
    return *button.object().child(0).getComponent<engine::Text>();
}

bool englishIsOn() {
    const Language* current = Localization::table.current();
    // With no current language the answer is false, so texts read as Korean.
    return current != nullptr && current->LocalizationKey() == kEnglishLanguageKey;
}

// Sets no colour itself; it hands the condition and both colour pairs to a SwitchLook on the
// button.
void UiKit::showsState(engine::Button& button, std::function<bool()> isOn) {
    SwitchLook& look = button.object().addComponent<SwitchLook>();
    look.isOn = std::move(isOn);
    look.face = *button.object().getComponent<engine::Image>();
    look.caption = captionOf(button);
    look.onFace = palette::kGold;
    look.onCaption = palette::kTextOnGold;
    look.offFace = palette::kPanelLight;
    look.offCaption = palette::kTextDim;
}

}  // namespace game
