/*
 * Fills the help window with its texts, buttons and picture frame, and builds one small 3-D stage
 * for each page read from help.json. A PictureSet makes the stage and its camera, and
 * drawPicture() places models on it according to the page's picture name. The stages share one
 * frame on the window and start inactive, and the Tutorial component receives them in a gallery
 * that runs parallel to its title and description lists. Previous, Next and close act through that
 * component.
 */
#include "game/scenes/HelpWindow.h"

#include <algorithm>
#include <string>
#include <vector>

#include "engine/render/Camera.h"
#include "engine/render/MeshRenderer.h"
#include "game/combat/HeroLook.h"
#include "game/state/CloseOnBack.h"
#include "game/state/GameData.h"
#include "game/tutorial/HelpPages.h"
#include "game/tutorial/Tutorial.h"
#include "game/waves/EnemyModel.h"
#include "game/waves/WaveContent.h"

namespace game {

namespace {

using engine::Color;
using engine::Mesh;
using engine::Vec2;
using engine::Vec3;
namespace pal = palette;

// The picture sets stand far above the board, beyond the battle camera's far plane.
constexpr Vec3 kPicturesAt{0.0f, 2500.0f, 0.0f};
// Page i stands at x = 60 * i, so page 2 is at 120. The ground discs have a radius of 7, which
// leaves 46 units between the edges of neighbouring stages.
constexpr float kPictureSpacing = 60.0f;
// The gold edge behind the picture is this size plus 10 each way, which shows as a border 5 units
// wide.
constexpr Vec2 kFrame{600, 420};

// Builds one picture: a stage of tiles with the game's models on it and its camera.
class PictureSet {
public:
    // Starts a stage with its camera and ground disc. The frame passed in is the area of the
    // window the camera draws into, and it is the same one for every page, so no more than one
    // stage should be active at a time.
    PictureSet(engine::Scene& scene, HeroLook& look, const std::string& name, Vec3 at,
               engine::Object& frame)
        : scene_(scene), look_(look), root_(scene.createObject("HelpPicture" + name)) {
        root_.setPosition(at);
        engine::Object& cameraObject = scene.createObject("HelpCamera" + name, &root_);
        // From a height of 3.1, a downward pitch of 27 degrees meets the ground about 6.1 units
        // ahead, near z = 1.1. That is almost the centre of the ground disc, which lies at z = 1.
        cameraObject.setLocalPosition({0.0f, 3.1f, -5.0f});
        cameraObject.setRotation(engine::fromEulerDegrees({27.0f, 0.0f, 0.0f}));
        engine::Camera& camera = cameraObject.addComponent<engine::Camera>();
        camera.setFieldOfView(42.0f);
        camera.setClipPlanes(0.3f, 60.0f);
        camera.setBackgroundColor(Color(0.1f, 0.13f, 0.22f));
        camera.setPictureArea(&frame);
        mesh("Ground", Mesh::cylinder("helpGround", 7.0f, 0.2f, 24), Color(0.24f, 0.4f, 0.24f),
             {0.0f, -0.1f, 1.0f});
        root_.setActive(false);
    }

    engine::Object& root() { return root_; }

