#pragma once

#include <cstdint>

namespace engine {

// The game's one random source. Same seed, same draws on every platform and standard library:
// the generator (splitmix64 seeding a xoshiro256**) and the mappings to ranges are our own.
class Random {
public:
  explicit Random(uint64_t seed = 0);
  void seed(uint64_t s);

  int range(int minInclusive, int maxExclusive);  // returns min when max <= min
  float range(float minInclusive, float maxInclusive);
  float value();  // 0..1, both included

private:
  uint64_t next();

  uint64_t state_[4];
};

}  // namespace engine
