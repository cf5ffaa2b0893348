#pragma once

namespace engine {

/// Signals up to this magnitude pass the limiter unchanged.
inline constexpr float kSoftLimiterKnee = 0.8f;

/// Keeps a mixed sample inside [-1, 1] without a hard edge: linear up to the knee, then
/// bending smoothly (same slope at the knee) towards ±1, which it never passes. Monotonic
/// and odd; a NaN comes out as silence so one broken clip cannot poison the stream.
float softLimit(float sample);

}  // namespace engine
