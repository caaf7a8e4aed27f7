#pragma once
// What a picture's last draw collected of the room, kept with the picture. The world's sprite
// renderers, tile layers and canvases are searched for only when its composition changed (a
// component added, an object removed); each frame then looks at what was found, refills the
// same storage (no allocation once it has grown) and sorts again only when what it collected
// differs from the last frame's.
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "platform/drawing/pixel_span.h"

namespace engine {

class Canvas;
class GameObject;
class SpriteRenderer;
class TileLayer;
class World;
struct CameraView;

struct DrawOrder {
  // One sprite or one tile layer that the camera sees, with its drawing keys and its place on
  // screen (for a tile layer: its picture's top left corner and size in screen pixels).
  struct Entry {
    const SpriteRenderer* sprite = nullptr;
    const TileLayer* tiles = nullptr;
    int layer = 0, order = 0;
    float z = 0;
    double left = 0, top = 0, width = 0, height = 0;
    PixelSpan span;
    bool sameKeys(const Entry& o) const {
      return sprite == o.sprite && tiles == o.tiles && layer == o.layer && order == o.order && z == o.z;
    }
  };
  // A sprite renderer or tile layer of the world, in play or not, with the index of the sorting
  // layer it named when last looked at.
  struct Found {
    const SpriteRenderer* sprite = nullptr;
    const TileLayer* tiles = nullptr;
    std::string layerName;
    int layerIndex = 0;
  };

  std::uint64_t searched = 0;            // the world's composition stamp when it was searched
  std::vector<Found> found;              // in creation order
  std::vector<const Canvas*> canvases;   // each object's first canvas, in creation order
  std::vector<Entry> entries, lastEntries;  // in creation order: this draw's, the last one's
  std::vector<std::uint32_t> sorted;       // indices into `entries`, in drawing order
  std::vector<int> columns;                // a sprite's texel column for each screen column
  std::vector<const Canvas*> shownCanvases;  // this draw's canvases, in drawing order
  std::vector<GameObject*> widgets;          // this draw's widget objects, in drawing order
  std::size_t coveredPixels = 0;           // screen pixels under the collected sprites and tiles
};

// What `view` sees of the room, one sprite or one tile layer each, into `order.entries` in
// creation order; `order.sorted` then holds the drawing order set by content: sorting layer,
// order within it, then the farther (larger z) first; ties keep creation order.
void collectDrawables(World& world, const CameraView& view, DrawOrder& order);

// Objects under canvases in play, in the order their widgets are drawn, into `order.widgets`:
// canvases by ascending sorting order, each tree parent first, children in order.
void collectWidgets(World& world, DrawOrder& order);

}  // namespace engine
