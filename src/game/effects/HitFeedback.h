#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <unordered_map>
#include <vector>

#include "engine/core/Component.h"
#include "engine/render/Camera.h"
#include "engine/render/Material.h"
#include "engine/render/MeshRenderer.h"
#include "engine/ui/Text.h"
#include "game/state/HeroTier.h"

namespace game {

/// What the player sees of the fighting: an enemy that is hit flashes bright for a moment and the
/// damage rises from it as a short number in the colour of the hitting hero's tier; an enemy that
/// dies bursts. One per battle scene, on the interface canvas that holds its numbers; enemies
/// reach it through `instance`. Each enemy has one number that adds up its hits while it shows,
/// kept in the band the interface leaves clear; a big legendary hit shakes it.
class HitFeedback final : public engine::ComponentOf<HitFeedback> {
public:
    static constexpr const char* kClassName = "HitFeedback";

    static inline engine::Ref<HitFeedback> instance;

    static constexpr float kFlashSeconds = 0.08f;
    static constexpr float kNumberSeconds = 0.7f;
    static constexpr float kBurstSeconds = 0.45f;
    static constexpr float kAddUpSeconds = 0.2f;  // a hit that adds up shows its number this fresh
    static constexpr float kRise = 1.2f;          // world units a number rises over its life

    /// The texts that show the numbers, hidden while unused; the scene makes them.
    std::vector<engine::Ref<engine::Text>> numbers;
    /// What a flashing enemy is drawn with.
    std::shared_ptr<engine::Material> flashMaterial;
    /// The rows of the screen, in canvas pixels from the top, that the numbers keep within: the
    /// bars and buttons above and below are the interface's.
    float clearTopPixel = 0.0f;
    float clearBottomPixel = engine::CanvasSpace::current().height();

    /// `enemy` (an enemy's root object) took `damage`, from a hero of tier `by` when known.
    static void hit(engine::Object& enemy, float damage, std::optional<HeroTier> by = {});
    /// `enemy` died; its burst is `size` world units across.
    static void kill(engine::Object& enemy, float size);

    void describe(engine::FieldVisitor& v) override;
    void onCreate() override;
    void onFirstFrame() override;
    void onFrame(float deltaTime) override;

private:
    struct Number {
        engine::Ref<engine::Object> enemy;
        engine::Vec3 anchor{0.0f};
        float amount = 0.0f;
        float age = kNumberSeconds;  // not shown
        int tier = -1;               // the highest tier whose hits it adds up, -1 none known
        float shakeLeft = 0.0f;
        bool placed = false;  // stands where its anchor and age put it in `placedView_`
    };
    /// What a number's place on the screen depends on besides its own anchor and age.
    struct View {
        engine::Vec3 position{0.0f};
        engine::Quat rotation = engine::identityRotation();
        float fieldOfView = 0.0f;
    };
    struct Flash {
        engine::Ref<engine::MeshRenderer> body;
        std::shared_ptr<engine::Material> material;  // the one to give back
        float left = 0.0f;
        uint64_t key = 0;  // of the body's handle, in flashIndex_
    };
    struct Burst {
        engine::Ref<engine::Object> object;
        float left = 0.0f;
    };

    void showHit(engine::Object& enemy, float damage, std::optional<HeroTier> by);
    void showKill(engine::Object& enemy, float size);
    void flash(engine::Object& enemy);
    /// Places the numbers shown whose anchor or age changed, or every one when the view moved.
    void placeNumbers();
    /// The camera the numbers are placed by, found once (every hit places them anew).
    const engine::Camera* camera();

    std::vector<Number> shown_;
    engine::Ref<engine::Camera> camera_;
    std::optional<View> placedView_;  // none until numbers were placed by a camera
    std::vector<Flash> flashes_;      // in no particular order
    // Where each flashing body is in flashes_, by its handle: a crowd of enemies hit many times
    // a frame finds its flashes at once, and a body that is gone never matches a new one.
    std::unordered_map<uint64_t, size_t> flashIndex_;
    std::vector<Burst> bursts_;
    float sinceBigHitNoted_ = 1e9f;  // game seconds since a big hit was written to the log
};

}  // namespace game
