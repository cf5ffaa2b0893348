/*
 * Assembles the scene of a scripted lesson: an Easy board, two hero and two enemy templates, the
 * interface and a question about skipping. One short-lived builder makes everything; what lasts
 * are the scene's objects and the references left in TutorialManager, which the buttons call back.
 * World data is read first, because the merged hero and the enemies' facing found there are used
 * by the windows and the enemy templates. Texts reach the manager in lists: `labels` pairs a key
 * with its element, while `dataTexts` and `afterUpgrade` hold finished English and Korean wordings
 * for before and after the weapon purchase.
 */
#include "game/scenes/TutorialScene.h"

#include <string>
#include <tuple>

#include "engine/core/Scene.h"
#include "engine/render/Camera.h"
#include "engine/render/MeshRenderer.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/CanvasSpace.h"
#include "engine/ui/ModalWindow.h"
#include "game/audio/AudioManager.h"
#include "game/audio/SoundCatalogueData.h"
#include "game/battle/UnitInfoWindow.h"
#include "game/board/BoardLayout.h"
#include "game/combat/HeroData.h"
#include "game/combat/HeroTemplates.h"
#include "game/effects/BlinkingEffect.h"
#include "game/effects/FloatingSigns.h"
#include "game/effects/TextTyping.h"
#include "game/effects/UnsavedSettingsNotice.h"
#include "game/progression/Upgrade.h"
#include "game/scenes/BattleWorld.h"
#include "game/scenes/UiKit.h"
#include "game/state/CloseOnBack.h"
#include "game/state/GameData.h"
#include "game/state/HeroTier.h"
#include "game/title/Localization.h"
#include "game/tutorial/TutorialManager.h"
#include "game/waves/EnemyCheckpoint.h"
#include "game/waves/EnemyTemplates.h"
#include "game/waves/WaveContent.h"

namespace game {

namespace {

using engine::Color;
using engine::Vec2;
namespace pal = palette;

// The two tiles the script uses, by board order; both in the camera's opening view.
constexpr size_t kFirstNode = 5;
// Both numbers are child indexes under the board's node tiles, so reordering those children would
// move the lesson to other tiles.
constexpr size_t kSecondNode = 6;
// The heroes of the script: the common LASER hero twice, merged into the rare LASER hero.
constexpr size_t kLaser = 4;
// The checkpoint of the road where the scripted enemies appear.
constexpr size_t kTutorialRoadStart = 3;

// Translucent, so the board tile under a highlighted tile button still shows through its face.
constexpr Color kHighlight{0.3f, 0.9f, 1.0f, 0.45f};
// Face of the sleeping buttons, which are bare panels without a Button component and so have
// nothing to press.
constexpr Color kDim{0.2f, 0.23f, 0.32f, 1.0f};
constexpr int kBarCaptionSize = 30;  // the action bar's captions, asleep or lit
constexpr Color kLitCaption = pal::kPanel;
constexpr Color kGlow{1.0f, 0.85f, 0.3f, 0.95f};
// Thickness of each glow strip in canvas units; the frame reaches this far beyond the button on
// every side.
constexpr float kGlowWidth = 9.0f;

// Fills one scene and one manager and can then be dropped, since the callbacks hold a Ref to the
// manager and nothing of the builder. build() is for a single call: a second one would create
// every object again and append duplicates to the manager's lists.
class TutorialBuilder {
public:
    TutorialBuilder(engine::Scene& scene, TutorialManager& manager)
        : scene_(scene), kit_(scene), manager_(manager), tutorial_(manager) {}

