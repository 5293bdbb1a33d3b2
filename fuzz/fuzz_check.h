// A check that holds in every build type: a fuzz target reports a broken property by
// aborting, which libFuzzer records as a crash with the input that caused it.
#pragma once

#include <cstddef>
#include <cstdio>
#include <cstdlib>

#define FUZZ_CHECK(condition)                                                                      \
    do {                                                                                           \
        if (!(condition)) {                                                                        \
            std::fprintf(stderr, "%s:%d: property broken: %s\n", __FILE__, __LINE__, #condition);  \
            std::abort();                                                                          \
        }                                                                                          \
    } while (false)

// That `less` is a strict weak ordering on the names, and a total one: no name before
// itself, no two names each before the other, names neither before the other equal, and
// the order transitive.
template <typename Name, size_t N, typename Less>
void checkTotalOrder(const Name (&names)[N], const Less& less)
{
    for (const Name& a : names) {
        FUZZ_CHECK(!less(a, a));
        for (const Name& b : names) {
            FUZZ_CHECK(!(less(a, b) && less(b, a)));
            if (!less(a, b) && !less(b, a))
                FUZZ_CHECK(a == b);
            for (const Name& c : names) {
                if (less(a, b) && less(b, c))
                    FUZZ_CHECK(less(a, c));
            }
        }
    }
}
