/*
 * Draws the collected widgets in order, each blended over what is already on the picture. A
 * widget's own parts are a range in one shared list of shows, and the kind of each show selects
 * stretching a picture or writing text. The widget's alpha multiplies the alpha of each part's
 * colour. Texel tables and wrapped lines live in the draw order, so they are reused from one draw
 * to the next.
 */
#include "platform/drawing/widget_drawing.h"

#include <algorithm>
#include <bit>
#include <cmath>

#include "platform/content/assets.h"
#include "platform/content/content.h"
#include "platform/core/object.h"
#include "platform/core/world.h"
#include "platform/drawing/blend.h"
#include "platform/drawing/draw_order.h"
#include "platform/drawing/picture.h"
#include "platform/drawing/pixel_font.h"
#include "platform/drawing/sprite_drawing.h"
#include "platform/drawing/texel_picks.h"
#include "platform/ui/ui_widgets.h"
#include "platform/ui/video_player.h"

namespace engine {

namespace {

// A picture stretched over a screen rectangle (nearest texel); a sprite without pixels, or
// none, fills it with the colour alone.
void stretch(Picture& picture, const ScreenRect& rect, const Sprite* sprite, Color color, TexelTables& tables) {
  if (rect.size.x <= 0 || rect.size.y <= 0) return;
  const PixelSpan s = pixelsUnder(rect.min.x, rect.min.y, rect.size.x, rect.size.y, picture.width, picture.height);
  if (s.empty()) return;
  const FixedTint tint = FixedTint::of(color);
  if (tint.a <= 0) return;  // shows nothing (a fade panel at rest)
  if (!sprite || sprite->pixels.empty()) return fillTinted(picture, s, tint);
  TexelPicks picks(tables);
  // Size and corner must both match for this shortcut; a rectangle of the sprite's size at x =
  // 10.5 goes through the sums below.
  if (rect.size.x == sprite->width && rect.size.y == sprite->height && rect.min.x == std::floor(rect.min.x) &&
      rect.min.y == std::floor(rect.min.y)) {
    // Unstretched on whole pixels: span pixel k shows texel k, as the sums below give.
    picks.columnsInStep(s.x0, s.x1, s.x0 - static_cast<int>(rect.min.x), 1);
    picks.rowsInStep(s.y0, s.y1, s.y0 - static_cast<int>(rect.min.y), 1);
  } else {
    // Takes the texel under the pixel's centre: a 50 texel sprite on a 100 pixel rectangle
    // starting at 10 shows at x = 13 the texel 3.5 / 100 * 50 = 1.75, so column 1. The clamp holds
    // the edges inside the sprite when rounding goes over.
    picks.pickColumns(s.x0, s.x1, [&](int x) {
      return std::clamp(static_cast<int>((x + 0.5 - rect.min.x) / rect.size.x * sprite->width), 0, sprite->width - 1);
    });
    picks.pickRows(s.y0, s.y1, [&](int y) {
      return std::clamp(static_cast<int>((y + 0.5 - rect.min.y) / rect.size.y * sprite->height), 0, sprite->height - 1);
    });
  }
  for (int y = s.y0; y < s.y1; ++y)
    picks.draw(&picture.pixels[static_cast<std::size_t>(y) * picture.width + s.x0], *sprite, picks.row(y), tint);
}

void drawText(Picture& picture, const ScreenRect& rect, const Text& text, float alpha, DrawOrder::Lines& kept) {
  using namespace pixel_font;
  // Glyphs grow by whole factors only, so the font size is rounded to the nearest multiple of the
  // line height, at least 1. Were the line height 10, size 24 would give (24 + 5) / 10 = 2 and
  // size 25 would give 3.
  const int scale = std::max(1, (text.fontSize + kLineHeight / 2) / kLineHeight);
  // Wrapping works in unscaled font pixels, so the rectangle's width is divided by the scale; line
  // widths are multiplied back below.
  const int maxWidth = std::max(1, static_cast<int>(rect.size.x) / scale);
  const FixedTint color = FixedTint::of({text.color.r, text.color.g, text.color.b, text.color.a * alpha});
  if (color.a <= 0) return;  // every pixel would stay as it is
  // Decoding and wrapping depend on the text and this width alone, so only these two are compared.
  // Colour, alignment and position may change every frame without a new wrap.
  if (kept.width != maxWidth || kept.text != text.text) {
    kept.text = text.text;
    kept.width = maxWidth;
    kept.lines = wrap(decode(text.text), maxWidth);
  }
  // At full alpha ink does not depend on what it covers: one colour for every pixel.
  const bool solid = color.a >= FixedTint::kAlphaOne;
  const std::uint32_t ink = overTinted(0xffu, 0xffffffffu, color);
  const auto& lines = kept.lines;
  for (std::size_t i = 0; i < lines.size(); ++i) {
    const int width = lineWidth(lines[i]) * scale;
    double x = rect.min.x;
    // Floored to stay on whole pixels: a 40 pixel line in a 101 pixel rectangle starts 30 in. A
    // line wider than the rectangle gets a negative shift and sticks out on both sides.
    if (text.alignment == TextAlignment::Center) x += std::floor((rect.size.x - width) / 2);
    if (text.alignment == TextAlignment::Right) x += rect.size.x - width;
    int penX = static_cast<int>(std::floor(x));
    const int penY = static_cast<int>(std::floor(rect.min.y)) + static_cast<int>(i) * kLineHeight * scale;
    for (char32_t c : lines[i]) {
      const Glyph& g = glyph(c);
      // Keeps only the bits within the glyph's width, 0x1f for width 5; from 16 on, all 16 bits
      // count.
      const unsigned inkOfRow = g.width >= 16 ? 0xffffu : (1u << g.width) - 1;
      for (int gy = 0; gy < kGlyphHeight; ++gy)
        for (unsigned bits = g.rows[gy] & inkOfRow; bits; bits &= bits - 1) {  // ink pixels, left to right
          // Bit 0 is the leftmost pixel. The loop drops the lowest set bit each turn, so a row of
          // binary 1010 draws columns 1 and 3 and costs nothing for the gaps.
          const int gx = std::countr_zero(bits);
          for (int dy = 0; dy < scale; ++dy)
            for (int dx = 0; dx < scale; ++dx) {
              const int px = penX + gx * scale + dx, py = penY + gy * scale + dy;
              // Text is cut at the picture's edges, not at its rectangle, so lines past the bottom
              // of the rectangle still show.
              if (px < 0 || py < 0 || px >= picture.width || py >= picture.height) continue;
              std::uint32_t& to = picture.pixels[static_cast<std::size_t>(py) * picture.width + px];
              to = solid ? ink : overTinted(to, 0xffffffffu, color);
            }
        }
      penX += (g.width + kLetterGap) * scale;
    }
  }
}

// Null when the world has no content; the kind name given to the lookup is what the cast relies
// on.
const Sprite* namedSprite(World& world, const std::string& name) {
  return world.content() ? static_cast<const Sprite*>(world.content()->findAsset(AssetKind<Sprite>::name, name)) : nullptr;
}

}  // namespace

void drawWidgets(Picture& picture, World& world, DrawOrder& order) {
  using Kind = DrawOrder::Show::Kind;
  for (std::size_t i = 0; i < order.widgets.size(); ++i) {
    const DrawOrder::WidgetParts* parts = order.widgets[i].parts;
    if (!parts || parts->showsBegin == parts->showsEnd) continue;
    const float alpha = widgetAlpha(order, i);
    if (alpha <= 0) continue;
    const ScreenRect& rect = order.widgets[i].rect;
    for (std::uint32_t s = parts->showsBegin; s < parts->showsEnd; ++s) {
      const DrawOrder::Show& show = order.shows[s];
      // Asked at draw time, so a component switched off after being collected is left out.
      if (!show.component->isActiveAndEnabled()) continue;
      if (show.kind == Kind::Image) {
        const auto& image = static_cast<const Image&>(*show.component);
        stretch(picture, rect, image.sprite, {image.color.r, image.color.g, image.color.b, image.color.a * alpha},
                order.texels);
      } else if (show.kind == Kind::RawImage) {
        const auto& raw = static_cast<const RawImage&>(*show.component);
        // No texture shows the colour; a name with no picture behind it (a film not playing) shows nothing.
        const Sprite* texture = raw.texture.empty()                        ? nullptr
                                : raw.texture == VideoPlayer::kVideoTexture ? world.devices().video().picture()
                                                                            : namedSprite(world, raw.texture);
        // An empty name gets here with a null texture, which makes stretch fill the rectangle with
        // the colour.
        if (raw.texture.empty() || texture)
          stretch(picture, rect, texture, {raw.color.r, raw.color.g, raw.color.b, raw.color.a * alpha}, order.texels);
      } else {
        drawText(picture, rect, static_cast<const Text&>(*show.component), alpha, order.lines[show.lines]);
      }
    }
  }
}

}  // namespace engine
