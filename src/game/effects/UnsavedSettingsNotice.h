#pragma once

#include "engine/core/Component.h"
#include "engine/core/Object.h"

namespace game {

/// Keeps the player playing on a disk that refuses writes. Every few seconds it has the store
/// write again the values it kept in memory; the first time in a run that the store keeps one,
/// it says why on stderr and tells the player once, in the scene's alert banner, that settings
/// cannot be saved for now. (A record's failed save has its own alert and stderr line.)
class UnsavedSettingsNotice final : public engine::ComponentOf<UnsavedSettingsNotice> {
public:
    static constexpr const char* kClassName = "UnsavedSettingsNotice";

    /// Once per run: stderr has heard of it / the player has seen it.
    static inline bool toldOnStderr = false;
    static inline bool shownOnScreen = false;

    /// A cover (the battle's black loading screen) under which the alert would go unseen.
    engine::Ref<engine::Object> cover;

    static void describeClassWide(engine::FieldVisitor& v);
    void describe(engine::FieldVisitor& v) override;
    void onFrame(float deltaTime) override;

private:
    void tell();

    int framesSinceRetry_ = 0;
};

}  // namespace game
