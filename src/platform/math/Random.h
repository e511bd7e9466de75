// Random: the engine's one seeded generator, so that runs with the same seed repeat exactly.
#pragma once

#include <cstdint>

namespace lb::Random {

void SetSeed(std::uint32_t seed);
/// A float in [min, max).
float Range(float min, float max);
/// An integer in [min, max) (min when the range is empty).
int Range(int min, int max);

}  // namespace lb::Random
