#pragma once

#include "engine/core/Handle.h"
#include "engine/ui/Text.h"
#include "game/audio/SoundCatalogue.h"

namespace game {

/// The battle scene's sound catalogue. Its two volume factors are class-wide, stored, and
/// stepped by the four volume buttons in quarters from 0 to 2.
class AudioManager final : public engine::ComponentOf<AudioManager, SoundCatalogue> {
public:
    static constexpr const char* kClassName = "AudioManager";
    static constexpr float kStep = 0.25f;
    static constexpr float kMaxFactor = 2.0f;

    static inline float sfxVolume = 1.0f;
    static inline float musicVolume = 1.0f;
    static inline engine::Ref<AudioManager> instance;

    int sfxValue = 0;
    int musicValue = 0;
    engine::Ref<engine::Text> sfxVolumeText;
    engine::Ref<engine::Text> musicVolumeText;

    float effectFactor() const override { return sfxVolume; }
    float musicFactor() const override { return musicVolume; }

    void sfxUp();
    void sfxDown();
    void bgmUp();
    void bgmDown();

    static void describeClassWide(engine::FieldVisitor& v);
    void describe(engine::FieldVisitor& v) override;
    void onCreate() override;

private:
    void showSteps();
    void storeEffectVolume();
    void storeMusicVolume();
    void applyMusicVolume();
};

/// The battle's sound calls, through `held` (the catalogue a component keeps in its
/// `audioManager` field) or, while that is unset, through the live battle catalogue. Nothing when
/// there is neither; a name the catalogue lacks does nothing either.
void playSound(const std::string& name, const engine::Ref<SoundCatalogue>& held = {});
void playMusic(const std::string& name, const engine::Ref<SoundCatalogue>& held = {});
void stopSound(const std::string& name, const engine::Ref<SoundCatalogue>& held = {});

/// A catalogue whose two factors belong to the instance and are not adjustable in play.
class InstanceVolumeCatalogue : public SoundCatalogue {
public:
    float sfxVolume = 1.0f;
    float musicVolume = 1.0f;

    float effectFactor() const override { return sfxVolume; }
    float musicFactor() const override { return musicVolume; }
    void describe(engine::FieldVisitor& v) override;
};

/// The title scene's catalogue: factors read from the store if present.
class AudioManagerTitleScene final
    : public engine::ComponentOf<AudioManagerTitleScene, InstanceVolumeCatalogue> {
public:
    static constexpr const char* kClassName = "AudioManagerTitleScene";
    static inline engine::Ref<AudioManagerTitleScene> instance;

    void onCreate() override;
};

/// The tutorial scene's catalogue: both factors stay 1.
class AudioManagerTutorialScene final
    : public engine::ComponentOf<AudioManagerTutorialScene, InstanceVolumeCatalogue> {
public:
    static constexpr const char* kClassName = "AudioManagerTutorialScene";
    static inline engine::Ref<AudioManagerTutorialScene> instance;

    void onCreate() override;
};

}  // namespace game
