#include "game/scenes/TutorialScene.h"

#include <string>

#include "engine/core/Scene.h"
#include "engine/render/Camera.h"
#include "engine/render/MeshRenderer.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/CanvasSpace.h"
#include "game/audio/AudioManager.h"
#include "game/audio/SoundCatalogueData.h"
#include "game/board/BoardLayout.h"
#include "game/combat/HeroData.h"
#include "game/combat/HeroTemplates.h"
#include "game/effects/BlinkingEffect.h"
#include "game/effects/FloatingSigns.h"
#include "game/effects/TextTyping.h"
#include "game/effects/UnsavedSettingsNotice.h"
#include "game/scenes/BattleWorld.h"
#include "game/scenes/UiKit.h"
#include "game/state/GameData.h"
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
constexpr size_t kSecondNode = 6;
// The heroes of the script: the common LASER hero twice, merged into the rare LASER hero.
constexpr size_t kLaser = 4;
// The checkpoint of the road where the scripted enemies appear.
constexpr size_t kTutorialRoadStart = 3;

constexpr Color kHighlight{0.3f, 0.9f, 1.0f, 0.45f};
constexpr Color kDim{0.2f, 0.23f, 0.32f, 1.0f};
constexpr int kBarCaptionSize = 30;  // the action bar's captions, asleep or lit

class TutorialBuilder {
public:
    TutorialBuilder(engine::Scene& scene, TutorialManager& manager)
        : scene_(scene), kit_(scene), manager_(manager), tutorial_(manager) {}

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
        engine::Object& top = kit_.canvas("TutorialArrowCanvas", 10);
        engine::Text& arrow = kit_.label("Arrow", top, {0, 0}, {90, 90}, "\u25BC", 80, pal::kGold);
        arrow.object().setActive(false);
        manager_.arrow = arrow.object();
    }

