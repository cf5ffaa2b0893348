#include "engine/audio/SoftLimiter.h"

#include <cmath>

namespace engine {

float softLimit(float sample) {
    if (std::isnan(sample)) {
        return 0.0f;
    }
    const float magnitude = std::fabs(sample);
    if (magnitude <= kSoftLimiterKnee) {
        return sample;
    }
    constexpr float headroom = 1.0f - kSoftLimiterKnee;
    const float bent =
        kSoftLimiterKnee + headroom * std::tanh((magnitude - kSoftLimiterKnee) / headroom);
    // tanh rounds to 1 for large inputs; the result stays at most 1 either way.
    return std::copysign(bent > 1.0f ? 1.0f : bent, sample);
}

}  // namespace engine
