#pragma once

#include "engine/core/Component.h"

namespace game {

/// The upgrade screen: six class-wide weapon levels bought with gold.
class Upgrade final : public engine::ComponentOf<Upgrade> {
public:
    static constexpr const char* kClassName = "Upgrade";

    static inline int swordLevel = 0;
    static inline int firearmLevel = 0;
    static inline int laserLevel = 0;
    static inline int fireLevel = 0;
    static inline int iceLevel = 0;
    static inline int electricLevel = 0;

    static void resetLevels() {
        swordLevel = firearmLevel = laserLevel = fireLevel = iceLevel = electricLevel = 0;
    }
    static void describeClassWide(engine::FieldVisitor& v) {
        v.value("swordLevel", swordLevel);
        v.value("firearmLevel", firearmLevel);
        v.value("laserLevel", laserLevel);
        v.value("fireLevel", fireLevel);
        v.value("iceLevel", iceLevel);
        v.value("electricLevel", electricLevel);
    }
};

}  // namespace game
