#pragma once

#include <optional>
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/render/Color.h"
#include "engine/ui/CanvasSpace.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"

namespace game {

/// The signs of what the battle gives and takes, our own floating texts beside the alert banner
/// (which keeps its rule of one at a time, so none of these is lost behind a "WAVE n" banner): a
/// reward's amount flies to its counter, a lost life lights the lives counter and the path's end,
/// a merge or a summon shows its word over its tile, and a big moment flashes the screen. It
/// watches the counters, so a reward shows whichever part of the game paid it. One per scene, on
/// the interface canvas that holds its texts; the rest of the game reaches it through `instance`.
class FloatingSigns final : public engine::ComponentOf<FloatingSigns> {
public:
    static constexpr const char* kClassName = "FloatingSigns";

    static inline engine::Ref<FloatingSigns> instance;
    /// Whether the moments show at all; the benchmarks measure the game without them.
    static inline bool shown = true;

    enum class Counter { Diamond, Money, Lives };

    /// The texts that show the signs, hidden while unused; the scene makes them.
    std::vector<engine::Ref<engine::Text>> signs;
    engine::Ref<engine::Text> diamondCounter;
    engine::Ref<engine::Text> moneyCounter;
    engine::Ref<engine::Text> livesCounter;
    /// Covers the screen, hidden but while it flashes.
    engine::Ref<engine::Image> screenFlash;
    /// Where the enemies leave the board: it flashes when one takes a life.
    engine::Ref<engine::Object> pathEnd;
    /// Whether rises of the battle's diamonds and gold and falls of its lives show by themselves.
    bool watchCounters = true;
    /// The rows of the screen, in canvas pixels from the top, that a sign over the world keeps
    /// within, clear of the interface's bars and buttons.
    float clearTopPixel = 0.0f;
    float clearBottomPixel = engine::CanvasSpace::current().height();

    /// `text` rises over the world point `at` in `color` ("MERGE COMPLETE!" over a tile).
    static void overWorld(engine::Vec3 at, const std::string& text, engine::Color color);
    /// `text` flies to `counter` in the counter's colour, which lights up when it arrives.
    static void toCounter(Counter counter, const std::string& text);
    /// The whole screen flashes `color`, starting at `alpha` and fading out.
    static void flashScreen(engine::Color color, float alpha);

    void describe(engine::FieldVisitor& v) override;
    void onCreate() override;
    void onFirstFrame() override;
    void onFrame(float deltaTime) override;

private:
    struct Sign {
        float age = 0.0f;
        float seconds = 0.0f;  // 0: not shown
        engine::Color color;
        std::optional<engine::Vec3> world;  // rises over this point, else flies to `counter`
        Counter counter = Counter::Diamond;
        engine::Vec2 from{0.0f};
    };
    struct CounterFlash {
        float left = 0.0f;
        std::optional<engine::Vec4> ownColor;  // the counter's colour before it lit up
    };

    Sign& freeSign();
    void show(Sign& sign, const std::string& text);
    void startFlash(Counter counter);
    void watch();
    void placeSign(size_t index, float deltaTime);
    void fadeFlashes(float deltaTime);
    engine::Text* counterText(Counter counter) const;

    std::vector<Sign> shown_;
    CounterFlash flashes_[3];
    float screenFlashLeft_ = 0.0f;
    float screenFlashAlpha_ = 0.0f;
    bool watching_ = false;  // the counters' last values were taken
    int diamonds_ = 0;
    int money_ = 0;
    int lives_ = 0;
};

}  // namespace game
