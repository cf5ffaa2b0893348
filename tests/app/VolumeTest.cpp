// The battle's sound catalogue: stored volume factors, the four volume buttons, and one
// catalogue per scene.
#include <gtest/gtest.h>

#include <ostream>
#include <string>

#include "BattleSession.h"
#include "engine/audio/AudioSource.h"
#include "game/audio/AudioManager.h"
#include "game/audio/SoundCatalogueData.h"

namespace battle_test {
namespace {

// Starts a battle on a prepared store, calls the sound catalogue by name and compares the store,
// the labels and the live audio sources. Each of the two volumes, effects and music, is kept as a
// factor and as a whole step from 0 to 8, with the factor a quarter of the step: step 4 is factor
// 1.0. A source plays at its entry's own volume times a factor. Music sources take a new factor at
// once, effects only when they are next played, and the tests rely on that difference.
class Volumes : public BattleSession {
protected:
    game::AudioManager& audio() { return component<game::AudioManager>(); }
    // Throws for an unknown name, so a misspelt one fails the test with that name in the message.
    // The result refers into the current scene's catalogue and must not be used after the scene is
    // left.
    const game::Sound& sound(const std::string& name) {
        for (const game::Sound& entry : audio().sounds) {
            if (entry.name == name) {
                return entry;
            }
        }
        throw std::runtime_error("no sound " + name);
    }
};

TEST_F(Volumes, FirstStartStoresTheDefaultsAndShowsFourOnBothLabels) {
    startBattle("Easy");
    const json state = dump();
    // A first start writes all four keys, the factors as floats and the steps as ints.
    EXPECT_EQ(stored(state, "sfxVolume"), floatEntry(1.0));
    EXPECT_EQ(stored(state, "musicVolume"), floatEntry(1.0));
    EXPECT_EQ(stored(state, "sfxValue"), intEntry(4));
    EXPECT_EQ(stored(state, "musicValue"), intEntry(4));
    EXPECT_EQ(state["texts"]["AudioManager.sfxVolumeText"], "4");
    EXPECT_EQ(state["texts"]["AudioManager.musicVolumeText"], "4");
    EXPECT_EQ(state["AudioManager"]["sfxVolume"], 1.0);
    EXPECT_EQ(state["AudioManager"]["musicValue"], 4);
}

TEST_F(Volumes, StoredFactorsAreLoadedAndGiveEverySourceItsStartVolume) {
    // All four keys are set before the battle starts, since one that is missing would bring back
    // the defaults. The pairs agree: 2 * 0.25 is 0.5, and 7 * 0.25 is 1.75.
    run("set sfxVolume float 0.5");
    run("set sfxValue int 2");
    run("set musicVolume float 1.75");
    run("set musicValue int 7");
    startBattle("Inf");
    const json state = dump();
    EXPECT_EQ(state["AudioManager"]["sfxVolume"], 0.5);
    EXPECT_EQ(state["AudioManager"]["musicVolume"], 1.75);
    EXPECT_EQ(state["texts"]["AudioManager.sfxVolumeText"], "2");
    EXPECT_EQ(state["texts"]["AudioManager.musicVolumeText"], "7");
    // Before anything plays, every source stands at its own volume times the effect factor,
    // music included.
    for (const char* name : {"ButtonClick", "InfBGM", "GameWin"}) {
        const game::Sound& entry = sound(name);
        // Even InfBGM stands at half its own volume here, although the music factor is 1.75.
        EXPECT_FLOAT_EQ(entry.source->volume(), entry.volume * 0.5f) << name;
    }
    // Playing it as music is what brings in the music factor.
    run("call AudioManager.PlayBGM InfBGM");
    EXPECT_FLOAT_EQ(sound("InfBGM").source->volume(), sound("InfBGM").volume * 1.75f);
}

// Only the effect pair is stored. The music pair is missing, so the stored 0.25 and 1 are
// overwritten as well and not kept beside new music values.
TEST_F(Volumes, OneFactorMissingResetsAllFourKeys) {
    run("set sfxVolume float 0.25");
    run("set sfxValue int 1");
    startBattle("Easy");
    const json state = dump();
    EXPECT_EQ(stored(state, "sfxVolume"), floatEntry(1.0));
    EXPECT_EQ(stored(state, "sfxValue"), intEntry(4));
    EXPECT_EQ(stored(state, "musicVolume"), floatEntry(1.0));
    EXPECT_EQ(stored(state, "musicValue"), intEntry(4));
    EXPECT_EQ(state["texts"]["AudioManager.sfxVolumeText"], "4");
}

// One row for each button: the method to call, the two keys it writes, the label it updates and
// the way it moves.
struct ButtonCase {
    const char* operation;
    const char* factorKey;
    const char* stepKey;
    const char* label;
    int direction;  // +1 up, -1 down
};

// GoogleTest finds this by its name and uses it to print the parameter, so a failure names the
// button.
void PrintTo(const ButtonCase& c, std::ostream* out) {
    *out << c.operation;
}

class VolumeButtons : public Volumes, public ::testing::WithParamInterface<ButtonCase> {};

TEST_P(VolumeButtons, StepInQuartersAndStopAtTheEndsWithoutWriting) {
    const ButtonCase& c = GetParam();
    startBattle("Easy");
    // Four presses lead from the default step 4 to either end, 8 or 0.
    for (int press = 1; press <= 4; ++press) {
        run(std::string("call AudioManager.") + c.operation);
        const json state = dump();
        // The third press down gives step 4 - 3 = 1 and so a factor of 0.25; the third press up
        // gives 7 and 1.75.
        const int step = 4 + c.direction * press;
        EXPECT_EQ(stored(state, c.factorKey), floatEntry(step * 0.25)) << "press " << press;
        EXPECT_EQ(stored(state, c.stepKey), intEntry(step)) << "press " << press;
        EXPECT_EQ(state["texts"][c.label], std::to_string(step)) << "press " << press;
    }
    // At the end of the range a press changes nothing and stores nothing: marks put into the
    // store stay.
    run(std::string("set ") + c.factorKey + " float 0.125");
    // No press could produce these marks, so finding them afterwards shows that nothing was
    // written.
    run(std::string("set ") + c.stepKey + " int 99");
    run(std::string("call AudioManager.") + c.operation);
    const json state = dump();
    EXPECT_EQ(stored(state, c.factorKey), floatEntry(0.125));
    EXPECT_EQ(stored(state, c.stepKey), intEntry(99));
    const std::string end = c.direction > 0 ? "8" : "0";
    // The label still shows the step that the catalogue holds, 8 or 0, and not the 99 put into the
    // store.
    EXPECT_EQ(state["texts"][c.label], end);
    const std::string factor = std::string(c.factorKey);
    // The dump lists the factor under the same name as its key in the store, so the key serves for
    // both.
    EXPECT_EQ(state["AudioManager"][factor], c.direction > 0 ? 2.0 : 0.0);
}

INSTANTIATE_TEST_SUITE_P(
    Buttons, VolumeButtons,
    ::testing::Values(
        ButtonCase{"sfxUp", "sfxVolume", "sfxValue", "AudioManager.sfxVolumeText", +1},
        ButtonCase{"sfxDown", "sfxVolume", "sfxValue", "AudioManager.sfxVolumeText", -1},
        ButtonCase{"bgmUp", "musicVolume", "musicValue", "AudioManager.musicVolumeText", +1},
        ButtonCase{"bgmDown", "musicVolume", "musicValue", "AudioManager.musicVolumeText", -1}),
    [](const auto& info) { return std::string(info.param.operation); });

TEST_F(Volumes, MusicButtonsChangeThePlayingMusicAtOnce) {
    startBattle("Inf");
    run("call AudioManager.PlayBGM InfBGM");
    const game::Sound& music = sound("InfBGM");
    ASSERT_TRUE(music.source->isPlaying());
    // The factor is 1.0 on a fresh store, so the music starts at exactly its own volume.
    ASSERT_FLOAT_EQ(music.source->volume(), music.volume);
    run("call AudioManager.bgmUp");
    EXPECT_FLOAT_EQ(music.source->volume(), music.volume * 1.25f);
    EXPECT_TRUE(music.source->isPlaying());
    run("call AudioManager.bgmDown");
    run("call AudioManager.bgmDown");
    // One step up and two down from 4 leave step 3, a factor of 0.75.
    EXPECT_FLOAT_EQ(music.source->volume(), music.volume * 0.75f);
    // Every music entry follows, playing or not; effects do not.
    EXPECT_FLOAT_EQ(sound("EasyBGM").source->volume(), sound("EasyBGM").volume * 0.75f);
    EXPECT_FLOAT_EQ(sound("waitingBGM").source->volume(), sound("waitingBGM").volume * 0.75f);
    EXPECT_FLOAT_EQ(sound("ButtonClick").source->volume(), sound("ButtonClick").volume);
}

TEST_F(Volumes, EffectButtonsLeaveAPlayingEffectUntilItIsPlayedAgain) {
    startBattle("Easy");
    run("call AudioManager.Play Suspense");
    const game::Sound& effect = sound("Suspense");
    ASSERT_TRUE(effect.source->isPlaying());
    run("call AudioManager.sfxUp");
    // The press has changed the factor, but the sound already playing keeps its old volume.
    EXPECT_FLOAT_EQ(effect.source->volume(), effect.volume);
    EXPECT_TRUE(effect.source->isPlaying());
    run("call AudioManager.Play Suspense");
    // Playing it again applies the new factor: step 5, or 1.25.
    EXPECT_FLOAT_EQ(effect.source->volume(), effect.volume * 1.25f);
}

TEST_F(Volumes, EffectsAtZeroStillStartSilently) {
    startBattle("Easy");
    // Four presses take the effects from step 4 to step 0.
    for (int i = 0; i < 4; ++i) {
        run("call AudioManager.sfxDown");
    }
    run("call AudioManager.Play ButtonClick");
    const game::Sound& click = sound("ButtonClick");
    // A volume of zero does not skip the start: the source plays, only without being heard.
    EXPECT_TRUE(click.source->isPlaying());
    EXPECT_EQ(click.source->volume(), 0.0f);
}

TEST_F(Volumes, AnUnknownNameDoesNothing) {
    startBattle("Easy");
    run("call AudioManager.Play NoSuchSound");
    run("call AudioManager.PlayBGM buttonclick");  // names compare exactly
    run("call AudioManager.Stop NoSuchSound");
    EXPECT_FALSE(sound("ButtonClick").source->isPlaying());
    // None of the three calls may leave anything in the log.
    EXPECT_TRUE(dump()["log"].empty());
}

TEST_F(Volumes, ASecondCatalogueInTheSceneRemovesItself) {
    startBattle("Easy");
    game::AudioManager& first = audio();
    // Counted before the second catalogue exists, to compare with the count after it has gone.
    const size_t firstSources =
        first.object().getComponentsInChildren<engine::AudioSource>().size();
    run("call AudioManager.sfxUp");  // the second must not reload the factors either
    // Built inactive so that it gets its entries before its creation step, as a scene would.
    engine::Object& extra = scene().createObject("SecondAudioManager");
    extra.setActive(false);
    game::AudioManager& second = extra.addComponent<game::AudioManager>();
    second.sounds = game::loadSoundCatalogue("battle");
    // Switching the object on runs its creation step, which finds an instance already set. The
    // second catalogue must then give way before it makes any sources.
    extra.setActive(true);
    // This reference turns false once the object is destroyed, so it can be tested after the frame
    // in which a plain reference would dangle.
    const engine::Ref<engine::Object> extraRef = extra;
    EXPECT_TRUE(extra.getComponentsInChildren<engine::AudioSource>(true).empty());
    EXPECT_EQ(game::AudioManager::instance.get(), &first);
    // The object is removed only as the frame passes, so the checks come both before and after it.
    frames(1);
    EXPECT_FALSE(extraRef) << "the second catalogue's object is gone";
    EXPECT_EQ(game::AudioManager::instance.get(), &first);
    EXPECT_EQ(first.object().getComponentsInChildren<engine::AudioSource>().size(), firstSources);
    const json state = dump();
    // One press up from the default: step 5 with a factor of 1.25, unchanged by the second
    // catalogue.
    EXPECT_EQ(state["AudioManager"]["sfxVolume"], 1.25);
    EXPECT_EQ(stored(state, "sfxValue"), intEntry(5));
}

TEST_F(Volumes, EachNewBattleCatalogueBecomesTheInstance) {
    startBattle("Easy");
    const engine::Ref<game::AudioManager> before = game::AudioManager::instance;
    // Must hold before the retry; otherwise an empty reference afterwards would not show that the
    // old catalogue was destroyed.
    ASSERT_TRUE(before);
    run("call GameManager.Retry");
    frames(1);
    EXPECT_FALSE(before) << "the old scene's catalogue is gone";
    // The static instance has to move to the catalogue of the reloaded battle, because the one it
    // named before no longer exists.
    EXPECT_EQ(game::AudioManager::instance.get(), &audio());
}

}  // namespace
}  // namespace battle_test
