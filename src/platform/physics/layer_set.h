#pragma once
// A set of layers for queries and probes. Content names the layers ("Solid", "Pushable"), so a
// reordered layer list in the project settings never silently changes what a probe sees.
#include <cstdint>

namespace engine {

using LayerMask = std::uint32_t;  // bit n: layer n

struct LayerSet {
  LayerMask bits = 0;
  constexpr LayerSet() = default;
  constexpr LayerSet(LayerMask mask) : bits(mask) {}
  constexpr operator LayerMask() const { return bits; }
  constexpr bool operator==(const LayerSet&) const = default;
};

}  // namespace engine