private:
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
        engine::Button& button = kit_.button(
            name, parent, position, size, key, std::string("TutorialManager.") + handlerName(name),
            [tutorial = tutorial_, handler] { ((*tutorial).*handler)(); }, color);
        if (!key.empty()) {
            manager_.labels.emplace_back(key, UiKit::captionOf(button));
        }
        engine::Object& glow = kit_.panel(name + "Glow", button.object(), {0, 0},
                                          size + Vec2(18, 18), Color(1.0f, 0.85f, 0.3f, 0.5f));
        glow.getComponent<engine::Image>()->setRaycastTarget(false);
        glow.addComponent<engine::CanvasGroup>();
        glow.addComponent<blinkingEffect>();
        button.setLit(true);
        button.object().setActive(false);
        return button.object();
    }
    static std::string handlerName(const std::string& object) {
        // "T1TileButton" is handled by "t1TileButtonClick", the tile of the merge and the
        // information steps by "t5TitleButtonClick" and "t7TitleButtonClick".
        std::string name = object;
        name[0] = 't';
        if (name == "t5TileButton" || name == "t7TileButton") {
            name.replace(2, 4, "Title");
        }
        return name + "Click";
    }

    void world() {
        const BattleWorld world = BattleWorld::build(scene_);
        // Dressed as the Easy board.
        for (engine::MeshRenderer* tile :
             world.nodeTiles->getComponentsInChildren<engine::MeshRenderer>()) {
            tile->setMesh(world.easy.nodeMesh);
            tile->setSharedMaterial(tile->object().tag() == "Bright Node" ? world.easy.brightNode
                                                                          : world.easy.darkNode);
        }
        scene_.instantiate(*world.easy.path, engine::Vec3(0.0f, 0.04f, 0.0f),
                           engine::identityRotation());
        scene_.instantiate(*world.easy.environment, engine::Vec3(0.0f), engine::identityRotation());
        manager_.node1 = world.nodeTiles->child(kFirstNode);
        manager_.node2 = world.nodeTiles->child(kSecondNode);

        // The scripted enemies join the road where it comes into view, near the two tiles.
        const BoardLayout& board = BoardLayout::standard();
        const size_t joins = kTutorialRoadStart < board.checkpoints.size() ? kTutorialRoadStart : 0;
        engine::Object& path = scene_.createObject("Path");
        for (size_t i = joins + 1; i < board.checkpoints.size(); ++i) {
            scene_.createObject("Checkpoint" + std::to_string(i), &path)
                .setLocalPosition(board.checkpoints[i]);
        }
        path.addComponent<EnemyCheckpoint>();
        engine::Object& start = scene_.createObject("EnemyStartingPoint");
        const engine::Vec3 from = joins > 0 ? board.checkpoints[joins] : board.spawn;
        start.setPosition(from);
        const engine::Quat facing = engine::lookRotation(board.checkpoints[joins + 1] - from);
        start.setRotation(facing);
        manager_.enemyStartingPoint = start;

        enemyFacing_ = facing;

        const HeroCatalogue catalogue = HeroCatalogue::load(dataPath("heroes.json"));
        const HeroTemplates heroes = buildHeroTemplates(scene_, catalogue, HeroScene::Tutorial);
        manager_.hero1 = heroes.tiers[0].at(kLaser);
        manager_.hero2 = heroes.tiers[1].at(kLaser);
        merged_ = catalogue.tiers[1][kLaser];
    }

    // After the interface: the enemies' health bars keep clear of the counters over the path.
    void enemies() {
        const WaveContent& content = WaveContent::standard();
        EnemyTemplates enemies(scene_, enemyFacing_);
        manager_.enemy1 = enemies.make(content.tutorial.at(0));
        manager_.enemy2 = enemies.make(content.tutorial.at(1));
    }

    void counters(engine::Object& hud) {
        engine::Object& bar = kit_.panel("CounterBar", hud, {0, 592}, {720, 96}, pal::kPanel);
        const float columns[] = {-270, -90, 90, 270};
        labelled("WaveLabel", "wave", bar, {columns[0], 22}, {170, 34}, 24, pal::kTextDim);
        kit_.label("Waves", bar, {columns[0], -16}, {170, 44}, "1", 36);
        labelled("LivesLabel", "lives", bar, {columns[1], 22}, {170, 34}, 24, pal::kTextDim);
        kit_.label("Lives", bar, {columns[1], -16}, {170, 44}, "10", 36, pal::kLife);
        kit_.label("GoldIcon", bar, {columns[2], 22}, {170, 34}, "G", 24, pal::kTextDim);
        kit_.label("Money", bar, {columns[2], -16}, {170, 44}, "200G", 36, pal::kGold);
        kit_.label("DiamondIcon", bar, {columns[3], 22}, {170, 34}, "\u25C6", 24, pal::kTextDim);
        manager_.diamond =
            kit_.label("Diamond", bar, {columns[3], -16}, {170, 44}, "3", 36, pal::kDiamond);
    }

    void actionBar(engine::Object& hud) {
        engine::Object& bar = kit_.panel("ActionBar", hud, {0, -574}, {720, 132}, pal::kPanel);
        // The battle's buttons, shown but asleep; the script lights the one to press.
        const struct {
            const char* key;
            float x;
        } dormant[] = {{"summon", -255}, {"merge", -85}, {"upgrade", 85}, {"info", 255}};
        for (const auto& button : dormant) {
            engine::Object& panel = kit_.panel(std::string("Dormant") + button.key, bar,
                                               {button.x, 0}, {160, 96}, kDim);
            labelled(std::string("Dormant") + button.key + "Caption", button.key, panel, {0, 0},
                     {150, 80}, kBarCaptionSize, pal::kTextDim);
        }
        const Vec2 size{160, 96};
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
            UiKit::captionOf(*(*lit)->getComponent<engine::Button>()).setFontSize(kBarCaptionSize);
        }
    }

    void tiles(engine::Object& hud) {
        // The script puts them over their tiles as the camera shows them.
        const Vec2 first{0, 0};
        const Vec2 second{0, 0};
        const Vec2 size{120, 120};
        manager_.t1TileButton = highlighted("T1TileButton", "", hud, first, size,
                                            &TutorialManager::t1TileButtonClick, kHighlight);
        manager_.t4TileButton = highlighted("T4TileButton", "", hud, second, size,
                                            &TutorialManager::t4TileButtonClick, kHighlight);
        manager_.t5TileButton = highlighted("T5TileButton", "", hud, first, size,
                                            &TutorialManager::t5TitleButtonClick, kHighlight);
        manager_.t7TileButton = highlighted("T7TileButton", "", hud, first, size,
                                            &TutorialManager::t7TitleButtonClick, kHighlight);
    }

    void windows(engine::Object& hud) {
        engine::Object& info =
            kit_.panel("T7InfoWindow", hud, {0, 300}, {600, 330}, pal::kPanelLight, false);
        labelled("InfoTitle", "infoTitle", info, {0, 125}, {560, 56}, 36, pal::kGold);
        engine::Text& name =
            kit_.label("InfoHeroName", info, {0, 55}, {560, 50}, "", 34, Color(0.4f, 0.95f, 0.45f));
        manager_.dataTexts.push_back({name, merged_.unitName, merged_.unitNameKR});
        labelled("InfoHeroKind", "heroKind", info, {0, -5}, {560, 44}, 28, pal::kTextDim);
        manager_.infoDamage =
            kit_.label("InfoHeroDamage", info, {0, -65}, {560, 44},
                       "DAMAGE: " + std::to_string(static_cast<int>(merged_.normalDamage)), 30);
        engine::Text& description =
            kit_.label("InfoHeroDescription", info, {0, -125}, {560, 60}, "", 22, pal::kTextDim);
        manager_.dataTexts.push_back({description, merged_.description, merged_.descriptionKR});
        manager_.t7InfoWindow = info;

        engine::Object& upgrade =
            kit_.panel("T8UpgradeWindow", hud, {0, 220}, {640, 560}, pal::kPanel, false);
        labelled("UpgradeTitle", "upgradeTitle", upgrade, {0, 235}, {600, 60}, 38, pal::kGold);
        const char* classes[] = {"sword", "fire", "ice", "elec", "laser", "firearm"};
        for (int i = 0; i < 6; ++i) {
            const float y = 160.0f - 62.0f * static_cast<float>(i);
            const std::string key = classes[i];
            labelled("UpgradeRow" + key, key, upgrade, {-170, y}, {220, 50}, 28);
            kit_.label("UpgradeLevel" + key, upgrade, {20, y}, {120, 50}, "LV 0", 26,
                       pal::kTextDim);
            if (key != "laser") {
                engine::Object& dormant =
                    kit_.panel("UpgradeButton" + key, upgrade, {200, y}, {150, 52}, kDim);
                kit_.label("UpgradeButtonCaption" + key, dormant, {0, 0}, {140, 44}, "+1  1G", 24,
                           pal::kTextDim);
            }
        }
        manager_.t8LaserUpgradeButton =
            highlighted("T8LaserUpgradeButton", "", upgrade, {200, 160.0f - 62.0f * 4}, {150, 52},
                        &TutorialManager::t8LaserUpgradeButtonClick);
        UiKit::captionOf(*manager_.t8LaserUpgradeButton->getComponent<engine::Button>())
            .setText("+1  1G");
        manager_.heroDamage =
            kit_.label("HeroDamage", upgrade, {-120, -225}, {340, 50},
                       "DAMAGE: " + std::to_string(static_cast<int>(merged_.normalDamage)) + "(" +
                           std::to_string(static_cast<int>(merged_.normalDamage)) + "+0)",
                       28, pal::kText);
        const int levelled = static_cast<int>(merged_.normalDamage) + merged_.multiplier;
        manager_.upgradedDamageText = "DAMAGE: " + std::to_string(levelled) + "(" +
                                      std::to_string(static_cast<int>(merged_.normalDamage)) + "+" +
                                      std::to_string(merged_.multiplier) + ")";
        manager_.upgradedGoldText = "199";
        manager_.upgradedInfoText = "DAMAGE: " + std::to_string(levelled);
        manager_.gold =
            kit_.label("UpgradeGold", upgrade, {200, -225}, {160, 50}, "200", 30, pal::kGold);
        manager_.t8UpgradeWindow = upgrade;
    }

    void textBox(engine::Object& hud) {
        engine::Object& blink =
            kit_.panel("Blink", hud, {0, -405}, {700, 230}, Color(1.0f, 0.8f, 0.3f, 0.9f));
        blink.getComponent<engine::Image>()->setRaycastTarget(false);
        blink.addComponent<engine::CanvasGroup>();
        blink.addComponent<blinkingEffect>();
        manager_.blink = blink;
        engine::Object& box = kit_.panel("TextBox", hud, {0, -405}, {680, 210}, pal::kPanel);
        engine::Text& text = kit_.label("TutorialText", box, {-45, 0}, {570, 190}, "", 28);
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
    engine::Ref<TutorialManager> tutorial_;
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
    TutorialBuilder(scene, managerObject.addComponent<TutorialManager>()).build();
}

}  // namespace game
