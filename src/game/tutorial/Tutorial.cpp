/*
 * Leafs through the help pages while game time stands still. Enabling the window resets the page,
 * and every page change ends in showPage, which picks the texts by language, switches the pictures
 * and refreshes the counter. The number of pages comes from the picture list, not from the texts.
 */
#include "game/tutorial/Tutorial.h"

#include "engine/core/Engine.h"
#include "game/state/Settings.h"

namespace game {

void Tutorial::describe(engine::FieldVisitor& v) {
    v.value("page", page);
    v.value("length", length);
    v.value("pageNumber", pageNumber);
    v.value("previousButton", previousButton);
    v.value("nextButton", nextButton);
    v.value("image", image);
    v.value("title", title);
    v.value("description", description);
    v.value("imageGallery", imageGallery);
    v.value("pauseScreen", pauseScreen);
    v.action("Next", [this] { Next(); });
    v.action("Previous", [this] { Previous(); });
    v.action("closeTutorial", [this] { closeTutorial(); });
}

void Tutorial::onEnable() {
    engine::Engine::current().setTimeScale(0.0f);
    page = 1;
    length = static_cast<int>(imageGallery.size());
    showPage();
}

void Tutorial::Next() {
    if (page >= length) {
        return;
    }
    page += 1;
    showPage();
}

void Tutorial::Previous() {
    if (page <= 1) {
        return;
    }
    page -= 1;
    showPage();
}

// Time resumes at the player's stored speed, not at 1, unless the pause screen is still showing
// beneath.
void Tutorial::closeTutorial() {
    const bool paused = pauseScreen && pauseScreen->activeSelf();
    engine::Engine::current().setTimeScale(paused ? 0.0f : storedSpeed());
    object().setActive(false);
}

void Tutorial::showPage() {
    // Pages count from 1 and lists from 0. A page of 0 would wrap to a huge index, which the check
    // below also turns away.
    const auto index = static_cast<size_t>(page - 1);
    if (index >= imageGallery.size()) {
        return;  // a window without pages shows nothing
    }
    const bool english = storedLanguage() == "enEN";
    const std::vector<std::string>& titles = english ? titleEN : titleKR;
    const std::vector<std::string>& descriptions =
        english ? tutorialDescriptionEN : tutorialDescriptionKR;
    // A page without a text of its own keeps the text shown before it.
    if (index < titles.size()) {
        title->setText(titles[index]);
    }
    if (index < descriptions.size()) {
        description->setText(descriptions[index]);
    }
    for (size_t i = 0; i < imageGallery.size(); ++i) {
        if (imageGallery[i]) {
            imageGallery[i]->setActive(i == index);
        }
    }
    updateNumber();
}

// On page 1 of 6 this reads "( 1 / 6 )" with Previous off and Next on.
void Tutorial::updateNumber() {
    pageNumber->setText("( " + std::to_string(page) + " / " + std::to_string(length) + " )");
    if (previousButton) {
        previousButton->setInteractable(page > 1);
    }
    if (nextButton) {
        nextButton->setInteractable(page < length);
    }
}

}  // namespace game
