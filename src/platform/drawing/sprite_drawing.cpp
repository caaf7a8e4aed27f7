#include "platform/drawing/sprite_drawing.h"

#include <algorithm>
#include <cmath>

#include "platform/core/object.h"
#include "platform/drawing/blend.h"
#include "platform/drawing/camera.h"
#include "platform/drawing/picture.h"
#include "platform/drawing/pixel_span.h"
#include "platform/drawing/sprite_renderer.h"
#include "platform/drawing/texel_picks.h"

namespace engine {

namespace {

Color operator*(Color a, Color b) { return {a.r * b.r, a.g * b.g, a.b * b.b, a.a * b.a}; }

double wrapUnit(double v) { return v - std::floor(v); }

}  // namespace

SpritePlace placeSprite(const CameraView& view, const SpriteRenderer& renderer) {
  const Sprite& sprite = *renderer.sprite;
  const GameObject& object = renderer.gameObject();
  const Vec3 scale = object.worldScale();
  if (sprite.width <= 0 || sprite.height <= 0 || scale.x == 0 || scale.y == 0) return {};
  const Vec3 at = object.position();
  const double worldLeft = at.x - sprite.pivot.x * sprite.width * scale.x;
  const double worldRight = at.x + (1 - sprite.pivot.x) * sprite.width * scale.x;
  const double worldBottom = at.y - sprite.pivot.y * sprite.height * scale.y;
  const double worldTop = at.y + (1 - sprite.pivot.y) * sprite.height * scale.y;
  SpritePlace place;
  place.left = std::round(view.screenX(std::min(worldLeft, worldRight)));
  place.top = std::round(view.screenY(std::max(worldBottom, worldTop)));
  place.width = std::abs(worldRight - worldLeft) * view.pixelsPerUnit;
  place.height = std::abs(worldTop - worldBottom) * view.pixelsPerUnit;
  place.span = pixelsUnder(place.left, place.top, place.width, place.height, view.width, view.height);
  return place;
}

void fillTinted(Picture& picture, const PixelSpan& span, const FixedTint& tint) {
  for (int y = span.y0; y < span.y1; ++y) {
    std::uint32_t* row = &picture.pixels[static_cast<std::size_t>(y) * picture.width];
    for (int x = span.x0; x < span.x1; ++x) row[x] = overTinted(row[x], 0xffffffffu, tint);
  }
}

namespace {

// The texel each pixel of the span shows, sums worked out pixel by pixel.
void pickTexels(TexelPicks& picks, const SpritePlace& place, const Sprite& sprite, Vec2 offset, bool mirrorX, bool mirrorY) {
  const PixelSpan& s = place.span;
  picks.pickColumns(s.x0, s.x1, [&](int x) {
    const double across = (x + 0.5 - place.left) / place.width;
    const double fromLeft = wrapUnit((mirrorX ? 1 - across : across) + offset.x);
    return std::min(sprite.width - 1, static_cast<int>(fromLeft * sprite.width));
  });
  picks.pickRows(s.y0, s.y1, [&](int y) {
    const double down = (y + 0.5 - place.top) / place.height;  // 0..1 from the picture's top edge on screen
    const double fromBottom = wrapUnit((mirrorY ? down : 1 - down) + offset.y);
    return sprite.height - 1 - std::min(sprite.height - 1, static_cast<int>(fromBottom * sprite.height));
  });
}

// The sprite's texels over its span; with `clear`, as the first thing drawn on a picture not
// cleared yet, painting `*clear` wherever the sprite leaves the background showing. That takes
// an untinted sprite with runs whose columns follow its rows; false, with nothing drawn, if not.
bool drawTexels(Picture& picture, const SpritePlace& place, const SpriteRenderer& renderer, TexelTables& tables,
                const std::uint32_t* clear) {
  const PixelSpan& s = place.span;
  const Sprite& sprite = *renderer.sprite;
  const FixedTint tint = FixedTint::of(renderer.color * renderer.materialColor());
  if (clear && (s.empty() || !tint.white() || !sprite.runs.cover(sprite.height))) return false;
  if (s.empty() || tint.a <= 0) return true;
  if (sprite.pixels.empty()) {
    fillTinted(picture, s, tint);
    return true;
  }
  const Vec3 scale = renderer.gameObject().worldScale();
  const Vec2 offset = renderer.textureOffset("_MainTex");
  const bool mirrorX = (scale.x < 0) != renderer.flipX;
  const bool mirrorY = (scale.y < 0) != renderer.flipY;
  TexelPicks picks(tables);
  if (place.width == sprite.width && place.height == sprite.height && offset.x == 0 && offset.y == 0) {
    // One texel per pixel: span pixel k of a row shows texel k (or, mirrored, the k-th from the
    // far end), as the sums below give, since (k + 0.5) / w * w stays within (k, k + 1).
    const int left = static_cast<int>(place.left), top = static_cast<int>(place.top);  // whole pixels
    const int column = s.x0 - left, row = s.y0 - top;
    picks.columnsInStep(s.x0, s.x1, mirrorX ? sprite.width - 1 - column : column, mirrorX ? -1 : 1);
    picks.rowsInStep(s.y0, s.y1, mirrorY ? sprite.height - 1 - row : row, mirrorY ? -1 : 1);
  } else {
    pickTexels(picks, place, sprite, offset, mirrorX, mirrorY);
  }
  if (clear && !picks.followRow()) return false;
  for (int y = clear ? 0 : s.y0; y < (clear ? picture.height : s.y1); ++y) {
    std::uint32_t* to = &picture.pixels[static_cast<std::size_t>(y) * picture.width];
    if (clear && paintClearOutside(to, picture.width, y, s, *clear)) continue;
    picks.draw(to + s.x0, sprite, picks.row(y), tint, clear);
  }
  return true;
}

}  // namespace

void drawSprite(Picture& picture, const SpritePlace& place, const SpriteRenderer& renderer, TexelTables& tables) {
  drawTexels(picture, place, renderer, tables, nullptr);
}

bool drawSpriteOnClear(Picture& picture, const SpritePlace& place, const SpriteRenderer& renderer,
                       TexelTables& tables, std::uint32_t clear) {
  return drawTexels(picture, place, renderer, tables, &clear);
}

}  // namespace engine