    // The order of steps matters. world() fills `merged_` and `enemyFacing_`, which windows() and
    // enemies() read, and counters() must set the manager's `gold` before windows() dereferences
    // it for the text after the purchase.
    void build() {
        world();
        engine::Object& hud = kit_.canvas("TutorialCanvas", 0);
        counters(hud);
        actionBar(hud);
        tiles(hud);
        windows(hud);
        textBox(hud);
        enemies();
        engine::Object& signs = scene_.createObject("Signs", &hud);
        signs.addComponent<engine::Widget>().setRaycastTarget(false);
        FloatingSigns& floating = signs.addComponent<FloatingSigns>();
        floating.watchCounters = false;  // the lesson's counters are its own script's
        for (int i = 0; i < 3; ++i) {
            engine::Text& sign = kit_.label("Sign", signs, {0, 0}, {520, 60}, "", 40);
            sign.setRaycastTarget(false);
            sign.setOutline(2.5f);
            floating.signs.push_back(sign);
        }
        // Sort order 10 puts the arrow above the lesson's canvas at 0, so it can point at any
        // control there, yet below the skip question at 20.
        engine::Object& top = kit_.canvas("TutorialArrowCanvas", 10);
        engine::Text& arrow = kit_.label("Arrow", top, {0, 0}, {90, 90}, "\u25BC", 80, pal::kGold);
        arrow.object().setActive(false);
        manager_.arrow = arrow.object();
        skipQuestion();
    }

private:
    // Makes a label that follows the language: the key is recorded with its element in the
    // manager's `labels`. The key is also the first text, so it is what the label holds until
    // something replaces it.
    engine::Text& labelled(const std::string& name, const std::string& key, engine::Object& parent,
                           Vec2 position, Vec2 size, int fontSize, Color color = pal::kText) {
        engine::Text& text = kit_.label(name, parent, position, size, key, fontSize, color);
        manager_.labels.emplace_back(key, text);
        return text;
    }
    // A highlighted button: it glows, blinks and is hidden until the script shows it.
    engine::Object& highlighted(const std::string& name, const std::string& key,
                                engine::Object& parent, Vec2 position, Vec2 size,
                                void (TutorialManager::*handler)(),
                                Color color = pal::kButtonWarm) {
        // The object name also yields the operation's name: "T1SummonButton" gives
        // "TutorialManager.t1SummonButtonClick". What runs on a press is decided by the `handler`
        // pointer alone, so a new button needs both to agree. The callback copies the Ref because
        // the builder no longer exists when the button is pressed.
        engine::Button& button = kit_.button(
            name, parent, position, size, key, std::string("TutorialManager.") + handlerName(name),
            [tutorial = tutorial_, handler] { ((*tutorial).*handler)(); }, color);
        // An empty key means there are no words to translate: the tile buttons stay blank, and the
        // weapon upgrade's "+" is set by its caller.
        if (!key.empty()) {
            manager_.labels.emplace_back(key, UiKit::captionOf(button));
        }
        // Dark words on the lit face: white on its orange would not read.
        UiKit::captionOf(button).setColor(kLitCaption);
        // A blinking frame around the button, never over its face and words.
        engine::Object& glow = scene_.createObject(name + "Glow", &button.object());
        // The glow joins the button after the caption, which therefore stays child 0, where
        // captionOf() looks for it.
        engine::Widget& area = glow.addComponent<engine::Widget>();
        area.setSize(size + Vec2(2 * kGlowWidth, 2 * kGlowWidth));
        area.setRaycastTarget(false);
        glow.addComponent<engine::CanvasGroup>();
        glow.addComponent<blinkingEffect>();
        // Centres of the strips, half a strip outside the face. For a 160 by 96 button `across` is
        // 84.5 and `up` is 52.5, so the right strip covers 80 to 89 and starts exactly at the
        // face's edge.
        const float across = (size.x + kGlowWidth) * 0.5f;
        const float up = (size.y + kGlowWidth) * 0.5f;
        // The top and bottom strips include the corners and the side strips are only as tall as
        // the face. The four therefore never overlap, which would make the corners of this
        // slightly translucent colour denser than the rest.
        const Vec2 wide{size.x + 2 * kGlowWidth, kGlowWidth};
        const Vec2 tall{kGlowWidth, size.y};
        for (const auto& [edge, at, extent] :
             {std::tuple{"Top", Vec2(0, up), wide}, std::tuple{"Bottom", Vec2(0, -up), wide},
              std::tuple{"Left", Vec2(-across, 0), tall},
              std::tuple{"Right", Vec2(across, 0), tall}}) {
            // As the strips are no raycast targets, the frame does not enlarge the area that
            // catches a press.
            kit_.panel(name + "Glow" + edge, glow, at, extent, kGlow)
                .getComponent<engine::Image>()
                ->setRaycastTarget(false);
        }
        button.setLit(true);
        // The glow is a child of the button, so showing or hiding the button does the same to its
        // frame.
        button.object().setActive(false);
        return button.object();
    }
    // Derives a handler's name from an object's name: "T8UpgradeButton" becomes
    // "t8UpgradeButtonClick". The first character is overwritten, not lowercased, so names must be
    // non-empty and begin with "T".
    static std::string handlerName(const std::string& object) {
        // "T1TileButton" is handled by "t1TileButtonClick", the tile of the merge and the
        // information steps by "t5TitleButtonClick" and "t7TitleButtonClick".
        std::string name = object;
        name[0] = 't';
        if (name == "t5TileButton" || name == "t7TileButton") {
            // Skips the two characters of "t5" and swaps the four of "Tile" for "Title", so
            // "t5TileButton" becomes "t5TitleButton" before "Click" is added.
            name.replace(2, 4, "Title");
        }
        return name + "Click";
    }

