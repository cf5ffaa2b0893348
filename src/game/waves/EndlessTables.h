#pragma once

#include <cstddef>
#include <vector>

#include "engine/render/Color.h"

namespace game {

/// Waves in one block of the endless schedule; the boss positions and the tint repeat per block.
inline constexpr int kEndlessBlockLength = 20;
/// Entries of the endless health table that are set values rather than computed.
inline constexpr size_t kFixedHealthEntries = 80;
/// Entries the table holds after the battle's first frame (waves 1 to 280).
inline constexpr size_t kBuiltHealthEntries = 280;
/// Endless templates: one per position of a block, then the alternatives for positions 18 and 19.
inline constexpr size_t kEndlessTemplateCount = 24;

/// The 80 set start-health values of the endless waves 1 to 80.
std::vector<float> fixedEnemyHealth();

/// Appends entries to the health table until it holds `count` of them. From entry 80 on each
/// entry is 8200000 × 1.03^(k − 79), in single precision; then boss positions of a block of 20
/// (k mod 20 = 4, 9, 14, 17, 18, 19) become ten times the ordinary entry before them, the last
/// two growing by another 1.03 each. Values that would overflow a float stay at the largest one.
/// `table` must already hold the fixed entries.
void extendEnemyHealth(std::vector<float>& table, size_t count);

/// The colour of the endless tint for block `block` (wave index div 20); the table of 24 repeats
/// past its end.
engine::Color endlessTint(int block);
/// The shade of the endless templates outside the endless difficulty.
inline constexpr engine::Color kUntintedEnemy = engine::Color::fromBytes(145, 145, 145, 255);

/// The endless template of wave index `waveIndex` (wave number − 1): its position in the block,
/// with positions 18 and 19 taking turns with the alternatives 20/22 and 21/23 by block.
int endlessTemplateIndex(int waveIndex);

}  // namespace game
