/*
 * Checks that a row layout divides its bar's width evenly among the active children, and does so
 * again on a frame update after one is switched off or on.
 */
#include "engine/ui/RowLayout.h"

#include <gtest/gtest.h>

#include "UiTestScene.h"
#include "engine/ui/Image.h"

namespace engine {
namespace {

// A bar 720 wide holding three buttons; with one gone, the other two share its room.
TEST(RowLayout, SharesTheWidthAmongTheActiveChildrenAndFollowsOneThatGoes) {
    UiTestScene ui;
    Object& root = ui.canvas();
    Image& bar = ui.widget<Image>("Bar", root, {0, -500}, {720, 130});
    RowLayout& row = bar.object().addComponent<RowLayout>();
    row.spacing = 20.0f;
    row.padding = 25.0f;
    Image* buttons[3];
    for (int i = 0; i < 3; ++i) {
        buttons[i] =
            &ui.widget<Image>("Button" + std::to_string(i), bar.object(), {0, 7}, {50, 96});
    }
    // Padding takes 50 and the two gaps 40, leaving 630, or 210 each. The first centre is -360 +
    // 25 + 105 = -230, and the others follow 230 apart.
    row.arrange();
    const float three[] = {-230.0f, 0.0f, 230.0f};
    for (int i = 0; i < 3; ++i) {
        SCOPED_TRACE(i);
        EXPECT_FLOAT_EQ(buttons[i]->size().x, 210.0f);
        EXPECT_FLOAT_EQ(buttons[i]->anchoredPosition().x, three[i]);
        EXPECT_FLOAT_EQ(buttons[i]->anchoredPosition().y, 7.0f) << "its vertical place stays";
        EXPECT_FLOAT_EQ(buttons[i]->size().y, 96.0f);
    }

    buttons[2]->object().setActive(false);
    // No call to arrange() here: the frame update has to pick up the change. Each now gets (720 -
    // 50 - 20) / 2 = 325, with the first centre at -360 + 25 + 162.5 = -172.5.
    row.onFrame(0.0f);
    EXPECT_FLOAT_EQ(buttons[0]->size().x, 325.0f);
    EXPECT_FLOAT_EQ(buttons[0]->anchoredPosition().x, -172.5f);
    EXPECT_FLOAT_EQ(buttons[1]->anchoredPosition().x, 172.5f);

    buttons[2]->object().setActive(true);
    row.onFrame(0.0f);
    EXPECT_FLOAT_EQ(buttons[2]->size().x, 210.0f);
    EXPECT_FLOAT_EQ(buttons[2]->anchoredPosition().x, 230.0f);
}

}  // namespace
}  // namespace engine
