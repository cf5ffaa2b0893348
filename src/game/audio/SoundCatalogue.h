#pragma once

#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "game/audio/Sound.h"

namespace game {

/// What the three scene catalogues share: one audio source per entry, and playing, playing as
/// music and stopping by name. Whether a sound is music is the caller's choice of operation.
class SoundCatalogue : public engine::Component {
public:
    std::vector<Sound> sounds;

    /// Plays the entry at its own volume times the effect factor; a playing entry restarts.
    void Play(const std::string& name);
    /// Plays the entry at its own volume times the music factor.
    void PlayBGM(const std::string& name);
    void Stop(const std::string& name);

    virtual float effectFactor() const = 0;
    virtual float musicFactor() const = 0;

    void describe(engine::FieldVisitor& v) override;

protected:
    /// Gives every entry its audio source on this object, at the effect factor; nothing plays.
    void createSources();
    Sound* find(const std::string& name);
};

}  // namespace game