    // Adds one coloured model to the stage. The position is relative to the stage's root, so
    // callers work around (0, 0, 0) whatever the page's place in the world.
    engine::Object& mesh(const std::string& name, std::shared_ptr<const Mesh> shape, Color color,
                         Vec3 position, Vec3 scale = Vec3(1.0f)) {
        engine::Object& object = scene_.createObject(name, &root_);
        object.addComponent<engine::MeshRenderer>(std::move(shape),
                                                  std::make_shared<engine::Material>(name, color));
        object.setLocalPosition(position);
        object.setLocalScale(scale);
        return object;
    }
    void tile(float x, float z, bool bright = true) {
        // The running number is shared by all kinds of models, so a tile followed by a hero gives
        // Tile0 and Hero1. At y = 0.11 a tile 0.22 high rests exactly on the ground at 0.
        mesh("Tile" + std::to_string(count_++), Mesh::box("helpTile", {1.6f, 0.22f, 1.6f}),
             bright ? Color(0.55f, 0.8f, 0.38f) : Color(0.36f, 0.62f, 0.27f), {x, 0.11f, z});
    }
    void hero(float x, float z, WeaponClass weapon, size_t tier, float scale = 1.3f) {
        engine::Object& hero = scene_.createObject("Hero" + std::to_string(count_++), &root_);
        hero.setLocalPosition({x, 0.3f, z});
        // The camera stands on the negative z side, so a half turn makes the hero face it.
        hero.setRotation(engine::fromEulerDegrees({0.0f, 180.0f, 0.0f}));
        hero.setLocalScale(Vec3(scale));
        look_.dressHero(hero, weapon, tier);
    }
    // An enemy as it walks the path: its own figure, turned towards the camera, and its bar.
    void enemy(const EnemyLook& look, float x, float z, float scale) {
        // The look belongs to the wave data, so the scaling is done on a copy. The figure is built
        // from the scaled copy, and the simple shapes use the same scaled size.
        EnemyLook shown = look;
        shown.size = look.size * scale;
        const float size = shown.size;
        const std::string name = "Enemy" + std::to_string(count_++);
        std::shared_ptr<const Mesh> shape;
        Color tint = Color::white();
        const std::vector<std::string>& figures = enemyModelNames();
        // A mesh name known to the enemy models gets its full figure, and tint is handed to that
        // builder. Otherwise the name selects a simple shape in the look's own colour, and an
        // unknown name ends up as a sphere.
        if (std::find(figures.begin(), figures.end(), look.mesh) != figures.end()) {
            shape = makeEnemyModel(name, shown, tint);
        } else if (look.mesh == "box") {
            shape = Mesh::box(name, Vec3(size));
            tint = look.color;
        } else if (look.mesh == "cone") {
            shape = Mesh::cone(name, size * 0.5f, size, 10);
            tint = look.color;
        } else if (look.mesh == "cylinder") {
            shape = Mesh::cylinder(name, size * 0.5f, size, 10);
            tint = look.color;
        } else {
            shape = Mesh::sphere(name, size * 0.5f, 6, 10);
            tint = look.color;
        }
        // Figures differ in height, so the highest vertex is measured instead of assumed. For a
        // box of size 1 it is 0.5 above the centre, and with the centre at y = 0.5 the bar sits at
        // 1.3, which is 0.3 over the top.
        float top = 0.0f;
        for (const Vec3& p : shape->positions()) {
            top = std::max(top, p.y);
        }
        engine::Object& figure = mesh(name, shape, tint, {x, size * 0.5f, z});
        figure.setRotation(engine::fromEulerDegrees({0.0f, 180.0f, 0.0f}));
        // Its health bar, over it.
        mesh(name + "Bar", Mesh::box("helpBar", {size * 0.6f, 0.12f, 0.05f}),
             Color(0.3f, 0.86f, 0.36f), {x, size * 0.5f + top + 0.3f, z});
    }
    // A flat arrow on the ground, pointing along +x.
    void arrow(float x, float z) {
        mesh("ArrowShaft" + std::to_string(count_++), Mesh::box("helpShaft", {0.9f, 0.08f, 0.25f}),
             pal::kGold, {x - 0.2f, 0.25f, z});
        engine::Object& head =
            mesh("ArrowHead" + std::to_string(count_++), Mesh::cone("helpHead", 0.35f, 0.6f, 3),
                 pal::kGold, {x + 0.45f, 0.25f, z});
        // A cone points up along y; turning it by -90 degrees about z brings the tip round to +x.
        head.setRotation(engine::fromEulerDegrees({0.0f, 0.0f, -90.0f}));
    }
    // A diamond: an eight-faced gem.
    void diamond(float x, float y, float z) {
        // Two rings of four segments leave just eight triangles, and the vertical scale of 1.4
        // stretches them into a gem 1.4 high.
        mesh("Diamond" + std::to_string(count_++), Mesh::sphere("helpGem", 0.5f, 2, 4),
             pal::kDiamond, {x, y, z}, Vec3(1.0f, 1.4f, 1.0f));
    }
    // A stack of gold coins.
    void coins(float x, float z, int count) {
        // Coins are 0.1 thick but 0.12 apart, and the small gap lets them be told apart. The first
        // is centred at 0.05 and so rests on the ground; a fifth would be centred at 0.53.
        for (int i = 0; i < count; ++i) {
            mesh("Coin" + std::to_string(count_++), Mesh::cylinder("helpCoin", 0.35f, 0.1f, 12),
                 pal::kGold, {x, 0.05f + 0.12f * static_cast<float>(i), z});
        }
    }

private:
    // Nothing here is owned: the set is a short-lived helper, and the objects it made stay in the
    // scene after it is gone.
    engine::Scene& scene_;
    HeroLook& look_;
    engine::Object& root_;
    int count_ = 0;
};

// Places the models for one picture name. A name that matches no branch leaves the stage with its
// bare ground. Tiers are passed as indices, so 0 is the lowest and 3 the highest.
void drawPicture(PictureSet& set, const std::string& picture, const WaveContent& waves) {
    if (picture == "summon") {
        set.tile(-1.0f, 1.0f);
        set.hero(-1.0f, 1.0f, WeaponClass::Fire, 0);
        set.diamond(1.2f, 1.4f, 0.6f);
        set.tile(1.2f, 0.6f, false);
    } else if (picture == "merge") {
        set.tile(-2.6f, 1.2f);
        set.hero(-2.6f, 1.2f, WeaponClass::Ice, 0);
        set.tile(-0.9f, 1.2f, false);
        set.hero(-0.9f, 1.2f, WeaponClass::Ice, 0);
        set.arrow(0.7f, 1.0f);
        set.tile(2.5f, 1.0f);
        // The result is drawn one tier up, a little larger and in a different weapon class, so the
        // picture does not promise that two Ice heroes give another Ice hero.
        set.hero(2.5f, 1.0f, WeaponClass::Sword, 1, 1.5f);
    } else if (picture == "tiers") {
        for (size_t tier = 0; tier < 4; ++tier) {
            // The four heroes stand at x = -2.7, -0.9, 0.9 and 2.7, growing from scale 1.2 to 1.5
            // with the tier.
            const float x = -2.7f + 1.8f * static_cast<float>(tier);
            set.tile(x, 1.0f, tier % 2 == 0);
            set.hero(x, 1.0f, WeaponClass::Laser, tier, 1.2f + 0.1f * static_cast<float>(tier));
        }
    } else if (picture == "upgrade") {
        for (size_t i = 0; i < kWeaponClasses.size(); ++i) {
            // The stacks grow with the index: class 0 at x = -3 gets one coin, and a class at
            // index 5 stands at x = 3 with six.
            const float x = -3.0f + 1.2f * static_cast<float>(i);
            set.hero(x, 1.6f, kWeaponClasses[i], 0, 0.95f);
            set.coins(x, 0.2f, 1 + static_cast<int>(i));
        }
    } else if (picture == "boss") {
        const EnemyDesign* boss = nullptr;
        for (const EnemyDesign& design : waves.easy) {
            // The null test keeps the first boss found and ignores later ones.
            if (design.isBoss && boss == nullptr) {
                boss = &design;
            }
        }
        // Without a boss the first easy enemy stands in. If that list is empty too, at(0) throws
        // std::out_of_range, so the easy waves need at least one design.
        set.enemy(boss != nullptr ? boss->look : waves.easy.at(0).look, 1.0f, 2.0f, 1.1f);
        set.tile(-2.2f, 0.4f);
        set.hero(-2.2f, 0.4f, WeaponClass::Electric, 2);
    } else if (picture == "quests") {
        for (int i = 0; i < 3; ++i) {
            const float x = -2.6f + 1.7f * static_cast<float>(i);
            set.tile(x, 0.2f, i % 2 == 0);
            set.hero(x, 0.2f, WeaponClass::Firearm, 0);
        }
        // Quest bosses are optional here: without any, the picture shows just the heroes and the
        // coins.
        if (!waves.questBosses.empty()) {
            set.enemy(waves.questBosses.front().look, 2.0f, 3.2f, 1.0f);
        }
        set.coins(2.8f, 0.4f, 5);
    }
}

}  // namespace

Tutorial& buildHelpWindow(engine::Scene& scene, UiKit& kit, engine::Object& window,
                          engine::Object& pauseScreen) {
    const std::vector<HelpPage> pages = loadHelpPages(dataPath("help.json"));
    Tutorial& help = window.addComponent<Tutorial>();
    help.pauseScreen = pauseScreen;
    help.pageNumber =
        kit.label("HelpPageNumber", window, {0, 420}, {300, 50}, "", 30, pal::kTextDim);
    engine::Object& edge = kit.panel("HelpFrameEdge", window, {0, 170}, kFrame + Vec2(10, 10),
                                     Color(0.86f, 0.66f, 0.25f));
    edge.getComponent<engine::Image>()->setRaycastTarget(false);
    engine::Object& frame =
        kit.panel("HelpImage", window, {0, 170}, kFrame, Color(0.1f, 0.13f, 0.22f));
    frame.getComponent<engine::Image>()->setRaycastTarget(false);
    help.image = *frame.getComponent<engine::Image>();
    help.title = kit.label("HelpTitle", window, {0, -95}, {620, 64}, "", 42, pal::kGold);
    help.description = kit.label("HelpDescription", window, {0, -230}, {620, 180}, "", 28);

    // The button actions outlive this function, so each keeps its own copy of the handle.
    const engine::Ref<Tutorial> ref = help;
    help.previousButton = kit.button(
        "HelpPreviousButton", window, {-200, -400}, {150, 90}, "\u25C0", "Tutorial.Previous",
        [ref] { ref->Previous(); }, pal::kPanelLight);
    help.nextButton = kit.button(
        "HelpNextButton", window, {200, -400}, {150, 90}, "\u25B6", "Tutorial.Next",
        [ref] { ref->Next(); }, pal::kPanelLight);
    engine::Button& close = kit.button(
        "HelpCloseButton", window, {0, -400}, {180, 90}, "X", "Tutorial.closeTutorial",
        [ref] { ref->closeTutorial(); }, pal::kButtonDanger);
    // An existing back-key component is pointed at the new close button instead of adding a second
    // one, so the window has a single answer to the back key.
    if (auto* back = window.getComponent<CloseOnBack>()) {
        back->closeButton = close;
    } else {
        window.addComponent<CloseOnBack>().closeButton = close;
    }

    // One HeroLook serves all the stages. Each PictureSet holds a reference to it, so it is
    // declared before the loop and outlives them.
    HeroLook look(scene);
    const WaveContent& waves = WaveContent::standard();
    for (size_t i = 0; i < pages.size(); ++i) {
        const HelpPage& page = pages[i];
        PictureSet set(scene, look, std::to_string(i),
                       kPicturesAt + Vec3(kPictureSpacing * static_cast<float>(i), 0.0f, 0.0f),
                       frame);
        drawPicture(set, page.picture, waves);
        // The gallery and the four text lists are filled together, one entry per page, so that an
        // index means the same page in all of them; a page must never skip one of these lines.
        help.imageGallery.emplace_back(set.root());
        help.titleEN.push_back(page.title);
        help.titleKR.push_back(page.titleKR);
        help.tutorialDescriptionEN.push_back(page.description);
        help.tutorialDescriptionKR.push_back(page.descriptionKR);
    }
    return help;
}

}  // namespace game