    // Sets up the board, the road and the heroes, and hands the manager its tiles, starting point
    // and hero templates. It also stores the two values that later steps of the build depend on.
    void world() {
        const BattleWorld world = BattleWorld::build(scene_);
        // Dressed as the Easy board.
        for (engine::MeshRenderer* tile :
             world.nodeTiles->getComponentsInChildren<engine::MeshRenderer>()) {
            // Each tile takes the same Easy mesh; the tag alone picks the material, and a tile
            // with any tag other than "Bright Node" gets the dark one.
            tile->setMesh(world.easy.nodeMesh);
            tile->setSharedMaterial(tile->object().tag() == "Bright Node" ? world.easy.brightNode
                                                                          : world.easy.darkNode);
        }
        // The road goes 0.04 higher than the environment, which is placed at the origin; coplanar
        // surfaces at the same height would flicker.
        scene_.instantiate(*world.easy.path, engine::Vec3(0.0f, 0.04f, 0.0f),
                           engine::identityRotation());
        scene_.instantiate(*world.easy.environment, engine::Vec3(0.0f), engine::identityRotation());
        manager_.node1 = world.nodeTiles->child(kFirstNode);
        manager_.node2 = world.nodeTiles->child(kSecondNode);

        // The scripted enemies join the road where it comes into view, near the two tiles.
        const BoardLayout& board = BoardLayout::standard();
        // With three checkpoints or fewer, index 3 does not exist; `joins` then falls back to 0
        // and the enemies start from the board's spawn point.
        const size_t joins = kTutorialRoadStart < board.checkpoints.size() ? kTutorialRoadStart : 0;
        engine::Object& path = scene_.createObject("Path");
        // Begins one past the joining point, because the enemies already stand there: when they
        // join at 3, the first child is "Checkpoint4". The names keep the board's own numbering.
        for (size_t i = joins + 1; i < board.checkpoints.size(); ++i) {
            scene_.createObject("Checkpoint" + std::to_string(i), &path)
                .setLocalPosition(board.checkpoints[i]);
        }
        path.addComponent<EnemyCheckpoint>();
        engine::Object& start = scene_.createObject("EnemyStartingPoint");
        const engine::Vec3 from = joins > 0 ? board.checkpoints[joins] : board.spawn;
        start.setPosition(from);
        // Enemies look from their start towards the next checkpoint, so the road must have one
        // after the joining point.
        const engine::Quat facing = engine::lookRotation(board.checkpoints[joins + 1] - from);
        start.setRotation(facing);
        manager_.enemyStartingPoint = start;

        // Kept in a field because the enemy templates are made only later, in enemies().
        enemyFacing_ = facing;

        const HeroCatalogue catalogue = HeroCatalogue::load(dataPath("heroes.json"));
        const HeroTemplates heroes = buildHeroTemplates(scene_, catalogue, HeroScene::Tutorial);
        // Index 0 is the common tier and index 1 the rare one; both heroes sit at the same place
        // within their tier, so `kLaser` serves for both.
        manager_.hero1 = heroes.tiers[0].at(kLaser);
        manager_.hero2 = heroes.tiers[1].at(kLaser);
        // Taken by value, as `catalogue` ends with this function while windows() still needs the
        // names and damage. It must be the same entry as `hero2`, or the windows would describe
        // another hero than the one on the board.
        merged_ = catalogue.tiers[1][kLaser];
    }

    // After the interface: the enemies' health bars keep clear of the counters over the path.
    void enemies() {
        // The lesson uses the first two entries of the tutorial content, so that list must hold at
        // least two.
        const WaveContent& content = WaveContent::standard();
        EnemyTemplates enemies(scene_, enemyFacing_);
        manager_.enemy1 = enemies.make(content.tutorial.at(0));
        manager_.enemy2 = enemies.make(content.tutorial.at(1));
    }

