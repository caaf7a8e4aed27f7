#pragma once
// The frame's picture, drawn in software at the native resolution: what the main camera sees of
// the sprite renderers, then the screen-space widgets over it. Backends only present it, and a
// screenshot or a test reads it without a window.
#include <cstdint>
#include <vector>

#include "platform/drawing/draw_order.h"

namespace engine {

class World;
class GameObject;

struct Picture {
  int width = 0, height = 0;
  std::vector<std::uint32_t> pixels;  // RGBA8, 0xRRGGBBAA, row 0 on top; always opaque
  std::uint32_t at(int x, int y) const { return pixels[static_cast<std::size_t>(y) * width + x]; }
  DrawOrder order;  // what drawing into this picture collected last, reused by the next draw
};

// Draws what the world shows now into `picture` (resized to the native resolution).
void drawPicture(World& world, Picture& picture);
Picture drawPicture(World& world);

// Objects under canvases in play, in the order their widgets are drawn: canvases by ascending
// sorting order, each tree parent first, children in order. Later ones lie on top.
std::vector<GameObject*> widgetsInDrawOrder(World& world);

}  // namespace engine
