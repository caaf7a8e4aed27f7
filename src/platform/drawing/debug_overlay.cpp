/*
 * Turns the world into coloured line segments and paints them over a picture. collectDebugLines
 * gathers the segments in world units, from colliders and from the debugLines entry of a
 * component's type; drawDebugOverlay then maps them through the main camera and plots them pixel
 * by pixel. Segments are painted in the order gathered, so where two cross the later one shows.
 */
#include "platform/drawing/debug_overlay.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdlib>

#include "platform/core/object.h"
#include "platform/core/registry.h"
#include "platform/core/world.h"
#include "platform/drawing/camera.h"
#include "platform/drawing/picture.h"
#include "platform/physics/collider2d.h"

namespace engine {

namespace {

constexpr int kCircleSegments = 24;

// Packs to 0xRRGGBBAA with alpha forced to 255, so the colour's own alpha is ignored. A channel of
// 0.5 gives 127.5, which rounds to 128.
std::uint32_t opaque(Color c) {
  auto channel = [](float v) { return static_cast<std::uint32_t>(std::lround(std::clamp(v, 0.0f, 1.0f) * 255)); };
  return channel(c.r) << 24 | channel(c.g) << 16 | channel(c.b) << 8 | 0xffu;
}

void addCollider(const Collider2D& collider, DebugLines& lines) {
  const GameObject& object = collider.gameObject();
  const Vec3 scale = object.worldScale();
  bool valid = false;
  const ColliderShape shape = collider.shapeAt({scale.x, scale.y}, valid);
  if (!valid) return;
  const Vec3 at = object.position();
  // The offset is scaled like the shape: an offset of 2 at scale 3 moves the centre by 6.
  const Vec2 centre{at.x + collider.offset().x * scale.x, at.y + collider.offset().y * scale.y};
  const Color color = collider.isTrigger() ? kDebugTriggerColor : kDebugSolidColor;
  if (shape.circle)
    lines.circle(centre, shape.radius, color);
  else
    lines.box(centre, shape.halfSize, color);
}

// Every pixel a segment crosses, clipped to the picture.
void plot(Picture& picture, const CameraView& view, const DebugLines::Segment& s) {
  const double ends[] = {view.screenX(s.from.x), view.screenY(s.from.y), view.screenX(s.to.x), view.screenY(s.to.y)};
  // A segment far off screen (or not a number) is not walked pixel by pixel.
  const double reach = 4.0 * std::max(picture.width, picture.height);
  // Negated because comparisons with not-a-number are false; it also keeps the int casts below in
  // range.
  for (double e : ends)
    if (!(std::abs(e) <= reach)) return;
  int x0 = static_cast<int>(std::floor(ends[0])), y0 = static_cast<int>(std::floor(ends[1]));
  const int x1 = static_cast<int>(std::floor(ends[2])), y1 = static_cast<int>(std::floor(ends[3]));
  const std::uint32_t color = opaque(s.color);
  // Bresenham's walk, with dy held negative. From (0,0) to (3,1) the error starts at 3 - 1 = 2 and
  // the pixels are (0,0), (1,0), (2,1), (3,1). Both tests below use `twice`, read before either
  // step changes the error.
  const int dx = std::abs(x1 - x0), dy = -std::abs(y1 - y0);
  const int sx = x0 < x1 ? 1 : -1, sy = y0 < y1 ? 1 : -1;
  for (int error = dx + dy;;) {
    // Pixels outside are skipped but the walk goes on, since the segment may still enter the
    // picture.
    if (x0 >= 0 && y0 >= 0 && x0 < picture.width && y0 < picture.height)
      picture.pixels[static_cast<std::size_t>(y0) * picture.width + x0] = color;
    if (x0 == x1 && y0 == y1) break;
    const int twice = 2 * error;
    if (twice >= dy) {
      error += dy;
      x0 += sx;
    }
    if (twice <= dx) {
      error += dx;
      y0 += sy;
    }
  }
}

}  // namespace

void DebugLines::box(Vec2 c, Vec2 h, Color color) {
  const Vec2 corners[] = {{c.x - h.x, c.y - h.y}, {c.x + h.x, c.y - h.y}, {c.x + h.x, c.y + h.y}, {c.x - h.x, c.y + h.y}};
  for (int i = 0; i < 4; ++i) line(corners[i], corners[(i + 1) % 4], color);
}

void DebugLines::circle(Vec2 centre, float radius, Color color) {
  auto at = [&](int i) {
    const double angle = 2 * 3.14159265358979323846 * i / kCircleSegments;
    return Vec2{centre.x + radius * static_cast<float>(std::cos(angle)), centre.y + radius * static_cast<float>(std::sin(angle))};
  };
  // The last side ends at at(24), a full turn, which closes the ring; each side spans 15 degrees.
  for (int i = 0; i < kCircleSegments; ++i) line(at(i), at(i + 1), color);
}

DebugLines collectDebugLines(World& world) {
  DebugLines lines;
  for (GameObject* object : world.objects()) {
    if (!object->inPlay()) continue;
    for (auto& component : object->components()) {
      if (!component->isActiveAndEnabled()) continue;
      if (auto* collider = dynamic_cast<const Collider2D*>(component.get())) addCollider(*collider, lines);
      const TypeInfo* type = component->type();
      // The table casts back from the component's own address (single inheritance).
      if (type && type->table.debugLines) type->table.debugLines(static_cast<const void*>(component.get()), lines);
    }
  }
  return lines;
}

void drawDebugOverlay(World& world, Picture& picture) {
  const CameraView view = mainCameraView(world);
  const auto lines = collectDebugLines(world);  // kept: a loop over a temporary's member outlives it
  for (const auto& segment : lines.segments()) plot(picture, view, segment);
}

}  // namespace engine
