// The hero information window through the driver: the selected hero, an empty node, the enemy
// preview by wave, its button, and the living portrait in its picture.
#include <gtest/gtest.h>

#include <cmath>
#include <set>
#include <string>

#include "BattleSession.h"
#include "engine/core/Random.h"
#include "engine/render/Camera.h"
#include "engine/render/MeshRenderer.h"
#include "engine/ui/Widget.h"
#include "game/battle/FloatFormat.h"
#include "game/battle/UnitInfoWindow.h"
#include "game/battle/UnitPortrait.h"
#include "game/board/BuildManager.h"
#include "game/board/Node.h"
#include "game/board/SummonDraw.h"
#include "game/combat/HeroData.h"
#include "game/state/GameData.h"
#include "game/state/NumberFormat.h"
#include "game/state/PlayerStats.h"
#include "game/waves/Enemy.h"
#include "game/waves/WaveContent.h"

namespace battle_test {
namespace {

using game::UnitInfoWindow;

// The damage line of a FIRE hero of `tier` (the data's figures) with three weapon levels bought:
// "80(50+30)", no space after the colon for a common hero.
std::string fireDamageAtLevelThree(int tier) {
    // The figures are read from the game's data, so the expected line follows when heroes are
    // rebalanced. Entry 0 of a tier is its FIRE hero, the one the tests place as "unit0".
    const game::HeroCatalogue catalogue = game::HeroCatalogue::load(game::dataPath("heroes.json"));
    const game::HeroEntry& fire = catalogue.tiers.at(tier).at(0);
    const long base = std::lround(fire.normalDamage);
    // Each weapon level adds the hero's multiplier once. With a base of 50 and a multiplier of 10,
    // three levels give 30, and the line reads 80(50+30).
    const long bonus = 3L * fire.multiplier;
    return (tier == 0 ? "" : " ") + game::formatN0(static_cast<double>(base + bonus)) + "(" +
           game::formatN0(static_cast<double>(base)) + "+" +
           game::formatN0(static_cast<double>(bonus)) + ")";
}

class InfoWindow : public BattleSession {
protected:
    // The fixture has no SetUp, so each test that needs a battle calls this first. The language is
    // stored before the battle starts, so the battle comes up in it.
    void begin(const char* difficulty = "Easy", const char* language = "enEN") {
        run(std::string("set Language string ") + language);
        startBattle(difficulty);
        frames(150);
        dump();
    }
    game::BuildManager& board() { return *game::BuildManager::instance; }
    // Puts a chosen hero on the board without the summon's random draw. The digit in the name
    // picks the template, so "unit0r" takes template 0 of its tier. The node is selected first
    // because placeHero is not told where to build, and it stays selected, so the window shows the
    // new hero next.
    void put(int node, const std::string& name, game::HeroTier tier) {
        engine::Object& tile = board().children.at(static_cast<size_t>(node))->object();
        board().SelectNode(tile);
        board().placeHero(*board().templates(tier).at(static_cast<size_t>(name[4] - '0')), name);
    }
    // The window's five lines after the next refresh.
    json lines() {
        // The window renews its lines at intervals, not every frame. Thirteen frames, a little
        // over 0.2 s, reach past the next refresh; a shorter wait could read the old lines.
        frames(13);
        const json texts = dump()["texts"];
        // The tests use these positions by index. The enemy preview writes into the same five
        // lines: name, wave, health, speed and a blank.
        return json::array({texts["UnitInfoWindow.unitName"], texts["UnitInfoWindow.classType"],
                            texts["UnitInfoWindow.weapon"], texts["UnitInfoWindow.damage"],
                            texts["UnitInfoWindow.description"]});
    }
    // Looks a label up in the language now chosen, so the expectations need not spell out
    // translated words.
    std::string text(const char* key) { return game::Localization::Translation(key); }
    engine::Object& picture() { return component<UnitInfoWindow>().image->object(); }
};

TEST_F(InfoWindow, EmptyNodeShowsDashesAndNoPicture) {
    begin();
    tapNode(2);
    EXPECT_EQ(lines(), json::array({"-", "        -", "        -", "        -", "        -"}));
    // The window is still closed here, so the picture's own flag is read and not whether it can be
    // seen.
    EXPECT_FALSE(picture().activeSelf());
    // A second tap on the selected node lets go of it, which brings the enemy preview back.
    tapNode(2);
    frames(13);
    EXPECT_TRUE(picture().activeSelf()) << "the enemy preview shows again";
}

TEST_F(InfoWindow, HeroLinesInBothLanguagesWithTheTierPrefix) {
    begin();
    put(0, "unit0c", game::HeroTier::Common);
    frames(40);  // the hero's first target search computes its damage
    json shown = lines();
    EXPECT_EQ(shown[0], "Cinder Wisp");
    EXPECT_EQ(shown[2], "WEAPON: FIRE");
    const long commonBase = std::lround(
        game::HeroCatalogue::load(game::dataPath("heroes.json")).tiers[0][0].normalDamage);
    // With no level bought, the total equals the base and the bonus is 0, as in "50(50+0)".
    // to_string does not group thousands, so this expectation holds for a base below 1,000.
    EXPECT_EQ(shown[3],
              "DAMAGE:" + std::to_string(commonBase) + "(" + std::to_string(commonBase) + "+0)");
    // rfind from position 0 finds the text at the very start or not at all, so this checks the
    // label and leaves the class name open.
    EXPECT_EQ(shown[1].get<std::string>().rfind("CLASS: ", 0), 0u);

    // A bought level shows in the bracket once the hero has searched again.
    game::PlayerStats::Money = 100;
    // Each call buys one level of the fire weapon, paid from the money set above. Three of them
    // match what fireDamageAtLevelThree assumes.
    for (int i = 0; i < 3; ++i) {
        run("call Upgrade.fireLevelButton");
    }
    frames(40);
    EXPECT_EQ(lines()[3], "DAMAGE:" + fireDamageAtLevelThree(0));

    run("call LocalizationMainScene.SelectKorean");
    // Nothing is selected anew after the language changes: the next refresh alone has to bring the
    // Korean lines, with the same figures.
    shown = lines();
    EXPECT_EQ(shown[3], "데미지:" + fireDamageAtLevelThree(0));
    EXPECT_EQ(shown[2].get<std::string>().rfind("무기: ", 0), 0u);
    EXPECT_EQ(shown[1].get<std::string>().rfind("클래스: ", 0), 0u);

    // Node 0 is still selected from put(), and selecting it again lets go of it, as a second tap
    // would.
    board().SelectNode(board().children[0]->object());
    put(1, "unit0r", game::HeroTier::Rare);
    frames(40);
    // The levels were bought before this hero was placed and count for it too: they belong to the
    // weapon, and each tier applies its own multiplier to them.
    EXPECT_EQ(lines()[3], "데미지:" + fireDamageAtLevelThree(1))
        << "other tiers keep a space after the colon";
    run("call LocalizationMainScene.SelectEnglish");
    EXPECT_EQ(lines()[3], "DAMAGE:" + fireDamageAtLevelThree(1));
}

// damageLine is a static function of its arguments, so no battle is started here.
TEST_F(InfoWindow, DamageLineFormats) {
    struct Case {
        bool english;
        bool common;
        float finalDamage;
        float normalDamage;
        int bonus;
        const char* line;
    };
    // The amounts are chosen for their format: thousands are grouped in all three places, a bonus
    // of 0 is still written, and 16,000,000 comes out in full digits, not with an exponent.
    const Case cases[] = {
        {true, false, 123.0f, 120.0f, 3, "DAMAGE: 123(120+3)"},
        {true, true, 123.0f, 120.0f, 3, "DAMAGE:123(120+3)"},
        {false, true, 80120.0f, 80000.0f, 120, "데미지:80,120(80,000+120)"},
        {false, false, 1350.0f, 1350.0f, 0, "데미지: 1,350(1,350+0)"},
        {true, false, 1.6e7f, 80000.0f, 15920000, "DAMAGE: 16,000,000(80,000+15,920,000)"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(
            UnitInfoWindow::damageLine(c.english, c.common, c.finalDamage, c.normalDamage, c.bonus),
            c.line);
    }
}

TEST_F(InfoWindow, EnemyPreviewBeforeTheFirstWaveAndAtTheDamageTest) {
    // Name, health and speed are expected from the same wave content the game uses, so new
    // balancing does not break the test.
    const game::EnemyDesign& first = game::WaveContent::standard().easy.front();
    begin();
    json shown = lines();
    EXPECT_EQ(shown[0], first.name);
    EXPECT_EQ(shown[1], text("wave") + "  1");
    EXPECT_EQ(shown[2], text("health") + ":  " + game::formatN0(first.startHealth));
    EXPECT_EQ(shown[3], text("speed") + ":   " + game::formatGeneral(first.speed));
    EXPECT_EQ(shown[4], " ");
    // The stage is set directly instead of playing eighteen waves. At this wave the line for the
    // health shows question marks in place of a figure.
    game::PlayerStats::Stage = 19;  // the damage-test wave of Easy
    shown = lines();
    EXPECT_EQ(shown[1], text("wave") + "  19");
    EXPECT_EQ(shown[2], "???");
}

TEST_F(InfoWindow, EndlessPreviewTakesTurnsAtTheLastTwoPositions) {
    struct Case {
        int stage;
        int index;
    };
    // Twenty waves make a round, and stage 0 previews the same enemy as stage 1. The first 18
    // places repeat, so stage 21 is back at 0. The last two take turns among three pairs: 18 and
    // 19 in the first round, 20 and 21 at stages 39 and 40, 22 and 23 at 59 and 60, and 18 again
    // at 79.
    for (const Case c : {Case{0, 0}, Case{1, 0}, Case{19, 18}, Case{20, 19}, Case{21, 0},
                         Case{39, 20}, Case{40, 21}, Case{59, 22}, Case{60, 23}, Case{79, 18}}) {
        EXPECT_EQ(UnitInfoWindow::endlessTemplateIndex(c.stage), c.index) << c.stage;
    }
    begin("Inf");
    game::PlayerStats::Stage = 39;
    const json shown = lines();
    const game::UnitInfoWindow& window = component<game::UnitInfoWindow>();
    // Compares pointers: the window must refer to the Enemy of template 20 itself, the index the
    // table above gives for stage 39.
    EXPECT_EQ(window.enemyScript.get(),
              window.tempEnemyPrefabs.at(20)->getComponent<game::Enemy>());
    EXPECT_EQ(shown[1], text("wave") + "  39");
}

TEST_F(InfoWindow, ButtonSlidesTheWindowInAndOut) {
    begin();
    const auto* widget = scene().find("UnitInfoWindow")->getComponent<engine::Widget>();
    EXPECT_GT(widget->anchoredPosition().x, 360.0f) << "closed: off the screen";
    tapOn("heroInfoButton");
    json state = dump();
    EXPECT_EQ(soundCount(state, "Play", "ButtonOpen"), 1);
    frames(30);
    // Compared exactly: the slide has to end on 0 within half a second, not just come close to it.
    EXPECT_EQ(widget->anchoredPosition().x, 0.0f);
    tapOn("heroInfoButton");
    frames(30);
    EXPECT_GT(widget->anchoredPosition().x, 360.0f);
}

// The board's windows share the information window's colour; they open while it stays open and
// stand clear of it, or the two would read as one panel, the board's sunk under the other.
TEST_F(InfoWindow, SummonRetireAndOfferWindowsStandClearOfTheOpenWindow) {
    begin();
    tapNode(0);
    tapOn("heroInfoButton");
    frames(30);
    // Measured once, after the slide has finished. Taken earlier, the rectangle would be that of a
    // window still on its way in.
    const engine::UiRect window =
        scene().find("UnitInfoWindow")->getComponent<engine::Widget>()->worldRect();
    const auto clear = [&window](const char* name, const engine::Object& shown) {
        // An open window is required first, since one that is not shown could lie apart from the
        // other and prove nothing.
        EXPECT_TRUE(shown.activeInHierarchy()) << name << " is not open";
        const engine::UiRect rect = shown.getComponent<engine::Widget>()->worldRect();
        // Two rectangles are apart if one ends where the other begins, or before, on either axis.
        // Edges that touch count as apart.
        const bool apart = rect.max().y <= window.min().y || rect.min().y >= window.max().y ||
                           rect.max().x <= window.min().x || rect.min().x >= window.max().x;
        EXPECT_TRUE(apart) << name << " overlaps the information window";
    };
    tapOn("NodeActionButton");  // summon
    frames(1);
    clear("the summon odds", *scene().find("SlotMachineWindow"));
    // The retire step needs a hero on node 0, so the slot machine gets five seconds to finish. The
    // button tapped next is the one that summoned; with a hero on the node it offers to retire it.
    frames(5 * 60);
    ASSERT_FALSE(dump()["nodes"][0]["unit"].is_null()) << "no hero was summoned";
    tapOn("NodeActionButton");  // retire
    frames(1);
    clear("the retire confirmation", *scene().find("ReallySellUnitWindow"));
    run("call Admob_Controller.openWindow");  // as a cleared wave opens it
    frames(1);
    clear("the video offer", *scene().find("AdmobWindow"));
}

// The portrait: what the picture shows, drawn from the game's own models.
class Portrait : public InfoWindow {
protected:
    game::UnitPortrait& portrait() { return component<game::UnitPortrait>(); }
    const engine::Camera& camera() { return *portrait().camera; }
    // Tells whether the portrait's camera is at work, which is apart from whether a model stands
    // on the stage.
    bool drawn() { return camera().object().activeInHierarchy(); }

    // The meshes an object and its active children draw: a model's look, whatever it is called.
    // Templates are dormant, so each part's own flags up to `object` decide.
    static std::multiset<const engine::Mesh*> meshes(const engine::Object& object) {
        // A multiset of mesh pointers: a model that uses one mesh twice differs from one that uses
        // it once, and the order of the parts does not matter.
        std::multiset<const engine::Mesh*> found;
        for (const engine::MeshRenderer* renderer :
             object.getComponentsInChildren<engine::MeshRenderer>(true)) {
            bool shown = true;
            // Climbs from the part up to `object` and leaves out the flag of `object` itself,
            // which is off for a dormant template. One hidden parent on the way hides the part.
            for (const engine::Object* at = &renderer->object(); at != &object; at = at->parent()) {
                shown = shown && at->activeSelf();
            }
            if (shown) {
                found.insert(renderer->mesh().get());
            }
        }
        return found;
    }
    // Whether the portrait stands there drawing the meshes of `model`, and nothing else.
    ::testing::AssertionResult shows(const engine::Object& model) {
        const engine::Object* shown = portrait().shownModel();
        if (shown == nullptr || !shown->activeInHierarchy()) {
            return ::testing::AssertionFailure() << "no model on the stage";
        }
        if (meshes(*shown) != meshes(model)) {
            return ::testing::AssertionFailure()
                   << "the stage shows another model than " << model.name();
        }
        // The stage may hold models of earlier selections as children. Exactly one child may be
        // active, or two figures would stand in the same picture.
        int standing = 0;
        for (const engine::Object* child : portrait().object().children()) {
            standing += child->activeSelf() ? 1 : 0;
        }
        if (standing != 1) {
            return ::testing::AssertionFailure() << standing << " models stand on the stage";
        }
        return ::testing::AssertionSuccess();
    }
    // Counts from 0: the enemy of wave 1 is at index 0.
    const engine::Object& enemyOfWave(int index) {
        return *component<game::WaveSpawner>().enemyPrefabs.at(static_cast<size_t>(index));
    }
    const engine::Object& heroTemplate(const std::string& name) {
        const game::HeroIdentity hero = *game::parseHeroName(name);
        return *board().templates(hero.tier).at(static_cast<size_t>(name[4] - '0'));
    }
    // A clock millisecond whose summon draws a hero of `tier`, and that hero's name.
    std::pair<int, std::string> clockFor(game::HeroTier tier) {
        // Replays the game's own draw: the clock's millisecond seeds the generator, the first
        // number picks the tier and the second the hero. The order and the ranges must stay those
        // of the summon, or the predicted name is wrong.
        for (int millisecond = 0; millisecond < 1000; ++millisecond) {
            engine::Random random;
            random.setSeed(millisecond);
            if (game::chooseTier(random.range(1, 1001), board().shares()) == tier) {
                return {millisecond, game::heroName(random.range(0, 6), tier)};
            }
        }
        ADD_FAILURE() << "no clock millisecond draws that tier";
        return {0, ""};
    }
    // The player summons on the selected node with the clock at `millisecond` and waits for the
    // slot machine and the window's next refresh.
    void summon(int millisecond) {
        run("clock " + std::to_string(millisecond));
        tapOn("NodeActionButton");
        frames(4 * 60 + 13);
    }
};

TEST_F(Portrait, FollowsTheSelectionAndTheWave) {
    begin();
    tapOn("heroInfoButton");
    frames(30);
    EXPECT_EQ(portrait().shownPicture(), game::WaveContent::standard().easy.front().image);
    EXPECT_TRUE(shows(enemyOfWave(0))) << "nothing selected: the first wave's enemy";
    EXPECT_TRUE(drawn());

    // Both clocks are worked out after begin(), because the tier shares are asked of the board.
    const auto [legendaryClock, legendary] = clockFor(game::HeroTier::Legendary);
    const auto [commonClock, common] = clockFor(game::HeroTier::Common);
    tapNode(5);
    frames(13);
    EXPECT_FALSE(drawn()) << "an empty node hides the picture";
    summon(legendaryClock);
    // Makes sure that the summon drew the predicted hero. Otherwise a wrong prediction would look
    // like a wrong portrait.
    ASSERT_EQ(dump()["nodes"][5]["unit"], legendary);
    EXPECT_TRUE(shows(heroTemplate(legendary)));
    EXPECT_TRUE(drawn());
    EXPECT_EQ(engine::Color(portrait().picture->color()),
              game::tierColor(game::HeroTier::Legendary))
        << "framed in the tier's colour";

    tapNode(6);
    summon(commonClock);
    EXPECT_TRUE(shows(heroTemplate(common)));
    EXPECT_EQ(engine::Color(portrait().picture->color()), game::tierColor(game::HeroTier::Common));
    // The first hero's model has to come back after another one stood on the stage, with the other
    // put away again.
    tapNode(5);
    frames(13);
    EXPECT_TRUE(shows(heroTemplate(legendary))) << "back to the first hero's model";
    tapNode(5);
    frames(13);
    EXPECT_TRUE(shows(enemyOfWave(0))) << "deselected: the enemy preview again";

    // Stage 2 previews the second wave, index 1 in the list of enemies.
    game::PlayerStats::Stage = 2;
    frames(13);
    EXPECT_TRUE(shows(enemyOfWave(1))) << "the second wave's enemy";

    // The pause screen's shade is drawn over the picture, so the portrait stays as it is under
    // it, and the game's view never becomes the portrait's.
    tapOn("PauseButton");
    frames(1);
    EXPECT_TRUE(drawn());
    EXPECT_TRUE(shows(enemyOfWave(1)));
    // The portrait has a camera of its own in the same scene; the main camera has to stay the
    // battle's, with the window open and after it has closed.
    EXPECT_FALSE(engine::Camera::main(scene())->isPictureCamera());
    tapOn("resumeButton");
    tapOn("heroInfoButton");
    frames(30);
    EXPECT_FALSE(engine::Camera::main(scene())->isPictureCamera()) << "the window closed";
}

// Every model the window can show stands whole inside the picture wherever its sway turns it.
TEST_F(Portrait, EveryModelFitsThePictureThroughoutItsSway) {
    begin("Hell");
    tapOn("heroInfoButton");
    frames(30);
    // With time stopped, the window does not put its own sprite back and the sway does not turn
    // the stage, so the test decides both.
    session.engine().setTimeScale(0.0f);  // no refresh names the picture meanwhile
    game::UnitPortrait& stage = portrait();
    // The loop below runs over this list, so a list left short or empty would let the test pass
    // without checking much.
    ASSERT_GE(stage.models.size(), 30u);
    for (const auto& [name, model] : stage.models) {
        SCOPED_TRACE(name);
        // The portrait chooses its model by the name of the sprite in the picture, so setting the
        // name and running one frame is enough to change the figure.
        stage.picture->setSprite(name);
        frames(1);
        ASSERT_TRUE(shows(*model));
        ASSERT_TRUE(drawn());
        for (float sway : {-1.0f, -0.5f, 0.0f, 0.5f, 1.0f}) {
            // A sway of -1 and 1 are the ends of the turn, kSwayDegrees to either side of the
            // facing. No frame runs before the measuring, so the rotation set here is the one
            // measured.
            stage.object().setLocalRotation(engine::yawRotation(
                game::UnitPortrait::kFacingDegrees + game::UnitPortrait::kSwayDegrees * sway));
            // The aspect of 1 stands for a square picture. Another shape of the picture would need
            // its own ratio here.
            const engine::Mat4 view = camera().projectionMatrix(1.0f) * camera().viewMatrix();
            float widest = 0.0f;
            for (const engine::MeshRenderer* renderer :
                 stage.shownModel()->getComponentsInChildren<engine::MeshRenderer>()) {
                const engine::Mat4 toClip = view * renderer->object().worldMatrix();
                for (const engine::Vec3& p : renderer->mesh()->positions()) {
                    const engine::Vec4 clip = toClip * engine::Vec4(p, 1.0f);
                    // Dividing by w gives coordinates in which the picture's edges lie at -1 and
                    // 1. The largest absolute value over all vertices is how far the model
                    // reaches: 0.8 means four fifths of the way from the middle to an edge, and
                    // above 1 a part is cut off.
                    widest =
                        std::max({widest, std::abs(clip.x / clip.w), std::abs(clip.y / clip.w)});
                }
            }
            EXPECT_LE(widest, 1.0f) << "sway " << sway;
            EXPECT_GE(widest, 0.4f) << "sway " << sway << ": too small to make out";
        }
    }
}

}  // namespace
}  // namespace battle_test
