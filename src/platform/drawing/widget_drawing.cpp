#include "platform/drawing/widget_drawing.h"

#include <algorithm>
#include <cmath>

#include "platform/content/assets.h"
#include "platform/content/content.h"
#include "platform/core/object.h"
#include "platform/core/world.h"
#include "platform/drawing/blend.h"
#include "platform/drawing/picture.h"
#include "platform/drawing/pixel_font.h"
#include "platform/drawing/sprite_drawing.h"
#include "platform/drawing/texel_columns.h"
#include "platform/ui/ui_widgets.h"
#include "platform/ui/video_player.h"

namespace engine {

namespace {

// A picture stretched over a screen rectangle (nearest texel); a sprite without pixels, or
// none, fills it with the colour alone.
void stretch(Picture& picture, const ScreenRect& rect, const Sprite* sprite, Color color, std::vector<int>& columns) {
  if (rect.size.x <= 0 || rect.size.y <= 0) return;
  const PixelSpan s = pixelsUnder(rect.min.x, rect.min.y, rect.size.x, rect.size.y, picture.width, picture.height);
  if (s.empty()) return;
  const FixedTint tint = FixedTint::of(color);
  if (tint.a <= 0) return;  // shows nothing (a fade panel at rest)
  if (!sprite || sprite->pixels.empty()) return fillTinted(picture, s, tint);
  TexelColumns cols(columns);
  cols.pick(s.x0, s.x1, [&](int x) {
    return std::clamp(static_cast<int>((x + 0.5 - rect.min.x) / rect.size.x * sprite->width), 0, sprite->width - 1);
  });
  for (int y = s.y0; y < s.y1; ++y) {
    const int row = std::clamp(static_cast<int>((y + 0.5 - rect.min.y) / rect.size.y * sprite->height), 0, sprite->height - 1);
    cols.draw(&picture.pixels[static_cast<std::size_t>(y) * picture.width + s.x0],
              &sprite->pixels[static_cast<std::size_t>(row) * sprite->width], tint);
  }
}

// A widget without a rectangle of its own covers its parent's, or the whole screen.
ScreenRect widgetRect(const GameObject& object, const Settings& settings) {
  if (const auto* rect = object.getComponentInParent<UiRect>()) return rect->screenRect();
  return {{0, 0}, {static_cast<float>(settings.nativeWidth), static_cast<float>(settings.nativeHeight)}};
}

void drawText(Picture& picture, const ScreenRect& rect, const Text& text, float alpha) {
  using namespace pixel_font;
  const int scale = std::max(1, (text.fontSize + kLineHeight / 2) / kLineHeight);
  const int maxWidth = std::max(1, static_cast<int>(rect.size.x) / scale);
  const FixedTint color = FixedTint::of({text.color.r, text.color.g, text.color.b, text.color.a * alpha});
  const auto lines = wrap(decode(text.text), maxWidth);
  for (std::size_t i = 0; i < lines.size(); ++i) {
    const int width = lineWidth(lines[i]) * scale;
    double x = rect.min.x;
    if (text.alignment == TextAlignment::Center) x += std::floor((rect.size.x - width) / 2);
    if (text.alignment == TextAlignment::Right) x += rect.size.x - width;
    int penX = static_cast<int>(std::floor(x));
    const int penY = static_cast<int>(std::floor(rect.min.y)) + static_cast<int>(i) * kLineHeight * scale;
    for (char32_t c : lines[i]) {
      const Glyph& g = glyph(c);
      for (int gy = 0; gy < kGlyphHeight; ++gy)
        for (int gx = 0; gx < g.width; ++gx) {
          if (!(g.rows[gy] >> gx & 1u)) continue;
          for (int dy = 0; dy < scale; ++dy)
            for (int dx = 0; dx < scale; ++dx) {
              const int px = penX + gx * scale + dx, py = penY + gy * scale + dy;
              if (px < 0 || py < 0 || px >= picture.width || py >= picture.height) continue;
              std::uint32_t& to = picture.pixels[static_cast<std::size_t>(py) * picture.width + px];
              to = overTinted(to, 0xffffffffu, color);
            }
        }
      penX += (g.width + kLetterGap) * scale;
    }
  }
}

const Sprite* namedSprite(World& world, const std::string& name) {
  return world.content() ? static_cast<const Sprite*>(world.content()->findAsset(AssetKind<Sprite>::name, name)) : nullptr;
}

}  // namespace

void drawWidgets(Picture& picture, World& world, GameObject& object, std::vector<int>& columns) {
  const float alpha = groupAlpha(object);
  if (alpha <= 0) return;
  const ScreenRect rect = widgetRect(object, world.settings());
  for (auto& component : object.components()) {
    if (!component->isActiveAndEnabled()) continue;
    if (auto* image = dynamic_cast<const Image*>(component.get())) {
      stretch(picture, rect, image->sprite, {image->color.r, image->color.g, image->color.b, image->color.a * alpha}, columns);
    } else if (auto* raw = dynamic_cast<const RawImage*>(component.get())) {
      // No texture shows the colour; a name with no picture behind it (a film not playing) shows nothing.
      const Sprite* texture = raw->texture.empty()                        ? nullptr
                              : raw->texture == VideoPlayer::kVideoTexture ? world.devices().video().picture()
                                                                           : namedSprite(world, raw->texture);
      if (raw->texture.empty() || texture)
        stretch(picture, rect, texture, {raw->color.r, raw->color.g, raw->color.b, raw->color.a * alpha}, columns);
    } else if (auto* text = dynamic_cast<const Text*>(component.get())) {
      drawText(picture, rect, *text, alpha);
    }
  }
}

}  // namespace engine