    void counters(engine::Object& hud) {
        engine::Object& bar = kit_.panel("CounterBar", hud, {0, 592}, {720, 96}, pal::kPanel);
        // Four columns share the 720 wide bar, 180 each, which puts their centres at -270, -90, 90
        // and 270. Captions stand at y 22 with their values below at -16.
        const float columns[] = {-270, -90, 90, 270};
        labelled("WaveLabel", "wave", bar, {columns[0], 22}, {170, 34}, 24, pal::kTextDim);
        kit_.label("Waves", bar, {columns[0], -16}, {170, 44}, "1", 36);
        labelled("LivesLabel", "lives", bar, {columns[1], 22}, {170, 34}, 24, pal::kTextDim);
        kit_.label("Lives", bar, {columns[1], -16}, {170, 44}, "10", 36, pal::kLife);
        labelled("GoldLabel", "gold", bar, {columns[2], 22}, {170, 34}, 24, pal::kTextDim);
        // Starts at "200G"; upgradeWindow() registers "199G" as the text for after the purchase,
        // so the two amounts and the price of 1 must change together.
        manager_.gold =
            kit_.label("Money", bar, {columns[2], -16}, {170, 44}, "200G", 36, pal::kGold);
        // A symbol reads the same in both languages, so it is a plain label and is not recorded
        // for translation.
        kit_.label("DiamondIcon", bar, {columns[3], 22}, {170, 34}, "\u25C6", 24, pal::kTextDim);
        manager_.diamond =
            kit_.label("Diamond", bar, {columns[3], -16}, {170, 44}, "3", 36, pal::kDiamond);
    }

    void actionBar(engine::Object& hud) {
        // The centre at -574 less half the height of 132 gives -640, the lower edge of a layout
        // 1280 high.
        engine::Object& bar = kit_.panel("ActionBar", hud, {0, -574}, {720, 132}, pal::kPanel);
        // The battle's buttons, shown but asleep; the script lights the one to press.
        const struct {
            const char* key;
            float x;
        } dormant[] = {{"summon", -255}, {"merge", -85}, {"upgrade", 85}, {"info", 255}};
        // Places are 170 apart for faces 160 wide, which leaves gaps of 10. The x values must
        // match those of the lit buttons below, which are laid over these panels.
        for (const auto& button : dormant) {
            engine::Object& panel = kit_.panel(std::string("Dormant") + button.key, bar,
                                               {button.x, 0}, {160, 96}, kDim);
            labelled(std::string("Dormant") + button.key + "Caption", button.key, panel, {0, 0},
                     {150, 80}, kBarCaptionSize, pal::kTextDim);
        }
        const Vec2 size{160, 96};
        // Steps 1 and 4 have separate buttons on the same spot, because each needs its own
        // handler. Both start hidden, and the script must not show them together.
        manager_.t1SummonButton = highlighted("T1SummonButton", "summon", bar, {-255, 0}, size,
                                              &TutorialManager::t1SummonButtonClick);
        manager_.t4SummonButton = highlighted("T4SummonButton", "summon", bar, {-255, 0}, size,
                                              &TutorialManager::t4SummonButtonClick);
        manager_.t5ClassUpgradeButton =
            highlighted("T5ClassUpgradeButton", "merge", bar, {-85, 0}, size,
                        &TutorialManager::t5ClassUpgradeButtonClick);
        manager_.t8UpgradeButton = highlighted("T8UpgradeButton", "upgrade", bar, {85, 0}, size,
                                               &TutorialManager::t8UpgradeButtonClick);
        manager_.t7InfoButton = highlighted("T7InfoButton", "info", bar, {255, 0}, size,
                                            &TutorialManager::t7InfoButtonClick);
        // A lit button reads like the asleep one it stands over ("UPGRADE" fits it so).
        for (engine::Ref<engine::Object>* lit :
             {&manager_.t1SummonButton, &manager_.t4SummonButton, &manager_.t5ClassUpgradeButton,
              &manager_.t8UpgradeButton, &manager_.t7InfoButton}) {
            // UiKit would size the caption of a 96 high button at min(43.2, 40) = 40, so the words
            // would jump in size when a sleeping button of 30 is replaced by its lit one.
            UiKit::captionOf(*(*lit)->getComponent<engine::Button>()).setFontSize(kBarCaptionSize);
        }
    }

