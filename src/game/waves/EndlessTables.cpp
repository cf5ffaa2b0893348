/*
 * Supplies the endless waves with start health, a tint per block of 20 waves and a template index.
 * Health begins with 80 set values, and extendEnemyHealth appends computed ones: first a steady 3%
 * growth curve, then a second pass that raises the boss positions. Tint and template are worked
 * out from the argument alone, with nothing stored between calls.
 */
#include "game/waves/EndlessTables.h"

#include <array>
#include <cmath>
#include <limits>
#include <stdexcept>

namespace game {

namespace {

// Entry 76, the last ordinary one among the set values, is also 8200000, so the computed curve
// carries on from there.
constexpr float kBaseHealth = 8200000.0f;
constexpr float kGrowth = 1.03f;
constexpr float kBossFactor = 10.0f;

float bounded(float value) {
    constexpr float largest = std::numeric_limits<float>::max();
    return std::isfinite(value) ? value : largest;
}

float ordinaryHealth(size_t index) {
    // The subtraction is unsigned, so index must be at least 79; the caller passes 80 or more.
    // Entry 80 gets 8200000 × 1.03 = 8446000.
    const float power = std::pow(kGrowth, static_cast<float>(index - (kFixedHealthEntries - 1)));
    return bounded(power * kBaseHealth);
}

constexpr std::array<engine::Color, 8> kTints = {
    engine::Color::fromBytes(145, 145, 145, 255), engine::Color::fromBytes(255, 98, 98, 255),
    engine::Color::fromBytes(111, 136, 255, 255), engine::Color::fromBytes(102, 255, 102, 255),
    engine::Color::fromBytes(255, 204, 0, 255),   engine::Color::fromBytes(255, 51, 255, 255),
    engine::Color::fromBytes(204, 153, 102, 255), engine::Color::fromBytes(38, 38, 38, 255),
};
constexpr int kTintTableLength = 24;  // the eight colours three times

}  // namespace

std::vector<float> fixedEnemyHealth() {
    return {
        50,       90,       240,      500,      15000,    1500,     3000,     6000,     9000,
        120000,   12000,    15000,    21000,    30000,    600000,   60000,    90000,    2000000,
        3000000,  4500000,  450000,   600000,   750000,   900000,   10000000, 1100000,  1250000,
        1400000,  1600000,  18000000, 1800000,  1900000,  2000000,  2222222,  21000000, 2400000,
        2500000,  18000000, 27500000, 30000000, 2700000,  2900000,  3100000,  3150000,  36000000,
        3200000,  3300000,  3500000,  3700000,  40000000, 4000000,  4200000,  4300000,  4500000,
        50000000, 5000000,  5200000,  35000000, 54000000, 55000000, 5500000,  5600000,  5700000,
        5800000,  60000000, 6000000,  6200000,  6400000,  6500000,  70000000, 7000000,  7200000,
        7400000,  7500000,  80000000, 8000000,  8200000,  60000000, 80000000, 85000000,
    };
}

void extendEnemyHealth(std::vector<float>& table, size_t count) {
    if (table.size() < kFixedHealthEntries) {
        throw std::logic_error("the endless health table lacks its set values");
    }
    // A count no larger than the table leaves it untouched, since both loops start at the old
    // size.
    const size_t first = table.size();
    for (size_t k = first; k < count; ++k) {
        table.push_back(ordinaryHealth(k));
    }
    // Each patch reads an ordinary entry, never a patched one, so the order does not matter.
    for (size_t k = first; k < count; ++k) {
        switch (k % kEndlessBlockLength) {
            case 4:
            case 9:
            case 14:
            case 17:
                table[k] = bounded(table[k - 1] * kBossFactor);
                break;
            case 18:
                // Entry 98 reads entry 96, because 97 is itself a boss; entry 99 reaches back to
                // 96 for the same reason.
                table[k] = bounded(table[k - 2] * kBossFactor * kGrowth);
                break;
            case 19:
                table[k] = bounded(table[k - 3] * kBossFactor * kGrowth * kGrowth);
                break;
            default:
                break;
        }
    }
}

engine::Color endlessTint(int block) {
    // The second remainder brings a negative block into range: -1 becomes 23 and picks the last
    // colour, while block 9 picks the second.
    const int entry = ((block % kTintTableLength) + kTintTableLength) % kTintTableLength;
    return kTints[static_cast<size_t>(entry % static_cast<int>(kTints.size()))];
}

int endlessTemplateIndex(int waveIndex) {
    const int position = waveIndex % kEndlessBlockLength;
    const int block = waveIndex / kEndlessBlockLength;
    if (position == 18) {
        // Index 38 is position 18 of block 1 and gives 20; index 78, in block 3, is back at 18.
        return 18 + 2 * (block % 3);
    }
    if (position == 19) {
        return 19 + 2 * (block % 3);
    }
    return position;
}

}  // namespace game
