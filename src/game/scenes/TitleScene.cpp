/*
 * Builds the title scene's menus as a tree of widgets and hands references to them to the
 * components that run them. buildTitleScene creates the localization, audio and manager objects
 * first, has the board built, then runs a short-lived TitleBuilder over three canvases: screens,
 * windows, and overlays. Each screen's function lays out its widgets and stores the ones that
 * change later in TitleSceneManager, while captions that follow the language go to
 * LocalizationIntroScene. Presses travel back through closures that hold a Ref to one of those
 * components. The difficulty screen and the windows start inactive, so showing them is left to the
 * code that holds the references.
 */
#include "game/scenes/TitleScene.h"

#include "engine/core/Scene.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/InputField.h"
#include "engine/ui/ModalWindow.h"
#include "game/audio/AudioManager.h"
#include "game/audio/SoundCatalogueData.h"
#include "game/effects/AlertText.h"
#include "game/effects/BlinkingEffect.h"
#include "game/effects/UnsavedSettingsNotice.h"
#include "game/scenes/TitleBoard.h"
#include "game/scenes/UiKit.h"
#include "game/state/CloseOnBack.h"
#include "game/title/LeaderboardIds.h"
#include "game/title/LeaderboardScreen.h"
#include "game/title/Localization.h"
#include "game/title/LocalizationIntroScene.h"
#include "game/title/OverlayFade.h"
#include "game/title/TitleSceneManager.h"
#include "game/title/Username.h"
#include "platform/GameServices.h"

namespace game {

namespace {

using engine::Color;
using engine::Vec2;
namespace pal = palette;

// The low alpha dims what lies below without hiding it. The modal windows and the difficulty
// screen share this shade.
constexpr Color kShade{0.02f, 0.03f, 0.07f, 0.62f};
constexpr Color kWindow{0.08f, 0.1f, 0.17f, 0.97f};
constexpr Color kWindowEdge{0.86f, 0.66f, 0.25f, 1.0f};
constexpr Color kBoardCard{0.13f, 0.16f, 0.25f, 1.0f};

// Exists only while build() runs, as a temporary in buildTitleScene, whereas the callbacks it
// installs stay with the buttons. A callback must therefore capture copies of title_ or switcher_
// and never `this` or a reference to a member.
class TitleBuilder {
public:
    TitleBuilder(engine::Scene& scene, TitleSceneManager& manager, LocalizationIntroScene& texts)
        : kit_(scene), manager_(manager), texts_(texts), title_(manager), switcher_(texts) {}

