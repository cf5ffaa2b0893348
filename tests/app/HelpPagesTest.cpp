// The battle's help window as a player leafs through it: six pages with their pictures, titles
// and descriptions, the counter, both ends, closing, and the game speed afterwards.
#include <gtest/gtest.h>

#include "BattleSession.h"
#include "engine/render/Camera.h"
#include "engine/render/MeshRenderer.h"
#include "game/progression/Quest.h"
#include "game/state/GameData.h"
#include "game/tutorial/HelpPages.h"
#include "game/tutorial/Tutorial.h"
#include "game/waves/EnemyMovement.h"
#include "game/waves/WaveSpawner.h"

namespace battle_test {
namespace {

class HelpPages : public BattleSession {
protected:
    game::Tutorial& help() { return component<game::Tutorial>(); }
    bool shown(const std::string& name) {
        const engine::Object* object = scene().find(name);
        return object != nullptr && object->activeInHierarchy();
    }
    /// The one picture set shown, by its index; -1 for none or several.
    int pictureShown() {
        int shownIndex = -1;
        for (size_t i = 0; i < help().imageGallery.size(); ++i) {
            if (help().imageGallery[i]->activeInHierarchy()) {
                if (shownIndex != -1) {
                    return -1;
                }
                shownIndex = static_cast<int>(i);
            }
        }
        return shownIndex;
    }
    void openFromThePauseScreen() {
        tapOn("PauseButton");
        tapOn("tutorialButtonButton");
        ASSERT_TRUE(shown("HelpWindow"));
    }
};

TEST_F(HelpPages, LeafingRunsFromTheFirstPageToTheSixthAndStopsAtBothEnds) {
    run("set Language string enEN");
    startBattle();
    run("seconds 2.5");  // the black cover lifts
    const std::vector<game::HelpPage> pages = game::loadHelpPages(game::dataPath("help.json"));
    ASSERT_EQ(pages.size(), 6u);
    openFromThePauseScreen();
    EXPECT_EQ(dump()["timeScale"], 0.0);
    EXPECT_EQ(help().pageNumber->text(), "( 1 / 6 )");
    EXPECT_EQ(help().title->text(), pages[0].title);
    EXPECT_EQ(pictureShown(), 0);
    tapOn("HelpPreviousButton");
    EXPECT_EQ(help().page, 1) << "nothing before the first page";
    EXPECT_EQ(help().pageNumber->text(), "( 1 / 6 )");
    for (int page = 2; page <= 6; ++page) {
        tapOn("HelpNextButton");
        EXPECT_EQ(help().pageNumber->text(), "( " + std::to_string(page) + " / 6 )");
        EXPECT_EQ(help().title->text(), pages[page - 1].title);
        EXPECT_EQ(help().description->text(), pages[page - 1].description);
        EXPECT_EQ(pictureShown(), page - 1);
    }
    tapOn("HelpNextButton");
    EXPECT_EQ(help().page, 6) << "nothing after the last page";
    EXPECT_EQ(help().pageNumber->text(), "( 6 / 6 )");
    tapOn("HelpPreviousButton");
    EXPECT_EQ(help().pageNumber->text(), "( 5 / 6 )");
    EXPECT_EQ(dump()["sounds"].size(), 0u) << "the pages turn silently";

    // Every picture is drawn into the window's frame by a camera of its own.
    for (const engine::Ref<engine::Object>& picture : help().imageGallery) {
        const engine::Camera* camera = picture->getComponentInChildren<engine::Camera>(true);
        ASSERT_NE(camera, nullptr);
        EXPECT_EQ(camera->pictureArea(), &help().image->object());
    }
    EXPECT_FALSE(engine::Camera::main(scene())->isPictureCamera());
}

// The bosses in the pictures wear the figures they walk the path in, not stand-in shapes.
TEST_F(HelpPages, TheBossAndQuestPicturesShowTheEnemiesTheyTalkAbout) {
    startBattle("Easy");
    const auto bodyMesh = [](const engine::Object& enemy) {
        return enemy.findChild("Body")->getComponent<engine::MeshRenderer>()->mesh();
    };
    const auto shows = [](const engine::Object& picture, const engine::Mesh& figure) {
        for (engine::MeshRenderer* renderer :
             picture.getComponentsInChildren<engine::MeshRenderer>(true)) {
            if (renderer->mesh()->vertexCount() == figure.vertexCount()) {
                return true;
            }
        }
        return false;
    };
    const engine::Object* firstBoss = nullptr;
    for (const engine::Ref<engine::Object>& wave : component<game::WaveSpawner>().enemyPrefabs) {
        if (firstBoss == nullptr && wave->getComponent<game::EnemyMovement>()->isBoss) {
            firstBoss = wave.get();
        }
    }
    ASSERT_NE(firstBoss, nullptr);
    const engine::Object& questBoss = *component<game::Quest>().questBossPrefabs.front();
    const std::vector<game::HelpPage> pages = game::loadHelpPages(game::dataPath("help.json"));
    int checked = 0;
    for (size_t i = 0; i < pages.size(); ++i) {
        const engine::Object& picture = *help().imageGallery[i];
        if (pages[i].picture == "boss") {
            EXPECT_TRUE(shows(picture, *bodyMesh(*firstBoss))) << "the first boss of Easy";
            ++checked;
        } else if (pages[i].picture == "quests") {
            EXPECT_TRUE(shows(picture, *bodyMesh(questBoss))) << "the easy quest boss";
            ++checked;
        }
    }
    EXPECT_EQ(checked, 2);
}

TEST_F(HelpPages, TheLanguageIsReadAtEachTurnAndEveryOpeningStartsAtPageOne) {
    run("set Language string krKR");
    startBattle();
    run("seconds 2.5");  // the black cover lifts
    const std::vector<game::HelpPage> pages = game::loadHelpPages(game::dataPath("help.json"));
    openFromThePauseScreen();
    EXPECT_EQ(help().title->text(), pages[0].titleKR);
    tapOn("EnglishButton");  // on the pause screen, under the window: the window takes the tap
    store().setString("Language", "enEN");
    EXPECT_EQ(help().title->text(), pages[0].titleKR) << "the page shown stays as it is";
    tapOn("HelpNextButton");
    EXPECT_EQ(help().title->text(), pages[1].title);
    tapOn("HelpCloseButton");
    EXPECT_FALSE(shown("HelpWindow"));
    tapOn("tutorialButtonButton");
    EXPECT_EQ(help().page, 1);
    EXPECT_EQ(pictureShown(), 0);
}

TEST_F(HelpPages, ClosingResumesAtTheStoredSpeedUnlessThePauseScreenIsStillOpen) {
    startBattle();
    run("seconds 2.5");  // the black cover lifts
    run("call GameManager.Speed2");
    EXPECT_EQ(dump()["timeScale"], 2.0);
    // Opened from the pause screen, the battle stays paused under it after the window closes.
    openFromThePauseScreen();
    tapOn("HelpCloseButton");
    EXPECT_EQ(dump()["timeScale"], 0.0);
    EXPECT_TRUE(shown("PauseScreen"));
    tapOn("resumeButton");
    EXPECT_EQ(dump()["timeScale"], 2.0);
    // Opened over the running battle, closing resumes at the stored double speed.
    run("call GameManager.Tutorial");
    EXPECT_EQ(dump()["timeScale"], 0.0);
    run("call Tutorial.closeTutorial");
    EXPECT_EQ(dump()["timeScale"], 2.0);
}

}  // namespace
}  // namespace battle_test
