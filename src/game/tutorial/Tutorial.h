#pragma once

#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"

namespace game {

/// The battle's help window, a small picture book: each page a picture, a title and a
/// description, leafed through with Previous and Next under a page counter. The battle is paused
/// while it is open. Opening the window (activating its object) starts at page 1.
class Tutorial final : public engine::ComponentOf<Tutorial> {
public:
    static constexpr const char* kClassName = "Tutorial";

    int page = 0;
    int length = 0;
    engine::Ref<engine::Text> pageNumber;
    /// Switched off at the first page and at the last.
    engine::Ref<engine::Button> previousButton;
    engine::Ref<engine::Button> nextButton;
    /// Where the page's picture shows.
    engine::Ref<engine::Image> image;
    engine::Ref<engine::Text> title;
    engine::Ref<engine::Text> description;
    /// One picture per page: a small set of the game's models with the camera that draws it
    /// into `image`. The page's picture is the one shown.
    std::vector<engine::Ref<engine::Object>> imageGallery;
    std::vector<std::string> tutorialDescriptionEN;
    std::vector<std::string> tutorialDescriptionKR;
    std::vector<std::string> titleEN;
    std::vector<std::string> titleKR;
    /// The pause screen the window opens from: while it is shown, closing the window leaves the
    /// battle paused instead of running it behind the pause screen.
    engine::Ref<engine::Object> pauseScreen;

    void Next();
    void Previous();
    void closeTutorial();

    void describe(engine::FieldVisitor& v) override;
    void onEnable() override;

private:
    void showPage();
    void updateNumber();
};

}  // namespace game
