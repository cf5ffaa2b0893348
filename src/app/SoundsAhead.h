#pragma once

#include <cstddef>
#include <functional>
#include <string>
#include <vector>

namespace app {

/// Makes the game's sounds ahead of their first play where no thread can make them in the
/// background (the web page): a few each frame, within a share of the frame's time, the title's
/// sounds first, then the battle's, then the rest. A sound made here is ready when a scene plays
/// it, so a scene's first sounds do not stall its frames.
class SoundsAhead {
public:
    using Make = std::function<void(const std::string&)>;
    /// Milliseconds from any fixed point.
    using Clock = std::function<double()>;

    /// Makes the names of `order` in turn (each once, however often it is listed) with `make`.
    SoundsAhead(const std::vector<std::string>& order, Make make, Clock clock);
    /// The game's sounds, made in the sound bank, so that later plays find them made.
    static SoundsAhead forGame(Clock clock);
    /// The order forGame makes them in: every sound of the game once, the title's first.
    static std::vector<std::string> gameOrder();

    /// Makes sounds until `budgetMilliseconds` have gone by, and at least one while any is left
    /// (one sound may take longer than the budget).
    void makeSome(double budgetMilliseconds);
    size_t left() const { return order_.size() - next_; }

private:
    std::vector<std::string> order_;
    size_t next_ = 0;
    Make make_;
    Clock clock_;
};

}  // namespace app
