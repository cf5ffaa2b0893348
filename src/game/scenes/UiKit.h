#pragma once

#include <functional>
#include <string>

#include "engine/core/Scene.h"
#include "engine/render/Color.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"

namespace game {

/// The look shared by every screen of the game.
namespace palette {
inline constexpr engine::Color kPanel{0.09f, 0.11f, 0.17f, 1.0f};
inline constexpr engine::Color kPanelLight{0.17f, 0.2f, 0.29f, 1.0f};
inline constexpr engine::Color kButton{0.24f, 0.42f, 0.78f, 1.0f};
inline constexpr engine::Color kButtonWarm{0.86f, 0.52f, 0.16f, 1.0f};
inline constexpr engine::Color kButtonDanger{0.75f, 0.22f, 0.22f, 1.0f};
inline constexpr engine::Color kText{0.97f, 0.97f, 0.97f, 1.0f};
inline constexpr engine::Color kTextDim{0.72f, 0.76f, 0.85f, 1.0f};
inline constexpr engine::Color kGold{1.0f, 0.82f, 0.25f, 1.0f};
inline constexpr engine::Color kTextOnGold{0.12f, 0.09f, 0.02f, 1.0f};
inline constexpr engine::Color kDiamond{0.45f, 0.86f, 1.0f, 1.0f};
inline constexpr engine::Color kLife{1.0f, 0.42f, 0.45f, 1.0f};
}  // namespace palette

/// Whether the texts are shown in English now (any other language reads as Korean).
bool englishIsOn();

/// Builds interface objects for scene builders: panels, labels and buttons, positioned in canvas
/// units from the parent's centre (y up).
class UiKit {
public:
    explicit UiKit(engine::Scene& scene) : scene_(scene) {}

    /// A root interface object drawn above canvases of lower `sortOrder`.
    engine::Object& canvas(const std::string& name, int sortOrder);
    /// A coloured rectangle.
    engine::Object& panel(const std::string& name, engine::Object& parent, engine::Vec2 position,
                          engine::Vec2 size, engine::Color color, bool active = true);
    /// A line of text; returns its text element.
    engine::Text& label(const std::string& name, engine::Object& parent, engine::Vec2 position,
                        engine::Vec2 size, const std::string& text, int fontSize,
                        engine::Color color = palette::kText);
    /// A button with a centred caption; `operation` names what it calls, as "Class.operation".
    engine::Button& button(const std::string& name, engine::Object& parent, engine::Vec2 position,
                           engine::Vec2 size, const std::string& caption,
                           const std::string& operation, std::function<void()> onClick,
                           engine::Color color = palette::kButton);
    /// The caption of a button made by `button`.
    static engine::Text& captionOf(engine::Button& button);
    /// Gives a button made by `button` that switches something the look of its state: lit gold
    /// while `isOn` holds, plain otherwise.
    static void showsState(engine::Button& button, std::function<bool()> isOn);

private:
    engine::Scene& scene_;
};

}  // namespace game
