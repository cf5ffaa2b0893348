#pragma once

namespace engine {
class Scene;
}

namespace game {

/// Lets the interface of `scene`, laid out for the 720 x 1280 screen, take a taller one: every
/// panel as tall as the screen grows with it (the canvases themselves, shades, whole-screen
/// windows), and what lies on such a panel near its top or its bottom edge (bars, the buttons on
/// them, the tutorial's text box) keeps to that edge; what lies in between (windows, dialogs)
/// stays centred, and a window nearly as tall as the screen grows with it around its centred
/// contents. The pause screen's column of buttons stays together. A widget given an edge or
/// growth of its own keeps it. Running it again changes nothing.
void anchorToScreenEdges(engine::Scene& scene);

}  // namespace game