    void build() {
        // The canvases are numbered 0, 10 and 20 for screens, windows and overlays, which leaves
        // room to put another layer between two of them. A new window belongs on the middle
        // canvas, so that the fades and the alert banner stay apart from it.
        engine::Object& canvas = kit_.canvas("TitleCanvas", 0);
        titleScreen(canvas);
        difficultyScreen(canvas);
        engine::Object& windows = kit_.canvas("TitleWindowCanvas", 10);
        usernameScreen(windows);
        statsWindow(windows);
        infiniteStatsWindow(windows);
        leaderboardScreen(windows);
        promoWindow(windows);
        confirmationWindow(windows);
        engine::Object& top = kit_.canvas("TitleOverlayCanvas", 20);
        overlays(top);
        alertBanner(top);
    }

private:
    // A text the language switch fills in.
    engine::Text& swept(const char* field, engine::Object& parent, Vec2 position, Vec2 size,
                        int fontSize, Color color = pal::kText) {
        // The field name does three jobs: it names the object, is its starting text, and selects
        // the slot in texts_ that receives the label. A slot holds one text, so a second label
        // with the same wording has to go through `keyed` or moreLabels instead.
        engine::Text& text = kit_.label(field, parent, position, size, field, fontSize, color);
        texts_.text(field) = text;
        return text;
    }
    // A text of the scene's own screens, by its key.
    engine::Text& keyed(const std::string& name, const std::string& key, engine::Object& parent,
                        Vec2 position, Vec2 size, int fontSize, Color color = pal::kText) {
        // Here the object's name and the key are separate, because one key may serve several
        // labels: "close" is the caption of four different windows' buttons. moreLabels is a list
        // of pairs, so a repeated key adds an entry and replaces nothing.
        engine::Text& text = kit_.label(name, parent, position, size, key, fontSize, color);
        texts_.moreLabels.emplace_back(key, text);
        return text;
    }
    // Like `keyed`, but for a button: the key is its first caption, and the caption's text is what
    // gets registered for the language switch. `operation` is the readable name that goes with the
    // callback, so the two should be changed together.
    engine::Button& keyedButton(const std::string& name, const std::string& key,
                                engine::Object& parent, Vec2 position, Vec2 size,
                                const std::string& operation, std::function<void()> onClick,
                                Color color = pal::kButton) {
        engine::Button& button =
            kit_.button(name, parent, position, size, key, operation, std::move(onClick), color);
        texts_.moreLabels.emplace_back(key, UiKit::captionOf(button));
        return button;
    }
    // Turns a member function of the manager into a callback. The closure copies the Ref and the
    // member pointer, so it does not depend on the builder. The parentheses around the `.*`
    // expression are required, since a call binds more tightly than `.*`.
    std::function<void()> onTitle(void (TitleSceneManager::*operation)()) {
        return [title = title_, operation] { ((*title).*operation)(); };
    }
    // A framed window box: a gold edge around a dark panel.
    engine::Object& windowBox(const std::string& name, engine::Object& parent, Vec2 position,
                              Vec2 size, bool active = true) {
        // The gold panel has the full size and the dark one is 8 units smaller both ways and
        // centred on it, which leaves a border of 4 units on each side: a 640 x 780 box gets a 632
        // x 772 inside. The edge is returned, so contents become its children, added after the
        // dark panel.
        engine::Object& edge = kit_.panel(name, parent, position, size, kWindowEdge, active);
        kit_.panel(name + "Inside", edge, {0, 0}, size - Vec2(8, 8), kWindow);
        return edge;
    }
    // A full-screen shade that keeps touches from the screens below, with a framed box on it.
    engine::Object& modal(const std::string& name, engine::Object& parent, Vec2 size,
                          engine::Object*& box) {
        // Two objects come out of this: the shade is the return value and is what gets shown or
        // hidden as the window, while `box` is overwritten with the frame that the contents belong
        // on. The shade is made inactive, and its box and contents are hidden along with it.
        engine::Object& shade = kit_.panel(name, parent, {0, 0}, {720, 1280}, kShade, false);
        shade.addComponent<engine::ModalWindow>();
        box = &windowBox(name + "Box", shade, {0, 0}, size);
        return shade;
    }
    // The back key presses `button` of the window.
    static void closedByBack(engine::Object& window, engine::Button& button) {
        // Because the key works through the button, it runs the same operation as a tap and needs
        // no callback of its own. The choice of button thus decides what back means: "done" for
        // the name screen, "no" for the confirmation.
        window.addComponent<CloseOnBack>().closeButton = button;
    }
    // A padlock drawn from panels, over a darkened button.
    engine::Object& lock(const std::string& name, engine::Button& button, Color hue) {
        // The cover takes its size from the button's own image, so it fits whatever size the
        // button was built with. The padlock's parts have fixed sizes and sit around the centre.
        const Vec2 size = button.object().getComponent<engine::Image>()->size();
        // Opaque, so the board does not show through a locked difficulty.
        const Color dark(hue.r * 0.3f + 0.04f, hue.g * 0.3f + 0.04f, hue.b * 0.3f + 0.06f);
        // The cover keeps a trace of the button's colour: Hell's (0.72, 0.2, 0.14) becomes about
        // (0.256, 0.1, 0.102).
        engine::Object& cover = kit_.panel(name, button.object(), {0, 0}, size, dark);
        // Touches pass through the cover to the button beneath, so the lock is a picture and does
        // not itself stop a press.
        cover.getComponent<engine::Image>()->setRaycastTarget(false);
        const Color steel(0.78f, 0.8f, 0.86f);
        // The uprights span x from 13 to 21 on either side, which makes them 42 wide overall, the
        // width of the top bar. They reach from y 5 to 35, so they sink 7 units into the body,
        // whose top is at 12, and end behind the bar at 29 to 37. Moving one part means checking
        // these overlaps.
        for (engine::Object* part :
             {&kit_.panel(name + "Body", cover, {0, -8}, {54, 40}, steel),
              &kit_.panel(name + "ShackleLeft", cover, {-17, 20}, {8, 30}, steel),
              &kit_.panel(name + "ShackleRight", cover, {17, 20}, {8, 30}, steel),
              &kit_.panel(name + "ShackleTop", cover, {0, 33}, {42, 8}, steel),
              &kit_.panel(name + "Keyhole", cover, {0, -8}, {8, 16}, Color(0.1f, 0.1f, 0.14f))}) {
            // The parts are touch targets in their own right until this is cleared, and would
            // otherwise catch presses at the middle of the button.
            part->getComponent<engine::Image>()->setRaycastTarget(false);
        }
        return cover;
    }

