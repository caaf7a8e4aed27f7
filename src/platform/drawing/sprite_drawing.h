#pragma once
// A sprite renderer's picture at its object: where it lands on screen, and its texels drawn there.
#include <cstdint>

#include "platform/drawing/pixel_span.h"

namespace engine {

struct CameraView;
struct Picture;
class SpriteRenderer;
struct FixedTint;
struct TexelTables;

// Where a sprite lands on screen: edges on whole pixels, so every texel covers the same number
// of pixels. Empty when the sprite shows nothing (no size, a zero scale, out of the view).
struct SpritePlace {
  double left = 0, top = 0, width = 0, height = 0;
  PixelSpan span;
};

SpritePlace placeSprite(const CameraView& view, const SpriteRenderer& renderer);

// The pivot on the object's position, scaled (mirrored by a negative scale) by the object's
// world scale, its texture shifted by the "_MainTex" offset and repeated. `tables` is storage
// for the texel picked for each screen column and row.
void drawSprite(Picture& picture, const SpritePlace& place, const SpriteRenderer& renderer, TexelTables& tables);

// The same as the first thing drawn on a picture not cleared yet: every pixel the sprite leaves
// showing gets `clear` (opaque), as if the picture had been cleared to it first. That takes an
// untinted content sprite (one with runs) drawn unscaled; false, with nothing drawn, for others.
bool drawSpriteOnClear(Picture& picture, const SpritePlace& place, const SpriteRenderer& renderer,
                       TexelTables& tables, std::uint32_t clear);

// The colour alone over a span (a picture without pixels).
void fillTinted(Picture& picture, const PixelSpan& span, const FixedTint& tint);

}  // namespace engine
