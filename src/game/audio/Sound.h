#pragma once

#include <memory>
#include <string>

#include "engine/audio/AudioSource.h"
#include "engine/audio/ClipSlot.h"
#include "engine/core/Handle.h"

namespace game {

/// One named entry of a scene's sound catalogue.
struct Sound {
    std::string name;
    engine::ClipSlot clip;  // fetched when first played
    float volume = 1.0f;
    float pitch = 1.0f;
    bool loop = false;
    engine::Ref<engine::AudioSource> source;  // made by the catalogue when it is created
};

}  // namespace game