    void titleScreen(engine::Object& canvas) {
        // The whole screen is the start button; the board shows through it.
        engine::Object& screen =
            kit_.panel("TitleScreen", canvas, {0, 0}, {720, 1280}, Color(0, 0, 0, 0));
        // The panel's image is fully transparent but stays a touch target, which is what lets a
        // tap anywhere on the screen count.
        screen.addComponent<engine::Button>().onClick().add(
            "TitleSceneManager.touchedTitle", onTitle(&TitleSceneManager::touchedTitle));
        engine::Object& band = kit_.panel("TitleBand", screen, {0, 360}, {720, 330},
                                          Color(0.02f, 0.02f, 0.06f, 0.55f));
        // The band and its edge lines lie on top of the start button, so they give up touches.
        // Without this a tap on the game's name would not reach the screen behind it.
        band.getComponent<engine::Image>()->setRaycastTarget(false);
        // The offsets are half of the band's height of 330, so each 6-unit line is centred on the
        // band's upper or lower border. They also end up in the objects' names, which keeps the
        // two apart.
        for (const float y : {165.0f, -165.0f}) {
            kit_.panel("TitleBandEdge" + std::to_string(static_cast<int>(y)), band, {0, y},
                       {720, 6}, kWindowEdge)
                .getComponent<engine::Image>()
                ->setRaycastTarget(false);
        }
        // A shadow under the name makes it stand off the board.
        engine::Text& shadow = kit_.label("GameTitleShadow", band, {5, 12}, {700, 260}, "", 104,
                                          Color(0.0f, 0.0f, 0.0f, 0.8f));
        // The shadow shares the key of the gold title, so both change together with the language.
        // It goes in moreLabels because the "gameTitle" slot is taken by the gold text, which is
        // created after it and sits 5 units to the left and 6 higher.
        texts_.moreLabels.emplace_back("gameTitle", shadow);
        swept("gameTitle", band, {0, 18}, {700, 260}, 104, pal::kGold);
        engine::Text& prompt =
            swept("touchScreenToStart", screen, {0, -430}, {660, 80}, 38, pal::kText);
        prompt.object().addComponent<engine::CanvasGroup>();
        prompt.object().addComponent<blinkingEffect>();
        manager_.titleScreen = screen;
    }

