#pragma once

#include <cstdint>

namespace engine {

/// A set of object layers (0..31) that a physics query looks at, one bit per layer.
/// Objects on a layer outside 0..31 are in no mask, not even `all()`.
struct LayerMask {
    std::uint32_t bits = 0;

    static constexpr int kLayerCount = 32;

    static constexpr LayerMask all() { return LayerMask{0xFFFFFFFFu}; }
    static constexpr LayerMask none() { return LayerMask{0u}; }
    /// Just `layer`; empty when `layer` is outside 0..31.
    static constexpr LayerMask only(int layer) {
        return isLayer(layer) ? LayerMask{std::uint32_t{1} << layer} : none();
    }

    constexpr bool contains(int layer) const {
        return isLayer(layer) && (bits & (std::uint32_t{1} << layer)) != 0;
    }
    constexpr LayerMask operator|(LayerMask other) const { return LayerMask{bits | other.bits}; }
    /// Every layer except those in this mask.
    constexpr LayerMask operator~() const { return LayerMask{~bits}; }
    constexpr bool operator==(const LayerMask&) const = default;

private:
    static constexpr bool isLayer(int layer) { return layer >= 0 && layer < kLayerCount; }
};

}  // namespace engine
