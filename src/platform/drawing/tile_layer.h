#pragma once
// One tile layer of a room: a grid of a tileset's tiles whose top-left corner sits at its
// object's position (one pixel is one world unit, the layer does not scale). Tiles are static:
// the layer is drawn once into a picture of its own, which every frame then copies, only the
// part the camera sees.
#include <cstdint>
#include <string>
#include <vector>

#include "platform/content/tileset.h"
#include "platform/core/component.h"
#include "platform/core/fields.h"
#include "platform/drawing/pixel_runs.h"

namespace engine {

struct Picture;

class TileLayer : public Component {
 public:
  const Tileset* tileset = nullptr;
  int width = 0;            // tiles per row
  std::vector<int> tiles;   // tile ids, row by row from the top; -1 leaves a cell empty
  std::string sortingLayer = "Default";
  int sortingOrder = 0;

  static void describe(Describe<TileLayer>& d);

  // The whole layer as one picture (transparent where no tile is), made on first use.
  const Sprite& picture() const;

  // Each picture row as runs of like pixels, across tiles, so drawing copies opaque runs
  // whole, skips clear ones and blends only translucent pixels.
  const PixelRuns& runs() const;

 private:
  void bake() const;
  mutable Sprite baked_;
  mutable PixelRuns runs_;
  mutable bool isBaked_ = false;
};

// Copies the part of the layer's picture that falls on `picture`, its top-left corner at the
// screen point (left, top) and `pixelsPerUnit` screen pixels per world unit; blends source over.
void drawTileLayer(Picture& picture, const TileLayer& layer, double left, double top, double pixelsPerUnit);
// The same as the first thing drawn on a picture not cleared yet: every pixel the layer leaves
// showing gets `clear` (opaque), as if the picture had been cleared to it first. False, with
// nothing drawn, unless the layer lands one texel per pixel with its corner on a whole pixel.
bool drawTileLayerOnClear(Picture& picture, const TileLayer& layer, double left, double top, double pixelsPerUnit,
                          std::uint32_t clear);

}  // namespace engine