    void difficultyScreen(engine::Object& canvas) {
        engine::Object& screen =
            kit_.panel("SelectDifficultyScreen", canvas, {0, 0}, {720, 1280}, kShade, false);
        swept("selectMode", screen, {0, 545}, {660, 90}, 60, pal::kGold);
        engine::Text& greeting =
            kit_.label("Greeting", screen, {0, 450}, {660, 100}, "", 26, pal::kTextDim);
        // The greeting goes to the manager alone and is not registered with texts_, so a language
        // switch does not fill it in as a fixed label.
        manager_.textInDifficultyScreen = greeting;
        keyedButton("ChangeNameButton", "changeName", screen, {0, 375}, {280, 56},
                    "TitleSceneManager.OpenUsernameScreen",
                    onTitle(&TitleSceneManager::OpenUsernameScreen), pal::kPanelLight);

        // One row of the difficulty list. `field` is the language slot for the caption, or null
        // for a caption that needs no translation; `argument` is passed to OpenConfirmStageButton
        // and also begins the names of the button and its lock.
        struct Choice {
            const char* field;
            const char* argument;
            float y;
            Color color;
        };
        // The order matters: the references handed to the manager below pick hard, hell and
        // endless by the indices 1, 2 and 3. Rows are 130 apart and 110 tall, which leaves gaps of
        // 20.
        const Choice choices[] = {
            {"easyMode", "Easy", 250, Color(0.25f, 0.62f, 0.32f)},
            {"hardMode", "Hard", 120, Color(0.42f, 0.45f, 0.62f)},
            {"hellMode", "Hell", -10, Color(0.72f, 0.2f, 0.14f)},
            {nullptr, "Inf", -140, Color(0.42f, 0.3f, 0.82f)},
        };
        engine::Button* buttons[4] = {};
        engine::Object* locks[4] = {};
        for (int i = 0; i < 4; ++i) {
            const Choice& choice = choices[i];
            // Copied into a string that the callback then captures by value, so each button
            // carries its own argument after this function has returned.
            const std::string argument = choice.argument;
            engine::Button& button = kit_.button(
                argument + "Button", screen, {0, choice.y}, {480, 110},
                choice.field ? choice.field : "\u221E", "TitleSceneManager.OpenConfirmStageButton",
                [title = title_, argument] { title->OpenConfirmStageButton(argument); },
                choice.color);
            // The infinity sign reads the same in both languages, so it is registered nowhere and
            // is just enlarged.
            if (choice.field != nullptr) {
                texts_.text(choice.field) = UiKit::captionOf(button);
            } else {
                UiKit::captionOf(button).setFontSize(64);
            }
            buttons[i] = &button;
            // Easy, at index 0, is open from the start and gets no lock. locks[0] therefore stays
            // null and must not be dereferenced.
            if (i > 0) {
                locks[i] = &lock(argument + "Lock", button, choice.color);
            }
        }
        swept("introDescripton", screen, {0, -290}, {640, 150}, 26, pal::kTextDim);

        const float y = -440;
        keyedButton("StatsButton", "statsTitle", screen, {-235, y}, {210, 80},
                    "TitleSceneManager.StatsButton", onTitle(&TitleSceneManager::StatsButton),
                    pal::kButton);
        // Kept in a variable, unlike its two neighbours, because the manager also receives this
        // button's object.
        engine::Button& infStats = keyedButton("InfStatsButton", "endlessStats", screen, {0, y},
                                               {210, 80}, "TitleSceneManager.InfiniteStatsButton",
                                               onTitle(&TitleSceneManager::InfiniteStatsButton),
                                               Color(0.42f, 0.3f, 0.82f));
        keyedButton("LeaderboardButton", "leaderboards", screen, {235, y}, {210, 80},
                    "TitleSceneManager.LeaderboardClick",
                    onTitle(&TitleSceneManager::LeaderboardClick), pal::kButtonWarm);
        // The language buttons name each language in its own script, so their captions are left
        // out of the language switch and stay readable whichever language is on.
        engine::Button& english = kit_.button(
            "EnglishButton", screen, {-110, -540}, {200, 70}, "ENGLISH",
            "LocalizationIntroScene.SelectEnglish", [s = switcher_] { s->SelectEnglish(); },
            pal::kPanelLight);
        // The two conditions are opposites of one function, so exactly one of the language buttons
        // counts as chosen at any time.
        UiKit::showsState(english, [] { return englishIsOn(); });
        engine::Button& korean = kit_.button(
            "KoreanButton", screen, {110, -540}, {200, 70}, "\uD55C\uAD6D\uC5B4",
            "LocalizationIntroScene.SelectKorean", [s = switcher_] { s->SelectKorean(); },
            pal::kPanelLight);
        UiKit::showsState(korean, [] { return !englishIsOn(); });

        // Centred at -615 with a height of 50, the strip covers -640 to -590 and so ends exactly
        // at the lower edge of the 1280-unit layout.
        engine::Object& bottom =
            kit_.panel("BottomText", screen, {0, -615}, {720, 50}, Color(0.1f, 0.12f, 0.2f, 0.9f));
        engine::Text& footer = kit_.label("BottomTextLabel", bottom, {0, 0}, {700, 40},
                                          "LUCK OF THE DRAW  \u00B7  v1.0", 22, pal::kTextDim);
        // Two different things go by the name bottomText: texts_ receives the footer's label here,
        // while the manager receives the image of the strip behind it.
        texts_.bottomText = footer;

        manager_.selectDifficultyScreen = screen;
        // The indices follow the order of `choices`; rearranging that table without changing these
        // lines would wire a difficulty to another one's button and lock. Hard and hell also pass
        // on their caption's object, which endless does not.
        manager_.hardButton = *buttons[1];
        manager_.hellButton = *buttons[2];
        manager_.infButton = *buttons[3];
        manager_.hardText = UiKit::captionOf(*buttons[1]).object();
        manager_.hellText = UiKit::captionOf(*buttons[2]).object();
        manager_.hardLock = *locks[1];
        manager_.hellLock = *locks[2];
        manager_.infLock = *locks[3];
        manager_.infStatsButton = infStats.object();
        manager_.bottomText = *bottom.getComponent<engine::Image>();
    }

