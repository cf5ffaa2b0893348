/*
 * Holds the music and effect volume factors of the scenes' sound catalogues and routes the game's
 * sound calls to a catalogue. On creation a catalogue first claims its class's instance, then
 * loads any stored factors, then makes its audio sources, which start at the effect factor. The
 * battle's volume buttons change a factor, derive the step shown from it and write both to the
 * settings store. Sound calls go to the catalogue the caller holds, or else to the live battle
 * instance.
 */
#include "game/audio/AudioManager.h"

#include <string>

#include "game/state/Settings.h"

namespace game {

namespace {

// Removes `self`'s object when a live catalogue of its class is already the instance.
template <class Catalogue>
bool takeInstance(Catalogue& self, engine::Ref<Catalogue>& instance) {
    // The object that already holds the place passes again. After a false result the object has
    // been handed to the scene for removal, so the caller must return before it makes any sources.
    if (instance && instance.get() != &self) {
        self.scene().remove(self.object());
        return false;
    }
    instance = self;
    return true;
}

// The step shown to the player for a volume factor: 0 to 8, 4 for a factor of 1.
int stepOf(float factor) {
    // Adding 0.5 makes the cast round to the nearest step: 0.75 / 0.25 + 0.5 is 3.5, shown as 3.
    return static_cast<int>(factor / AudioManager::kStep + 0.5f);
}

// Tracks whose volume follows the buttons while they play; a track left out takes a new factor
// only when it is next started.
constexpr const char* kMusicNames[] = {"waitingBGM", "EasyBGM", "HardBGM", "HellBGM", "InfBGM"};

}  // namespace

void AudioManager::describeClassWide(engine::FieldVisitor& v) {
    v.value("sfxVolume", sfxVolume);
    v.value("musicVolume", musicVolume);
}

void AudioManager::describe(engine::FieldVisitor& v) {
    SoundCatalogue::describe(v);
    v.value("sfxValue", sfxValue);
    v.value("musicValue", musicValue);
    v.value("sfxVolumeText", sfxVolumeText);
    v.value("musicVolumeText", musicVolumeText);
    v.action("sfxUp", [this] { sfxUp(); });
    v.action("sfxDown", [this] { sfxDown(); });
    v.action("bgmUp", [this] { bgmUp(); });
    v.action("bgmDown", [this] { bgmDown(); });
}

void AudioManager::onCreate() {
    if (!takeInstance(*this, instance)) {
        return;
    }
    engine::SettingsStore& store = settings();
    // Both factors must be stored for either to be used. With one missing, both are reset to
    // factor 1 and step 4 and written back.
    if (store.hasKey("sfxVolume") && store.hasKey("musicVolume")) {
        sfxVolume = storedVolume("sfxVolume");
        musicVolume = storedVolume("musicVolume");
        // The step shown always matches the factor, whatever step was stored beside it.
        sfxValue = storedInt("sfxValue", stepOf(sfxVolume), stepOf(sfxVolume), stepOf(sfxVolume));
        musicValue =
            storedInt("musicValue", stepOf(musicVolume), stepOf(musicVolume), stepOf(musicVolume));
    } else {
        store.setFloat("sfxVolume", 1.0f);
        store.setFloat("musicVolume", 1.0f);
        store.setInt("sfxValue", 4);
        store.setInt("musicValue", 4);
        sfxVolume = 1.0f;
        musicVolume = 1.0f;
        sfxValue = 4;
        musicValue = 4;
    }
    showSteps();
    // Comes after the factors are set, because each source takes the effect factor as it is made.
    createSources();
}

void AudioManager::showSteps() {
    if (sfxVolumeText) {
        sfxVolumeText->setText(std::to_string(sfxValue));
    }
    if (musicVolumeText) {
        musicVolumeText->setText(std::to_string(musicValue));
    }
}

void AudioManager::storeEffectVolume() {
    settings().setFloat("sfxVolume", sfxVolume);
    settings().setInt("sfxValue", sfxValue);
}

void AudioManager::storeMusicVolume() {
    settings().setFloat("musicVolume", musicVolume);
    settings().setInt("musicValue", musicValue);
}

// PlayBGM sets a volume only when a track starts, so a change during play has to be pushed to the
// sources here. An entry of volume 0.8 at factor 1.25 plays at 1.0. Names the catalogue lacks are
// skipped.
void AudioManager::applyMusicVolume() {
    for (const char* name : kMusicNames) {
        if (Sound* sound = find(name); sound != nullptr && sound->source) {
            sound->source->setVolume(sound->volume * musicVolume);
        }
    }
}

// Touches no source: Play reads the factor again on each call, so the next effect has the new
// level. From 1.0 one press gives 1.25 and step 5; at the maximum a press changes and stores
// nothing.
void AudioManager::sfxUp() {
    if (sfxVolume < kMaxFactor) {
        sfxVolume += kStep;
        sfxValue = stepOf(sfxVolume);
        showSteps();
        storeEffectVolume();
    }
}

void AudioManager::sfxDown() {
    // Quarters are exact in a float, so four presses down from 1 land on exactly 0 and this test
    // then holds.
    if (sfxVolume > 0.0f) {
        sfxVolume -= kStep;
        sfxValue = stepOf(sfxVolume);
        showSteps();
        storeEffectVolume();
    }
}

void AudioManager::bgmUp() {
    if (musicVolume < kMaxFactor) {
        musicVolume += kStep;
        musicValue = stepOf(musicVolume);
        showSteps();
        applyMusicVolume();
        storeMusicVolume();
    }
}

void AudioManager::bgmDown() {
    if (musicVolume > 0.0f) {
        musicVolume -= kStep;
        musicValue = stepOf(musicVolume);
        showSteps();
        applyMusicVolume();
        storeMusicVolume();
    }
}

void InstanceVolumeCatalogue::describe(engine::FieldVisitor& v) {
    SoundCatalogue::describe(v);
    v.value("sfxVolume", sfxVolume);
    v.value("musicVolume", musicVolume);
}

void AudioManagerTitleScene::onCreate() {
    if (!takeInstance(*this, instance)) {
        return;
    }
    // This only reads the store; the defaults for missing keys are written by
    // AudioManager::onCreate.
    sfxVolume = storedVolume("sfxVolume");
    musicVolume = storedVolume("musicVolume");
    createSources();
}

void AudioManagerTutorialScene::onCreate() {
    if (!takeInstance(*this, instance)) {
        return;
    }
    // No factor is loaded first, so levels stored by the battle's buttons do not reach these
    // sounds.
    createSources();
}

namespace {

SoundCatalogue* battleCatalogue(const engine::Ref<SoundCatalogue>& held) {
    if (held) {
        return held.get();
    }
    // May be null, which the three sound calls below test for.
    return AudioManager::instance.get();
}

}  // namespace

void playSound(const std::string& name, const engine::Ref<SoundCatalogue>& held) {
    if (SoundCatalogue* catalogue = battleCatalogue(held)) {
        catalogue->Play(name);
    }
}

void playMusic(const std::string& name, const engine::Ref<SoundCatalogue>& held) {
    if (SoundCatalogue* catalogue = battleCatalogue(held)) {
        catalogue->PlayBGM(name);
    }
}

void stopSound(const std::string& name, const engine::Ref<SoundCatalogue>& held) {
    if (SoundCatalogue* catalogue = battleCatalogue(held)) {
        catalogue->Stop(name);
    }
}

}  // namespace game
