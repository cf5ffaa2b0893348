/*
 * Spreads the making of sounds over many calls. The constructor reduces a list of names to first
 * occurrences, next_ marks how far the work has come, and each makeSome call goes on from there
 * until its time is used up.
 */
#include "app/SoundsAhead.h"

#include <set>
#include <utility>

#include "game/audio/SoundBank.h"
#include "game/audio/SoundCatalogueData.h"

namespace app {

SoundsAhead::SoundsAhead(const std::vector<std::string>& order, Make make, Clock clock)
    : make_(std::move(make)), clock_(std::move(clock)) {
    std::set<std::string> seen;
    for (const std::string& name : order) {
        if (seen.insert(name).second) {
            order_.push_back(name);
        }
    }
}

std::vector<std::string> SoundsAhead::gameOrder() {
    std::vector<std::string> order = game::soundNamesOf("title");
    for (const char* scene : {"battle", "tutorial"}) {
        const std::vector<std::string> names = game::soundNamesOf(scene);
        order.insert(order.end(), names.begin(), names.end());
    }
    const std::vector<std::string> all = game::SoundBank::names();
    order.insert(order.end(), all.begin(), all.end());
    // A temporary object is built just for its duplicate removal; its empty functions are never
    // called, since makeSome is not run on it.
    return SoundsAhead({order}, nullptr, nullptr).order_;
}

SoundsAhead SoundsAhead::forGame(Clock clock) {
    return SoundsAhead(
        gameOrder(), [](const std::string& name) { game::SoundBank::clip(name); },
        std::move(clock));
}

void SoundsAhead::makeSome(double budgetMilliseconds) {
    const double start = clock_();
    while (next_ < order_.size()) {
        // The clock is read only after a sound is made, so even a budget of 0 makes one per call.
        make_(order_[next_++]);
        if (clock_() - start >= budgetMilliseconds) {
            return;
        }
    }
}

}  // namespace app