    void usernameScreen(engine::Object& canvas) {
        engine::Object* box = nullptr;
        engine::Object& screen = modal("SetUsernameScreen", canvas, {620, 460}, box);
        keyed("EnterNameTitle", "enterName", *box, {0, 150}, {560, 70}, 38, pal::kGold);
        engine::Object& field =
            kit_.panel("UsernameField", *box, {0, 30}, {540, 90}, Color(0.95f, 0.95f, 0.97f));
        engine::InputField& input = field.addComponent<engine::InputField>();
        // The limit comes from Username, so the field and the component that handles the name
        // share one maximum.
        input.setCharacterLimit(Username::kMaxLength);
        engine::Text& typed = kit_.label("UsernameText", field, {0, 0}, {510, 70}, "", 36,
                                         Color(0.08f, 0.08f, 0.12f));
        // The field needs two texts laid over the same spot: this one for what is typed, which
        // starts empty, and the placeholder, which is translated like other labels.
        input.setTextComponent(&typed);
        engine::Text& placeholder = keyed("UsernamePlaceholder", "namePlaceholder", field, {0, 0},
                                          {510, 70}, 30, Color(0.45f, 0.45f, 0.52f));
        input.setPlaceholder(&placeholder);
        closedByBack(screen,
                     keyedButton("UsernameDoneButton", "done", *box, {0, -140}, {280, 90},
                                 "TitleSceneManager.usernameDone",
                                 onTitle(&TitleSceneManager::usernameDone), pal::kButtonWarm));
        // The component sits on the window's shade and not on the box, so it is inactive while the
        // window is hidden. The manager gets both the window and this component.
        Username& username = screen.addComponent<Username>();
        username._inputField = input;
        manager_.setUsernameScreen = screen;
        manager_.un = username;
    }

    // Builds one difficulty tab of the statistics window. `name` must be spelled like the
    // operation it stands for, since it makes up the callback's name, and must begin with the
    // difficulty, which is cut out of it below.
    engine::Button& tab(const char* field, const char* name, engine::Object& parent, float x,
                        void (TitleSceneManager::*operation)()) {
        engine::Button& button =
            kit_.button(name, parent, {x, 270}, {180, 70}, field,
                        std::string("TitleSceneManager.") + name, onTitle(operation), pal::kButton);
        texts_.text(field) = UiKit::captionOf(button);
        // Taking four characters works because Easy, Hard and Hell all have four letters. A tab
        // for a difficulty with a longer or shorter name would never match shownStats.
        const std::string difficulty = std::string(name).substr(0, 4);  // "EasyStatsButton"
        // The condition is asked again after building, so it tests the Ref first: with no manager
        // the tab just reads as not chosen.
        UiKit::showsState(button, [title = title_, difficulty] {
            return title && title->shownStats == difficulty;
        });
        return button;
    }

