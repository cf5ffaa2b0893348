#pragma once

// Included first by every source of the sound synthesis. The game makes all its sounds at start,
// in every build: unoptimised (debug and sanitizer builds, where the tests run) that alone would
// take many seconds, so these sources are optimised even there. Optimised builds are left as
// they are. The pragma applies to the rest of the including file only.
#if defined(__GNUC__) && !defined(__clang__) && !defined(__OPTIMIZE__)
#pragma GCC optimize("O2", "inline")
#endif