    void tiles(engine::Object& hud) {
        // The script puts them over their tiles as the camera shows them.
        const Vec2 first{0, 0};
        const Vec2 second{0, 0};
        const Vec2 size{120, 120};
        // Four buttons serve two tiles: steps 1, 5 and 7 use the first and step 4 the second. The
        // empty key leaves them without a caption to translate.
        manager_.t1TileButton = highlighted("T1TileButton", "", hud, first, size,
                                            &TutorialManager::t1TileButtonClick, kHighlight);
        manager_.t4TileButton = highlighted("T4TileButton", "", hud, second, size,
                                            &TutorialManager::t4TileButtonClick, kHighlight);
        manager_.t5TileButton = highlighted("T5TileButton", "", hud, first, size,
                                            &TutorialManager::t5TitleButtonClick, kHighlight);
        manager_.t7TileButton = highlighted("T7TileButton", "", hud, first, size,
                                            &TutorialManager::t7TitleButtonClick, kHighlight);
    }

    // The hero information as the battle shows it, lines and words alike, where the battle's
    // window stands: under the board's tiles, clear of the hero it describes.
    void windows(engine::Object& hud) {
        engine::Object& info =
            kit_.panel("T7InfoWindow", hud, {0, -190}, {660, 200}, pal::kPanel, false);
        // The picture's frame in the hero's tier colour, as in the battle.
        engine::Object& picture =
            kit_.panel("InfoHeroPicture", info, {-255, 0}, {120, 120}, tierColor(HeroTier::Rare));
        // A 104 square centred in one of 120 leaves a border of 8 in the tier colour.
        kit_.panel("InfoHeroPictureInside", picture, {0, 0}, {104, 104}, pal::kPanelLight);
        kit_.label("InfoHeroPictureMark", picture, {0, 0}, {100, 100}, "\u2605", 64,
                   tierColor(HeroTier::Rare));
        // Shared layout of the text lines: 500 wide around x 70, they run from -180 to 320. That
        // clears the picture, which ends at -195, and stays inside the panel, which ends at 330.
        const auto line = [&](const char* name, float y, float height, int fontSize,
                              Color color) -> engine::Text& {
            engine::Text& text =
                kit_.label(name, info, {70, y}, {500, height}, "", fontSize, color);
            text.setAlignment(engine::TextAlignment::Left);
            return text;
        };
        // These entries carry the element with its complete English and Korean text, since the
        // words come from the hero's data and have no localization key.
        manager_.dataTexts.push_back(
            {line("InfoHeroName", 68, 44, 30, pal::kGold), merged_.unitName, merged_.unitNameKR});
        manager_.dataTexts.push_back({line("InfoHeroClass", 30, 30, 22, pal::kText),
                                      "CLASS: " + merged_.classRarity,
                                      "\uD074\uB798\uC2A4: " + merged_.classRarityKR});
        manager_.dataTexts.push_back({line("InfoHeroWeapon", 2, 30, 22, pal::kText),
                                      "WEAPON: " + std::string(weaponClassName(merged_.classType)),
                                      "\uBB34\uAE30: " + merged_.classTypeKR});
        engine::Text& damage = line("InfoHeroDamage", -26, 30, 22, pal::kText);
        manager_.infoDamage = damage;
        manager_.dataTexts.push_back({damage, damageLine(true, 0), damageLine(false, 0)});
        // The same element is registered twice: with no bonus for before the purchase, and here
        // with the hero's `multiplier`, the gain of one weapon level.
        manager_.afterUpgrade.push_back(
            {damage, damageLine(true, merged_.multiplier), damageLine(false, merged_.multiplier)});
        manager_.dataTexts.push_back({line("InfoHeroDescription", -68, 50, 18, pal::kTextDim),
                                      merged_.description, merged_.descriptionKR});
        manager_.t7InfoWindow = info;
        // Built last because it reads the manager's `gold`, which counters() has set by now.
        upgradeWindow(hud);
    }

