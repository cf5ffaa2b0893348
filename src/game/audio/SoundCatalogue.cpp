/*
 * Plays and stops a scene's sounds by name. Each entry gets its own audio source once, and later
 * calls look the entry up and act on that source. Volume is worked out again at each start, from
 * the entry's volume and the factor the derived class supplies.
 */
#include "game/audio/SoundCatalogue.h"

#include "engine/core/Journal.h"

namespace game {

namespace {
// Called before the lookup, so the journal also shows requests for names the catalogue lacks.
void record(const char* operation, const std::string& name) {
    engine::Journal::record("sounds", {operation, name});
}
}  // namespace

// With duplicate names the first entry wins. The pointer leads into the vector, so it must not be
// kept while entries are added or removed.
Sound* SoundCatalogue::find(const std::string& name) {
    for (Sound& sound : sounds) {
        if (sound.name == name) {
            return &sound;
        }
    }
    return nullptr;
}

// Must run once, after the entries and factors are set: a second run would add a second set of
// sources. Pitch and loop are copied to the source only here, so later changes to an entry's pitch
// or loop are not heard.
void SoundCatalogue::createSources() {
    for (Sound& sound : sounds) {
        engine::AudioSource& source = object().addComponent<engine::AudioSource>();
        source.clip = sound.clip;
        source.setVolume(sound.volume * effectFactor());
        source.setPitch(sound.pitch);
        source.setLoop(sound.loop);
        sound.source = source;
    }
}

void SoundCatalogue::Play(const std::string& name) {
    record("Play", name);
    if (Sound* sound = find(name); sound != nullptr && sound->source) {
        sound->source->setVolume(sound->volume * effectFactor());
        sound->source->play();
    }
}

void SoundCatalogue::PlayBGM(const std::string& name) {
    record("PlayBGM", name);
    if (Sound* sound = find(name); sound != nullptr && sound->source) {
        sound->source->setVolume(sound->volume * musicFactor());
        sound->source->play();
    }
}

void SoundCatalogue::Stop(const std::string& name) {
    record("Stop", name);
    if (Sound* sound = find(name); sound != nullptr && sound->source) {
        sound->source->stop();
    }
}

void SoundCatalogue::describe(engine::FieldVisitor& v) {
    v.operation("Play", [this](const std::string& name) { Play(name); });
    v.operation("PlayBGM", [this](const std::string& name) { PlayBGM(name); });
    v.operation("Stop", [this](const std::string& name) { Stop(name); });
    for (Sound& sound : sounds) {
        v.value("sounds", sound.source);
    }
}

}  // namespace game
