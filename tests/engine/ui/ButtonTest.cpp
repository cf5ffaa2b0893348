/*
 * Clicks a button in a small test scene and checks which callbacks run, in what order, and when a
 * click is refused. Callbacks append a word to one shared log, and the tests compare that log with
 * the expected sequence. A refused click has to return false and leave the log empty. The last two
 * tests change the callback list from inside a running callback, which must not alter the click in
 * progress.
 */
#include "engine/ui/Button.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "UiTestScene.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"

namespace engine {
namespace {

class ButtonTest : public ::testing::Test {
public:  // the case table below reaches in
    UiTestScene ui;
    Object& root = ui.canvas();
    // Members are built in declaration order, and each initializer here uses an earlier one: the
    // image needs the canvas, and the button needs the image's object.
    Image& face = ui.widget<Image>("PauseButton", root, {0.0f, 0.0f}, {100.0f, 100.0f});
    Button& button = face.object().addComponent<Button>();
    std::vector<std::string> calls;

    void bindBoth() {
        button.onClick().add("GameManager.Pause", [this] { calls.push_back("pause"); });
        button.onClick().add("AudioManager.Play", [this] { calls.push_back("sound"); });
    }
};

TEST_F(ButtonTest, ClickRunsEveryCallbackInOrder) {
    bindBoth();
    EXPECT_TRUE(button.click());
    EXPECT_EQ(calls, (std::vector<std::string>{"pause", "sound"}));
    EXPECT_EQ(button.onClick().operationNames(), "GameManager.Pause, AudioManager.Play");
}

TEST_F(ButtonTest, ClickDoesNothingUnlessInteractable) {
    bindBoth();
    struct Case {
        const char* label;
        void (*block)(ButtonTest& t);
    };
    const Case cases[] = {
        {"ownFlag", [](ButtonTest& t) { t.button.setInteractable(false); }},
        {"inactive", [](ButtonTest& t) { t.face.object().setActive(false); }},
        {"inactiveCanvas", [](ButtonTest& t) { t.root.setActive(false); }},
        {"groupAbove",
         [](ButtonTest& t) { t.root.addComponent<CanvasGroup>().setInteractable(false); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.label);
        c.block(*this);
        EXPECT_FALSE(button.isInteractable());
        EXPECT_FALSE(button.click());
        EXPECT_TRUE(calls.empty());
        // Undo for the next case.
        button.setInteractable(true);
        face.object().setActive(true);
        root.setActive(true);
        // Only the last case adds a group, so the earlier passes find none and skip this step.
        if (auto* group = root.getComponent<CanvasGroup>()) {
            group->setInteractable(true);
        }
        EXPECT_TRUE(button.isInteractable());
    }
}

TEST_F(ButtonTest, CallbacksBoundDuringAClickRunFromTheNextClick) {
    button.onClick().add("Menu.Open", [this] {
        calls.push_back("open");
        // The inner callback is added while the list is being run. The first click logs only
        // "open". The second logs "open" and then the "extra" bound by the first, while the
        // "extra" it binds itself has to wait for a third click.
        button.onClick().add("Menu.Extra", [this] { calls.push_back("extra"); });
    });
    button.click();
    EXPECT_EQ(calls, (std::vector<std::string>{"open"}));
    button.click();
    EXPECT_EQ(calls, (std::vector<std::string>{"open", "open", "extra"}));
}

TEST_F(ButtonTest, ClearingDuringAClickIsSafe) {
    button.onClick().add("Menu.Close", [this] {
        calls.push_back("close");
        button.onClick().clear();
    });
    button.onClick().add("Menu.After", [this] { calls.push_back("after"); });
    button.click();
    // The list is emptied before "after" has had its turn, yet the click under way still runs it.
    // The next click finds nothing bound, so the log stays at two entries.
    EXPECT_EQ(calls, (std::vector<std::string>{"close", "after"}));
    button.click();
    EXPECT_EQ(calls.size(), 2u);
    EXPECT_TRUE(button.onClick().empty());
}

}  // namespace
}  // namespace engine
