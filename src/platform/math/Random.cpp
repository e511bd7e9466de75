// The seeded generator.
#include "platform/math/Random.h"

#include <random>

namespace lb::Random {
namespace {
// Draws all random numbers from one shared generator that starts from seed 1, so even runs that
// never call SetSeed repeat, provided the calls come in the same order.
std::mt19937& Generator() {
    static std::mt19937 g(1);
    return g;
}
}  // namespace

void SetSeed(std::uint32_t seed) {
    Generator().seed(seed);
}

float Range(float min, float max) {
    // Keeps the top 24 bits, which a float holds exactly, so u stays below 1.
    const float u = float(Generator()() >> 8) / float(1u << 24);
    return min + (max - min) * u;
}

int Range(int min, int max) {
    if (max <= min) return min;
    return min + int(Generator()() % std::uint32_t(max - min));
}

}  // namespace lb::Random