    // The battle's damage line for the merged hero with `bonus` from weapon levels.
    std::string damageLine(bool english, int bonus) const {
        // The total is worked out here and passed beside its two parts. With a base damage of 40
        // and a bonus of 5 the call receives 45, 40 and 5; with no bonus it receives 40, 40 and 0.
        return UnitInfoWindow::damageLine(english, false, merged_.normalDamage + bonus,
                                          merged_.normalDamage, bonus);
    }

    // The weapon upgrades in the battle's rows and order; only the LASER level can be bought.
    void upgradeWindow(engine::Object& hud) {
        engine::Object& upgrade =
            kit_.panel("T8UpgradeWindow", hud, {0, 220}, {660, 560}, pal::kPanel, false);
        labelled("UpgradeTitle", "upgradeTitle", upgrade, {0, 240}, {600, 56}, 38, pal::kGold);
        // Rows go downwards from here in steps of 72; at a height of 64 this leaves gaps of 8, so
        // the second row is centred at 98.
        float y = 170.0f;
        for (const WeaponClass weaponClass : Upgrade::kRowOrder) {
            // The electric row uses "elec" in place of its class prefix. The key goes into the
            // manager's `levelLabels` as well as the object names, so changing it affects more
            // than naming.
            const std::string key = weaponClass == WeaponClass::Electric
                                        ? "elec"
                                        : Upgrade::namesOf(weaponClass).prefix;
            engine::Object& row =
                kit_.panel("UpgradeRow" + key, upgrade, {0, y}, {640, 64}, pal::kPanelLight);
            engine::Text& level =
                kit_.label("UpgradeLevel" + key, row, {-100, 0}, {400, 50}, "", 26);
            level.setAlignment(engine::TextAlignment::Left);
            // The level starts as an empty text and is handed over with its key, as its wording
            // depends on the language.
            manager_.levelLabels.push_back({key, level});
            engine::Text& cost =
                kit_.label("UpgradeCost" + key, row, {140, 0}, {80, 50}, "1", 28, pal::kGold);
            kit_.label("UpgradeCostUnit" + key, row, {192, 0}, {30, 50}, "G", 22, pal::kTextDim);
            const Vec2 buttonSize{96, 52};
            // Only this row gets a real button and the entries for after the purchase; the others
            // get a sleeping panel with a dim "+".
            if (weaponClass == WeaponClass::Laser) {
                manager_.t8LaserUpgradeButton =
                    highlighted("T8LaserUpgradeButton", "", row, {265, 0}, buttonSize,
                                &TutorialManager::t8LaserUpgradeButtonClick);
                engine::Text& plus = UiKit::captionOf(
                    *manager_.t8LaserUpgradeButton->getComponent<engine::Button>());
                plus.setText("+");
                plus.setFontSize(34);
                // The manager now reaches this element in two ways, through `levelLabels` like the
                // other rows and directly as the level that changes in the lesson.
                manager_.laserLevel = level;
                // Buying the first level raises the price from "1" to "2"; digits need no
                // translation, so both languages get the same text.
                manager_.afterUpgrade.push_back({cost, "2", "2"});
            } else {
                engine::Object& dormant =
                    kit_.panel("UpgradeButton" + key, row, {265, 0}, buttonSize, kDim);
                kit_.label("UpgradeButtonCaption" + key, dormant, {0, 0}, {86, 44}, "+", 30,
                           pal::kTextDim);
            }
            y -= 72.0f;
        }
        engine::Text& damage =
            kit_.label("HeroDamage", upgrade, {0, -240}, {600, 50}, "", 28, pal::kText);
        // Shows the same damage line as the information window, built by the same function, so
        // both windows agree before and after the purchase.
        manager_.heroDamage = damage;
        manager_.dataTexts.push_back({damage, damageLine(true, 0), damageLine(false, 0)});
        manager_.afterUpgrade.push_back(
            {damage, damageLine(true, merged_.multiplier), damageLine(false, merged_.multiplier)});
        manager_.afterUpgrade.push_back({*manager_.gold, "199G", "199G"});
        manager_.t8UpgradeWindow = upgrade;
    }

