#pragma once

#include <cstdio>
#include <cstdlib>

// Stops the fuzzer with a message when a property every input must keep does not hold.
#define FUZZ_CHECK(condition, what)                                                        \
    do {                                                                                   \
        if (!(condition)) {                                                                \
            std::fprintf(stderr, "%s:%d: %s: %s\n", __FILE__, __LINE__, #condition, what); \
            std::abort();                                                                  \
        }                                                                                  \
    } while (false)