    void statsWindow(engine::Object& canvas) {
        engine::Object* box = nullptr;
        engine::Object& window = modal("StatsWindow", canvas, {640, 780}, box);
        swept("statsTitle", *box, {0, 345}, {560, 70}, 48, pal::kGold);
        manager_.easyStats =
            tab("easy", "EasyStatsButton", *box, -200, &TitleSceneManager::EasyStatsButton);
        manager_.hardStats =
            tab("hard", "HardStatsButton", *box, 0, &TitleSceneManager::HardStatsButton);
        manager_.hellStats =
            tab("hell", "HellStatsButton", *box, 200, &TitleSceneManager::HellStatsButton);
        // The record lines start as their labels; a tab writes the number after them.
        manager_.statsRoundsPlayed = swept("roundsPlayed", *box, {0, 160}, {580, 60}, 32);
        // These labels are held twice, by texts_ for the wording and by the manager for the
        // number, so both write to the same text. A language switch that rewrites the label needs
        // the number to be put back after it.
        manager_.statsMaxWave = swept("maxWave", *box, {0, 90}, {580, 60}, 32);
        manager_.statsMaxDmg = swept("maxDamage", *box, {0, 20}, {580, 60}, 32);
        engine::Text& luck =
            kit_.label("Luck", *box, {0, -55}, {560, 40}, "\u2605  \u2605  \u2605", 26, pal::kGold);
        texts_.luck = luck;
        swept("overall", *box, {0, -100}, {560, 50}, 30, pal::kTextDim);
        // Starts as a dash and goes to the manager alone, since it shows a result and has no
        // wording of its own; the translated heading is the "overall" label above it.
        manager_.statsOverall =
            kit_.label("StatsOverall", *box, {0, -175}, {580, 100}, "-", 34, pal::kText);
        engine::Text& description = keyed("StatsDescription", "statsDescription", *box, {0, -250},
                                          {580, 50}, 20, pal::kTextDim);
        texts_.statsDescription = description;
        // Closing uses the same operation as the button that opens the window, so StatsButton has
        // to serve both directions. The endless statistics window is wired the same way.
        closedByBack(window,
                     keyedButton("StatsCloseButton", "close", *box, {0, -320}, {240, 76},
                                 "TitleSceneManager.StatsButton",
                                 onTitle(&TitleSceneManager::StatsButton), pal::kPanelLight));
        manager_.statsWindow = window;
    }

    void infiniteStatsWindow(engine::Object& canvas) {
        engine::Object* box = nullptr;
        engine::Object& window = modal("InfiniteStatsWindow", canvas, {640, 640}, box);
        swept("infStatsTitle", *box, {0, 270}, {560, 70}, 48, Color(0.7f, 0.6f, 1.0f));
        manager_.infStatsRoundsPlayed = swept("infRoundsPlayed", *box, {0, 160}, {580, 60}, 32);
        manager_.infStatsMaxWave = swept("infMaxWave", *box, {0, 90}, {580, 60}, 32);
        swept("infStatsOverall", *box, {0, 10}, {560, 50}, 30, pal::kTextDim);
        swept("infDescription", *box, {0, -95}, {580, 150}, 26);
        closedByBack(window, keyedButton("InfStatsCloseButton", "close", *box, {0, -250}, {240, 76},
                                         "TitleSceneManager.InfiniteStatsButton",
                                         onTitle(&TitleSceneManager::InfiniteStatsButton),
                                         pal::kPanelLight));
        manager_.infiniteStatsWindow = window;
    }

