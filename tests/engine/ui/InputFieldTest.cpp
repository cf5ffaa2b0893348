/*
 * Submits and sets text on an input field and checks what is stored, shown and reported. The
 * fixture wires the field to two child text widgets, one for the text and one for the placeholder,
 * and logs what the end-edit callback receives. Further tests cover the character limit, the
 * refusal of input while the field is not interactable, and the references inside a copied field.
 * A table at the end exercises the UTF-8 cutting function on its own, including malformed input.
 */
#include "engine/ui/InputField.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "UiTestScene.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"

namespace engine {
namespace {

class InputFieldTest : public ::testing::Test {
protected:
    UiTestScene ui;
    Object& root = ui.canvas();
    Image& box = ui.widget<Image>("NameField", root, {0.0f, 0.0f}, {400.0f, 60.0f});
    Text& shown = ui.widget<Text>("Text", box.object(), {0.0f, 0.0f}, {380.0f, 60.0f});
    Text& hint = ui.widget<Text>("Placeholder", box.object(), {0.0f, 0.0f}, {380.0f, 60.0f});
    InputField& field = box.object().addComponent<InputField>();
    std::vector<std::string> ended;

    void SetUp() override {
        // The field is told which widgets to use; being children of its object does not by itself
        // connect them in this fixture.
        field.setTextComponent(&shown);
        field.setPlaceholder(&hint);
        field.onEndEdit().add("Leaderboard.SetName",
                              [this](const std::string& text) { ended.push_back(text); });
    }
};

TEST_F(InputFieldTest, SubmitKeepsTheTextWithinTheLimitAndReportsIt) {
    field.setCharacterLimit(5);
    // Text over the limit is shortened, not refused: "Brandon" becomes "Brand", and the field, the
    // visible text and the callback all get the short form.
    EXPECT_TRUE(field.submit("Brandon"));
    EXPECT_EQ(field.text(), "Brand");
    EXPECT_EQ(shown.text(), "Brand");
    EXPECT_EQ(ended, std::vector<std::string>{"Brand"});
    EXPECT_FALSE(field.showsPlaceholder());
}

TEST_F(InputFieldTest, TheLimitCountsCharactersNotBytes) {
    field.setCharacterLimit(3);
    // Each syllable takes three bytes, so a limit of 3 keeps nine of the twelve bytes. Counting
    // bytes would leave a single syllable.
    field.submit("\xED\x99\x8D\xEA\xB8\xB8\xEB\x8F\x99\xEC\x9D\xB4");  // four Hangul syllables
    EXPECT_EQ(field.text(), "\xED\x99\x8D\xEA\xB8\xB8\xEB\x8F\x99");
}

TEST_F(InputFieldTest, LoweringTheLimitShortensTheText) {
    field.setText("abcdef");
    // The new limit applies at once to text already in the field, and the shown widget has to
    // follow.
    field.setCharacterLimit(2);
    EXPECT_EQ(field.text(), "ab");
    EXPECT_EQ(shown.text(), "ab");
}

TEST_F(InputFieldTest, PlaceholderShowsOnlyWhileEmpty) {
    EXPECT_TRUE(field.showsPlaceholder());
    field.setText("x");
    EXPECT_FALSE(field.showsPlaceholder());
    field.setText("");
    EXPECT_TRUE(field.showsPlaceholder());
    EXPECT_EQ(field.placeholder(), &hint);
}

TEST_F(InputFieldTest, SubmitDoesNothingWhileNotInteractable) {
    field.setText("kept");
    field.setInteractable(false);
    EXPECT_FALSE(field.submit("other"));
    // The field's own flag goes back on first, so the second refusal can come only from the group
    // on the canvas above.
    field.setInteractable(true);
    root.addComponent<CanvasGroup>().setInteractable(false);
    EXPECT_FALSE(field.submit("other"));
    EXPECT_EQ(field.text(), "kept");
    EXPECT_TRUE(ended.empty());
}

TEST_F(InputFieldTest, ACopyPointsAtItsOwnTextElements) {
    Object& prefab = ui.scene().createTemplate("FieldTemplate");
    InputField& original = prefab.addComponent<InputField>();
    // The placeholder sits under the template's object so that it is copied along with the field.
    Object& placeholderObject = ui.scene().createObject("Placeholder", &prefab);
    original.setPlaceholder(&placeholderObject.addComponent<Text>("Enter a name"));

    Object& copy = ui.scene().instantiate(prefab, &root);
    InputField* copied = copy.getComponent<InputField>();
    ASSERT_NE(copied, nullptr);
    ASSERT_NE(copied->placeholder(), nullptr);
    // The copied pointer must lead to the child of the copy. If it still led to the template's
    // child, the text check below would pass all the same, so the object is compared as well.
    EXPECT_EQ(&copied->placeholder()->object(), copy.findChild("Placeholder"));
    EXPECT_EQ(copied->placeholder()->text(), "Enter a name");
}

struct TruncateCase {
    const char* label;
    std::string text;
    int limit;
    std::string expected;
};

void PrintTo(const TruncateCase& c, std::ostream* out) {
    *out << c.label;
}

class FirstCharactersTest : public ::testing::TestWithParam<TruncateCase> {};

TEST_P(FirstCharactersTest, CutsOnCharacterBoundaries) {
    const TruncateCase c = GetParam();
    EXPECT_EQ(firstCharacters(c.text, c.limit), c.expected);
}

// A limit of zero or less means no limit. Malformed bytes count one by one: in "a\xE2\x82" the
// lead byte calls for two more bytes but only one follows, so a limit of 2 keeps "a" and the lead
// byte. The four-byte literal is split before "a" because a hex escape would otherwise take that
// letter as another digit.
INSTANTIATE_TEST_SUITE_P(
    Table, FirstCharactersTest,
    ::testing::Values(TruncateCase{"noLimit", "abc", 0, "abc"},
                      TruncateCase{"negativeIsNoLimit", "abc", -3, "abc"},
                      TruncateCase{"shorterThanLimit", "ab", 5, "ab"},
                      TruncateCase{"ascii", "abcdef", 4, "abcd"},
                      TruncateCase{"twoByte", "\xC3\xA9\xC3\xA9\xC3\xA9", 2, "\xC3\xA9\xC3\xA9"},
                      TruncateCase{"fourByte",
                                   "\xF0\x9F\x98\x80"
                                   "a",
                                   1, "\xF0\x9F\x98\x80"},
                      TruncateCase{"cutSequenceAtEnd", "a\xE2\x82", 2, "a\xE2"},
                      TruncateCase{"strayContinuation", "\x80\x80x", 2, "\x80\x80"}),
    [](const ::testing::TestParamInfo<TruncateCase>& info) {
        // The label becomes part of the test name, so it has to be unique within the table and
        // made of letters, digits or underscores.
        return std::string(info.param.label);
    });

}  // namespace
}  // namespace engine
