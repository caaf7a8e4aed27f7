#pragma once
// What a picture's last draw collected of the room, kept with the picture: the next draw refills
// the same storage (no allocation once it has grown) and sorts again only when what it collected
// differs from the last frame's.
#include <cstddef>
#include <cstdint>
#include <vector>

namespace engine {

class SpriteRenderer;
class TileLayer;

struct DrawOrder {
  // One sprite or one tile layer that the camera sees, with its drawing keys.
  struct Entry {
    const SpriteRenderer* sprite = nullptr;
    const TileLayer* tiles = nullptr;
    int layer = 0, order = 0;
    float z = 0;
    bool sameKeys(const Entry& o) const {
      return sprite == o.sprite && tiles == o.tiles && layer == o.layer && order == o.order && z == o.z;
    }
  };
  std::vector<Entry> entries, lastEntries;  // in creation order: this draw's, the last one's
  std::vector<std::uint32_t> sorted;       // indices into `entries`, in drawing order
  std::vector<int> columns;                // a sprite's texel column for each screen column
  std::size_t coveredPixels = 0;           // screen pixels under the collected sprites and tiles
};

}  // namespace engine