    void leaderboardScreen(engine::Object& canvas) {
        engine::Object* box = nullptr;
        engine::Object& window = modal("LeaderboardWindow", canvas, {680, 1120}, box);
        // The component sits on the window's own object, and its `window` refers back to that same
        // object.
        LeaderboardScreen& screen = window.addComponent<LeaderboardScreen>();
        screen.window = window;
        keyed("LeaderboardTitle", "leaderboards", *box, {0, 500}, {600, 70}, 48, pal::kGold);
        // The titles, colours and board ids are parallel arrays read with one index, so they must
        // keep the same order and have at least kBoards entries.
        const char* heads[] = {"easyMode", "hardMode", "hellMode", "endlessMode"};
        const Color colours[] = {Color(0.45f, 0.85f, 0.5f), Color(0.7f, 0.75f, 0.95f),
                                 Color(1.0f, 0.45f, 0.35f), Color(0.75f, 0.62f, 1.0f)};
        const LeaderboardIds& ids = LeaderboardIds::standard();
        const std::string boards[] = {ids.easy, ids.hard, ids.hell, ids.endlessSeason2};
        for (int i = 0; i < LeaderboardScreen::kBoards; ++i) {
            // Gives title heights of 405, 180, -45 and -270. The first card is centred 80 lower
            // and 208 tall, from 429 down to 221, and the next one starts at 204, which leaves 17
            // between cards.
            const float top = 405.0f - 225.0f * static_cast<float>(i);
            const std::string n = std::to_string(i);
            // Each board is a card of its own, the player's rank at its foot.
            kit_.panel("BoardCard" + n, *box, {0, top - 80.0f}, {630, 208}, kBoardCard);
            keyed("BoardTitle" + n, heads[i], *box, {0, top}, {600, 44}, 32, colours[i]);
            for (int place = 0; place < LeaderboardScreen::kEntriesShown; ++place) {
                const std::string at = n + "_" + std::to_string(place);
                // For the first board the rows fall at 357, 319 and 281, and the rank line is at
                // 245. A fourth row would land at 243, on top of the rank, so showing more entries
                // needs a taller card.
                const float y = top - 48.0f - 38.0f * static_cast<float>(place);
                engine::Text& line =
                    kit_.label("BoardEntry" + at, *box, {-145, y}, {320, 36}, "", 22);
                // The name's column runs from -305 to 15 and the score's from 15 to 305. Aligning
                // them outwards, left and right, keeps short texts clear of each other where the
                // columns meet.
                line.setAlignment(engine::TextAlignment::Left);
                screen.entries[i][place] = line;
                engine::Text& score =
                    kit_.label("BoardScore" + at, *box, {160, y}, {290, 36}, "", 20, pal::kTextDim);
                score.setAlignment(engine::TextAlignment::Right);
                screen.scores[i][place] = score;
            }
            engine::Text& rank =
                kit_.label("BoardRank" + n, *box, {0, top - 160}, {600, 32}, "", 24, pal::kGold);
            screen.ranks[i] = rank;
            screen.boards[i] = boards[i];
        }
        // Both callbacks below outlive this function, so they capture a Ref by value and not the
        // local reference.
        const engine::Ref<LeaderboardScreen> ref = screen;
        closedByBack(window,
                     keyedButton(
                         "LeaderboardCloseButton", "close", *box, {0, -515}, {240, 76},
                         "LeaderboardScreen.Close", [ref] { ref->Close(); }, pal::kPanelLight));
        // The callback is handed to the game services, which are not part of this scene and may
        // call it when the screen no longer exists. The test of the Ref turns such a call into
        // nothing.
        platform::GameServices::current().setScreenPresenter([ref] {
            if (ref) {
                ref->Show();
            }
        });
    }

    void promoWindow(engine::Object& canvas) {
        engine::Object* box = nullptr;
        engine::Object& window = modal("PromoPanel", canvas, {600, 470}, box);
        kit_.label("PromoStar", *box, {0, 170}, {560, 70}, "\u2605 \u2605 \u2605", 44, pal::kGold);
        // Left empty and unregistered with texts_: the manager holds the label and the message
        // depends on it.
        manager_.promoLabel = kit_.label("PromoLabel", *box, {0, 30}, {540, 200}, "", 32);
        closedByBack(window,
                     keyedButton("PromoCloseButton", "close", *box, {0, -165}, {240, 80},
                                 "TitleSceneManager.ClosePromoWindow",
                                 onTitle(&TitleSceneManager::ClosePromoWindow), pal::kButtonWarm));
        manager_.promoPanel = window;
    }

    void confirmationWindow(engine::Object& canvas) {
        engine::Object* box = nullptr;
        engine::Object& window = modal("ConfirmationWindow", canvas, {600, 400}, box);
        engine::Text& text = kit_.label("ConfirmationText", *box, {0, 70}, {540, 180}, "", 34);
        // The question is shared: texts_ and the manager both keep a reference to this one label,
        // so whichever writes last decides what is shown.
        texts_.confirmText = text;
        engine::Button& yes =
            kit_.button("ConfirmYes", *box, {-130, -115}, {220, 90}, "confirmYes",
                        "TitleSceneManager.confirmButton",
                        onTitle(&TitleSceneManager::confirmButton), pal::kButtonWarm);
        texts_.text("confirmYes") = UiKit::captionOf(yes);
        engine::Button& no =
            kit_.button("ConfirmNo", *box, {130, -115}, {220, 90}, "confirmNo",
                        "TitleSceneManager.closeConfirmStageButton",
                        onTitle(&TitleSceneManager::closeConfirmStageButton), pal::kPanelLight);
        texts_.text("confirmNo") = UiKit::captionOf(no);
        // Back presses "no", so leaving the window this way closes it without confirming the
        // stage.
        closedByBack(window, no);
        manager_.confirmationWindowText = text;
        manager_.confirmationWindow = window;
    }

