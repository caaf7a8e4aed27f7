/*
 * Composes a frame on the CPU: the camera's view and background come first, then sprites and tile
 * layers are painted back to front, then widgets go over them. The lists in the picture's `order`
 * link the steps, so each collecting call must run before the drawing that reads it. Drawing into
 * the same picture again reuses its lists and pixel buffer.
 */
#include "platform/drawing/picture.h"

#include <algorithm>
#include <cmath>

#include "platform/core/world.h"
#include "platform/drawing/camera.h"
#include "platform/drawing/sprite_drawing.h"
#include "platform/drawing/texel_picks.h"
#include "platform/drawing/tile_layer.h"
#include "platform/drawing/widget_drawing.h"

namespace engine {

namespace {

std::uint32_t opaqueColor(Color c) {
  // Clamping first keeps a channel within its 8 bits; 0.5 gives 127.5, which rounds to 128 (0x80).
  // The colour's own alpha is ignored.
  auto channel = [](float v) { return static_cast<std::uint32_t>(std::lround(clamp01(v) * 255)); };
  return channel(c.r) << 24 | channel(c.g) << 16 | channel(c.b) << 8 | 0xffu;
}

}  // namespace

std::vector<GameObject*> widgetsInDrawOrder(World& world) {
  DrawOrder order;
  collectWidgets(world, order);
  std::vector<GameObject*> objects;
  for (const DrawOrder::Widget& widget : order.widgets) objects.push_back(widget.object);
  return objects;
}

void drawPicture(World& world, Picture& picture) {
  const Settings& settings = world.settings();
  picture.width = settings.nativeWidth;
  picture.height = settings.nativeHeight;
  // At an unchanged size this keeps the last frame's pixels, so the first draw or the fill below
  // must write the whole buffer.
  picture.pixels.resize(static_cast<std::size_t>(picture.width) * picture.height);
  Color background;
  const CameraView view = mainCameraView(world, &background);
  const std::uint32_t clear = opaqueColor(background);
  DrawOrder& order = picture.order;
  collectDrawables(world, view, order);
  // What is drawn first clears only what it leaves showing, where it can.
  auto next = order.sorted.begin();
  const auto end = order.sorted.end();
  auto drawnOnClear = [&](const DrawOrder::Entry& d) {
    return d.sprite ? drawSpriteOnClear(picture, {d.left, d.top, d.width, d.height, d.span}, *d.sprite, order.texels, clear)
                    : drawTileLayerOnClear(picture, *d.tiles, d.left, d.top, view.pixelsPerUnit, clear);
  };
  // `next` advances only on success; a refused entry is drawn by the loop below, over the filled
  // background.
  if (next != end && drawnOnClear(order.entries[*next]))
    ++next;
  else
    std::fill(picture.pixels.begin(), picture.pixels.end(), clear);
  for (; next != end; ++next) {
    const DrawOrder::Entry& d = order.entries[*next];
    if (d.sprite)
      drawSprite(picture, {d.left, d.top, d.width, d.height, d.span}, *d.sprite, order.texels);
    else
      drawTileLayer(picture, *d.tiles, d.left, d.top, view.pixelsPerUnit);
  }
  collectWidgets(world, order);
  drawWidgets(picture, world, order);
}

Picture drawPicture(World& world) {
  Picture picture;
  drawPicture(world, picture);
  return picture;
}

}  // namespace engine
