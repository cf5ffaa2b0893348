/*
 * Lays out small widget trees and checks the positions, opacity and fill they produce, then what a
 * text widget describes and what a copy keeps. A widget's position is the sum of its own offset
 * and those of the widgets above it, up to the nearest canvas. Opacity is likewise a product over
 * the groups above. Results are read straight after a change, with no layout step in between.
 */
#include "engine/ui/Widget.h"

#include <gtest/gtest.h>

#include <map>

#include "UiTestScene.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"

namespace engine {
namespace {

class WidgetTest : public ::testing::Test {
protected:
    UiTestScene ui;
    Object& root = ui.canvas();
};

TEST_F(WidgetTest, PositionAddsUpThroughParentWidgets) {
    Widget& panel = ui.widget("Panel", root, {100.0f, 200.0f}, {300.0f, 400.0f});
    Image& bar = ui.widget<Image>("Bar", panel.object(), {-50.0f, 30.0f}, {80.0f, 20.0f});
    Text& label = ui.widget<Text>("Label", bar.object(), {5.0f, -5.0f}, {10.0f, 10.0f});

    EXPECT_EQ(panel.worldPosition(), Vec2(100.0f, 200.0f));
    // The offsets add up: (100, 200) + (-50, 30) = (50, 230), and the label's (5, -5) makes (55,
    // 225). Half of the bar's 80 by 20 size around its position gives the corners below.
    EXPECT_EQ(bar.worldPosition(), Vec2(50.0f, 230.0f));
    EXPECT_EQ(label.worldPosition(), Vec2(55.0f, 225.0f));
    EXPECT_EQ(label.parentWidget(), &bar);
    EXPECT_EQ(bar.worldRect().min(), Vec2(10.0f, 220.0f));
    EXPECT_EQ(bar.worldRect().max(), Vec2(90.0f, 240.0f));

    // Moving a parent carries its children along.
    panel.setAnchoredPosition({0.0f, 0.0f});
    // With the panel at zero, only the bar's and the label's offsets remain: -50 + 5 = -45 and 30
    // - 5 = 25.
    EXPECT_EQ(label.worldPosition(), Vec2(-45.0f, 25.0f));
}

TEST_F(WidgetTest, ObjectsWithoutAWidgetAndTransformsDoNotMoveChildren) {
    Widget& panel = ui.widget("Panel", root, {100.0f, 0.0f}, {300.0f, 400.0f});
    Object& group = ui.scene().createObject("Group", &panel.object());
    // The large offset would stand out in the result if object transforms counted. The group has
    // no widget, so the search for a parent passes over it to the panel.
    group.setLocalPosition({999.0f, 999.0f, 0.0f});
    Widget& inner = ui.widget("Inner", group, {0.0f, -40.0f}, {10.0f, 10.0f});

    EXPECT_EQ(inner.parentWidget(), &panel);
    EXPECT_EQ(inner.worldPosition(), Vec2(100.0f, -40.0f));
}

TEST_F(WidgetTest, ANestedCanvasStartsAtTheCanvasCentre) {
    Widget& panel = ui.widget("Panel", root, {100.0f, 100.0f}, {300.0f, 400.0f});
    Object& popup = ui.scene().createObject("Popup", &panel.object());
    // A canvas on the popup cuts the chain: the widget inside has no parent widget and sits at
    // (10, 0), not at (110, 100).
    popup.addComponent<Canvas>();
    Widget& inside = ui.widget("Inside", popup, {10.0f, 0.0f}, {10.0f, 10.0f});

    EXPECT_EQ(inside.parentWidget(), nullptr);
    EXPECT_EQ(inside.worldPosition(), Vec2(10.0f, 0.0f));
    EXPECT_EQ(inside.canvas(), popup.getComponent<Canvas>());
    EXPECT_EQ(panel.canvas(), root.getComponent<Canvas>());
}

TEST_F(WidgetTest, NegativeSizeIsTakenAsZero) {
    Widget& widget = ui.widget("W", root, {0.0f, 0.0f}, {-5.0f, 20.0f});
    // The two components are limited separately, so the valid height survives a negative width.
    EXPECT_EQ(widget.size(), Vec2(0.0f, 20.0f));
}

TEST_F(WidgetTest, EffectiveAlphaMultipliesEveryGroupAbove) {
    root.addComponent<CanvasGroup>().setAlpha(0.5f);
    Widget& panel = ui.widget("Panel", root, {0.0f, 0.0f}, {100.0f, 100.0f});
    panel.object().addComponent<CanvasGroup>().setAlpha(0.5f);
    Image& icon = ui.widget<Image>("Icon", panel.object(), {0.0f, 0.0f}, {10.0f, 10.0f});
    icon.setColor({1.0f, 1.0f, 1.0f, 0.8f});
    Widget& outside = ui.widget("Outside", root, {0.0f, 0.0f}, {10.0f, 10.0f});

    // The groups on the canvas and the panel give 0.5 * 0.5 = 0.25, and the icon's own colour
    // alpha of 0.8 brings that to 0.2. The outside widget is under the canvas group alone.
    EXPECT_FLOAT_EQ(icon.groupAlpha(), 0.25f);
    EXPECT_FLOAT_EQ(icon.effectiveAlpha(), 0.2f);
    EXPECT_FLOAT_EQ(panel.effectiveAlpha(), 0.25f);  // its own group counts
    EXPECT_FLOAT_EQ(outside.effectiveAlpha(), 0.5f);

    panel.object().getComponent<CanvasGroup>()->setAlpha(0.0f);
    EXPECT_FLOAT_EQ(icon.effectiveAlpha(), 0.0f);
}

TEST(CanvasGroupTest, AlphaIsClamped) {
    UiTestScene ui;
    CanvasGroup& group = ui.canvas().addComponent<CanvasGroup>();
    group.setAlpha(1.5f);
    EXPECT_FLOAT_EQ(group.alpha(), 1.0f);
    group.setAlpha(-0.5f);
    EXPECT_FLOAT_EQ(group.alpha(), 0.0f);
}

TEST_F(WidgetTest, ImageFillIsClampedAndShowsTheLeftPart) {
    Image& bar = ui.widget<Image>("Bar", root, {100.0f, 0.0f}, {200.0f, 20.0f});
    // The bar spans x from 0 to 200, and a quarter of its width is 50, measured from the left
    // edge. The height is not affected.
    bar.setFillAmount(0.25f);
    const UiRect shown = bar.filledRect();
    EXPECT_FLOAT_EQ(shown.min().x, 0.0f);
    EXPECT_FLOAT_EQ(shown.max().x, 50.0f);
    EXPECT_FLOAT_EQ(shown.size.y, 20.0f);

    bar.setFillAmount(3.0f);
    EXPECT_FLOAT_EQ(bar.fillAmount(), 1.0f);
    bar.setFillAmount(-1.0f);
    EXPECT_FLOAT_EQ(bar.fillAmount(), 0.0f);
    // Comparisons with NaN are false, so a plain clamp can let it through. The fill amount has to
    // come out as zero instead.
    bar.setFillAmount(std::numeric_limits<float>::quiet_NaN());
    EXPECT_FLOAT_EQ(bar.fillAmount(), 0.0f);
}

// Records what a component describes, as the headless dump would read it.
class Recorder final : public FieldVisitor {
public:
    // Values are kept as text under their field name, so a repeated name keeps the last value.
    // std::to_string writes an int 32 as "32" but a float as "32.000000", so the font size check
    // below also tells the two apart.
    void value(const char* name, int& v) override { fields[name] = std::to_string(v); }
    void value(const char* name, float& v) override { fields[name] = std::to_string(v); }
    void value(const char* name, bool& v) override { fields[name] = v ? "true" : "false"; }
    void value(const char* name, std::string& v) override { fields[name] = v; }
    std::map<std::string, std::string> fields;
};

TEST_F(WidgetTest, TextDescribesItsWidgetFieldsAndItsOwn) {
    Text& label = ui.widget<Text>("Money", root, {0.0f, 0.0f}, {100.0f, 40.0f});
    label.setText("200G");
    label.setAlignment(TextAlignment::Right);
    Recorder recorder;
    label.describe(recorder);
    EXPECT_EQ(recorder.fields["text"], "200G");
    EXPECT_EQ(recorder.fields["alignment"], "right");
    EXPECT_EQ(recorder.fields["fontSize"], "32");
    // Counting is used here because operator[] would insert a missing name and hide its absence.
    EXPECT_EQ(recorder.fields.count("raycastTarget"), 1u);
    EXPECT_EQ(recorder.fields.count("size.x"), 1u);
    EXPECT_STREQ(label.className(), "Text");
}

TEST_F(WidgetTest, ACopiedWidgetKeepsItsValues) {
    Object& prefab = ui.scene().createTemplate("LabelTemplate");
    Text& original = prefab.addComponent<Text>("hello");
    original.setAnchoredPosition({1.0f, 2.0f});
    original.setFontSize(20);
    // The copy goes directly under the canvas, with no widget in between, so its world position
    // equals the copied offset of (1, 2).
    Object& copy = ui.scene().instantiate(prefab, &root);
    Text* copied = copy.getComponent<Text>();
    ASSERT_NE(copied, nullptr);
    EXPECT_NE(copied, &original);
    EXPECT_EQ(copied->text(), "hello");
    EXPECT_EQ(copied->fontSize(), 20);
    EXPECT_EQ(copied->worldPosition(), Vec2(1.0f, 2.0f));
}

}  // namespace
}  // namespace engine