    // A black panel over the whole screen with its own timing, in seconds, for fading in, staying
    // and fading out. The CanvasGroup lets children such as the loading text and bar fade together
    // with the panel.
    engine::Object& fadingPanel(const std::string& name, engine::Object& parent, float in,
                                float hold, float out, bool active) {
        engine::Object& panel =
            kit_.panel(name, parent, {0, 0}, {720, 1280}, Color::black(), active);
        panel.addComponent<engine::CanvasGroup>();
        OverlayFade& fade = panel.addComponent<OverlayFade>();
        fade.fadeInSeconds = in;
        fade.holdSeconds = hold;
        fade.fadeOutSeconds = out;
        return panel;
    }

    void overlays(engine::Object& canvas) {
        // The first panel needs no fade-in: it is active from the start, holds for 0.4 s and
        // clears over 2.6 s, 3 s in all. The second starts inactive and takes 2 s each way with no
        // pause between.
        manager_.fadeInScreen = fadingPanel("FadeInScreen", canvas, 0.0f, 0.4f, 2.6f, true);
        manager_.fadeInOutScreen = fadingPanel("FadeInOutScreen", canvas, 2.0f, 0.0f, 2.0f, false);
        engine::Object& black = fadingPanel("BlackFadeScreen", canvas, 0.4f, 0.0f, 0.0f, true);
        keyed("LoadingText", "loading", black, {0, -420}, {600, 60}, 34, pal::kTextDim);
        kit_.panel("LoadingTrack", black, {0, -500}, {520, 22}, Color(0.2f, 0.2f, 0.26f));
        engine::Object& bar =
            kit_.panel("LoadingBar", black, {0, -500}, {520, 22}, Color(0.95f, 0.72f, 0.25f));
        engine::Image& fill = *bar.getComponent<engine::Image>();
        // The bar has the same place and size as its track, so at zero fill just the track is
        // seen. Progress is shown by raising the fill amount, not by resizing the widget.
        fill.setFillAmount(0.0f);
        manager_.blackFadeScreen = black;
        manager_.loadingBar = fill;
    }

    // The banner that tells the player what the game could not do (settings not saved); taps
    // go through it.
    void alertBanner(engine::Object& canvas) {
        engine::Object& panel =
            kit_.panel("AlertPanel", canvas, {0, 330}, {660, 110}, pal::kPanelLight, false);
        panel.addComponent<engine::CanvasGroup>().setAlpha(0.0f);
        panel.getComponent<engine::Image>()->setRaycastTarget(false);
        // The component goes on the canvas because the panel starts inactive; on the panel it
        // would be inactive too, with nothing left to bring the banner up.
        AlertText& alert = canvas.addComponent<AlertText>();
        alert.panel = &panel;
        alert.textUI = &kit_.label("AlertText", panel, {0, 0}, {620, 90}, "", 34, pal::kGold);
        canvas.addComponent<UnsavedSettingsNotice>();
    }

    UiKit kit_;
    TitleSceneManager& manager_;
    LocalizationIntroScene& texts_;
    // The same two components as the references above, held as Refs for the callbacks to copy. The
    // plain references serve only while the widgets are being built.
    engine::Ref<TitleSceneManager> title_;
    engine::Ref<LocalizationIntroScene> switcher_;
};

}  // namespace

void buildTitleScene(engine::Scene& scene) {
    engine::Object& localizationObject = scene.createObject("Localization");
    localizationObject.addComponent<Localization>();
    LocalizationIntroScene& texts = localizationObject.addComponent<LocalizationIntroScene>();

    engine::Object& audioObject = scene.createObject("AudioManagerTitleScene");
    // Loads the set of sounds named "title" while the scene is being built.
    audioObject.addComponent<AudioManagerTitleScene>().sounds = loadSoundCatalogue("title");

    engine::Object& managerObject = scene.createObject("TitleSceneManager");
    TitleSceneManager& manager = managerObject.addComponent<TitleSceneManager>();
    // The manager needs the texts component, so the localization object has to be created before
    // this point.
    manager._localizationIntroScene = texts;

    buildTitleBoard(scene, manager);
    // Both components must exist by now, since the constructor takes references to them. The
    // builder is destroyed at the end of this statement; the widgets belong to the scene and
    // remain.
    TitleBuilder(scene, manager, texts).build();
}

}  // namespace game