    // Asked for by the back key: skipping stores the tutorial as done and starts the battle.
    void skipQuestion() {
        // Sort order 20 lifts the question above the lesson at 0 and the arrow at 10.
        engine::Object& canvas = kit_.canvas("TutorialWindowCanvas", 20);
        // Starts hidden and covers 720 by 1280 with black at 60 percent, so the lesson stays
        // visible but darkened behind the box.
        engine::Object& shade = kit_.panel("SkipTutorialWindow", canvas, {0, 0}, {720, 1280},
                                           Color(0.0f, 0.0f, 0.0f, 0.6f), false);
        shade.addComponent<engine::ModalWindow>();
        engine::Object& box =
            kit_.panel("SkipTutorialBox", shade, {0, 0}, {600, 360}, pal::kPanelLight);
        labelled("SkipTutorialText", "skipTutorial", box, {0, 70}, {540, 130}, 34);
        // Here the object name is also the handler's name, so no conversion is needed. The button
        // is returned by pointer because the second answer is used again below.
        const auto answer = [&](const char* name, const char* key, float x,
                                void (TutorialManager::*handler)(), Color color) {
            engine::Button& button = kit_.button(
                name, box, {x, -100}, {220, 90}, key, std::string("TutorialManager.") + name,
                [tutorial = tutorial_, handler] { ((*tutorial).*handler)(); }, color);
            manager_.labels.emplace_back(key, UiKit::captionOf(button));
            return &button;
        };
        answer("skipTutorialYes", "skipTutorialYes", -130, &TutorialManager::skipTutorialYes,
               pal::kButtonDanger);
        engine::Button* no = answer("skipTutorialNo", "skipTutorialNo", 130,
                                    &TutorialManager::skipTutorialNo, pal::kButton);
        // Closing is tied to the "No" button, so it goes through the same handler as declining to
        // skip.
        shade.addComponent<CloseOnBack>().closeButton = *no;
        manager_.skipWindow = shade;
    }

    void textBox(engine::Object& hud) {
        // Shares its centre with the text box and is 20 larger each way, so a rim of 10 shows
        // around it. It is a sibling and not the parent of the box, so its blinking leaves the
        // text steady.
        engine::Object& blink =
            kit_.panel("Blink", hud, {0, -405}, {700, 230}, Color(1.0f, 0.8f, 0.3f, 0.9f));
        blink.getComponent<engine::Image>()->setRaycastTarget(false);
        blink.addComponent<engine::CanvasGroup>();
        blink.addComponent<blinkingEffect>();
        manager_.blink = blink;
        engine::Object& box = kit_.panel("TextBox", hud, {0, -405}, {680, 210}, pal::kPanel);
        // The text spans -330 to 240 and the next button begins at 248, so a long line does not
        // run under the button.
        engine::Text& text = kit_.label("TutorialText", box, {-45, 0}, {570, 190}, "", 28);
        // The typing effect sits on the text's own object; the manager receives both, the element
        // as `t` and the effect as `typingEffectScript`.
        TextTypingEffectTutorial& typing = text.object().addComponent<TextTypingEffectTutorial>();
        manager_.t = text;
        manager_.typingEffectScript = typing;
        engine::Button& next = kit_.button(
            "NextButton", box, {290, -55}, {84, 84}, "\u25B6", "TutorialManager.alterText",
            [tutorial = tutorial_] { tutorial->alterText(); }, pal::kButtonWarm);
        manager_.nextButton = next.object();
    }

    engine::Scene& scene_;
    UiKit kit_;
    TutorialManager& manager_;
    // Refers to the same manager as `manager_`, in a form the button callbacks can copy and keep
    // after the builder is gone.
    engine::Ref<TutorialManager> tutorial_;
    // Filled at the end of world(); damageLine() and the windows give meaningful text only after
    // that.
    HeroEntry merged_;
    engine::Quat enemyFacing_ = engine::identityRotation();  // along the path from the start
};

}  // namespace

void buildTutorialScene(engine::Scene& scene) {
    scene.createObject("Localization").addComponent<Localization>();
    scene.createObject("AudioManagerTutorialScene")
        .addComponent<AudioManagerTutorialScene>()
        .sounds = loadSoundCatalogue("tutorial");
    engine::Object& managerObject = scene.createObject("TutorialManager");
    // Retries what the store kept; the alert waits for a scene with a banner.
    managerObject.addComponent<UnsavedSettingsNotice>();
    // The builder is a temporary that ends with this statement, so nothing stored in the scene may
    // point back to it.
    TutorialBuilder(scene, managerObject.addComponent<TutorialManager>()).build();
}

}  // namespace game
