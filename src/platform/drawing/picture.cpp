#include "platform/drawing/picture.h"

#include <algorithm>
#include <cmath>

#include "platform/content/assets.h"
#include "platform/drawing/blend.h"
#include "platform/drawing/camera.h"
#include "platform/content/content.h"
#include "platform/core/fields.h"
#include "platform/core/object.h"
#include "platform/drawing/pixel_font.h"
#include "platform/drawing/sprite_renderer.h"
#include "platform/drawing/tile_layer.h"
#include "platform/ui/ui_widgets.h"
#include "platform/ui/video_player.h"
#include "platform/core/world.h"

namespace engine {

namespace {

Color operator*(Color a, Color b) { return {a.r * b.r, a.g * b.g, a.b * b.b, a.a * b.a}; }

std::uint32_t packColor(Color c) {
  auto channel = [](float v) { return static_cast<std::uint32_t>(std::lround(clamp01(v) * 255)); };
  return channel(c.r) << 24 | channel(c.g) << 16 | channel(c.b) << 8 | channel(c.a);
}

constexpr std::uint32_t kWhite = 0xffffffffu;

// A rectangle of whole screen pixels, clipped to the picture.
struct PixelSpan {
  int x0, y0, x1, y1;  // x1, y1 exclusive
  bool empty() const { return x0 >= x1 || y0 >= y1; }
};

class Painter {
 public:
  Painter(Picture& picture, std::vector<int>& columns) : picture_(picture), columns_(columns) {}

  void fill(Color color) { std::fill(picture_.pixels.begin(), picture_.pixels.end(), packColor({color.r, color.g, color.b, 1})); }

  std::uint32_t& at(int x, int y) { return picture_.pixels[static_cast<std::size_t>(y) * picture_.width + x]; }
  void blend(int x, int y, const FixedTint& tint) { at(x, y) = overTinted(at(x, y), kWhite, tint); }

  // Pixels whose centres lie in [left, left + width) x [top, top + height).
  PixelSpan span(double left, double top, double width, double height) const {
    auto first = [](double edge) { return static_cast<int>(std::ceil(edge - 0.5)); };
    return {std::max(0, first(left)), std::max(0, first(top)), std::min(picture_.width, first(left + width)),
            std::min(picture_.height, first(top + height))};
  }

  // The texel column of each screen column of `s`, worked out once for all its rows.
  template <class ColumnOf>
  const int* columns(const PixelSpan& s, ColumnOf columnOf) {
    if (columns_.size() < static_cast<std::size_t>(s.x1 - s.x0)) columns_.resize(static_cast<std::size_t>(s.x1 - s.x0));
    for (int x = s.x0; x < s.x1; ++x) columns_[static_cast<std::size_t>(x - s.x0)] = columnOf(x);
    return columns_.data();
  }

  // A row of texels (`row`, picked through `cols`) over the screen row `y` of `s`; white tints
  // take the untinted blend.
  void texels(const PixelSpan& s, int y, const std::uint32_t* row, const int* cols, const FixedTint& tint) {
    std::uint32_t* to = &at(0, y);
    if (tint.white()) {
      for (int x = s.x0; x < s.x1; ++x) to[x] = over(to[x], row[cols[x - s.x0]]);
    } else {
      for (int x = s.x0; x < s.x1; ++x) to[x] = overTinted(to[x], row[cols[x - s.x0]], tint);
    }
  }
  void plain(const PixelSpan& s, const FixedTint& tint) {
    for (int y = s.y0; y < s.y1; ++y)
      for (int x = s.x0; x < s.x1; ++x) blend(x, y, tint);
  }

  // A picture stretched over a screen rectangle (nearest texel); a sprite without pixels, or
  // none, fills it with the colour alone.
  void stretch(const ScreenRect& rect, const Sprite* sprite, Color color) {
    if (rect.size.x <= 0 || rect.size.y <= 0) return;
    const PixelSpan s = span(rect.min.x, rect.min.y, rect.size.x, rect.size.y);
    if (s.empty()) return;
    const FixedTint tint = FixedTint::of(color);
    if (tint.a <= 0) return;  // shows nothing (a fade panel at rest)
    if (!sprite || sprite->pixels.empty()) return plain(s, tint);
    const int* cols = columns(s, [&](int x) {
      return std::clamp(static_cast<int>((x + 0.5 - rect.min.x) / rect.size.x * sprite->width), 0, sprite->width - 1);
    });
    for (int y = s.y0; y < s.y1; ++y) {
      const int row = std::clamp(static_cast<int>((y + 0.5 - rect.min.y) / rect.size.y * sprite->height), 0, sprite->height - 1);
      texels(s, y, &sprite->pixels[static_cast<std::size_t>(row) * sprite->width], cols, tint);
    }
  }

  int width() const { return picture_.width; }
  int height() const { return picture_.height; }

 private:
  Picture& picture_;
  std::vector<int>& columns_;
};

int sortingLayerIndex(const Settings& settings, const std::string& name) {
  auto at = [&](const std::string& n) {
    auto it = std::find(settings.sortingLayers.begin(), settings.sortingLayers.end(), n);
    return it == settings.sortingLayers.end() ? -1 : static_cast<int>(it - settings.sortingLayers.begin());
  };
  const int index = at(name);
  return index >= 0 ? index : std::max(0, at("Default"));
}

// Where a sprite lands on screen: edges on whole pixels, so every texel covers the same number
// of pixels. Empty when the sprite shows nothing (no size, a zero scale, out of the view).
struct SpritePlace {
  double left = 0, top = 0, width = 0, height = 0;
  PixelSpan span{0, 0, 0, 0};
};

SpritePlace placeSprite(const Painter& painter, const CameraView& view, const SpriteRenderer& renderer) {
  const Sprite& sprite = *renderer.sprite;
  const GameObject& object = renderer.gameObject();
  const Vec3 at = object.position();
  const Vec3 scale = object.worldScale();
  if (sprite.width <= 0 || sprite.height <= 0 || scale.x == 0 || scale.y == 0) return {};
  const double worldLeft = at.x - sprite.pivot.x * sprite.width * scale.x;
  const double worldRight = at.x + (1 - sprite.pivot.x) * sprite.width * scale.x;
  const double worldBottom = at.y - sprite.pivot.y * sprite.height * scale.y;
  const double worldTop = at.y + (1 - sprite.pivot.y) * sprite.height * scale.y;
  SpritePlace place;
  place.left = std::round(view.screenX(std::min(worldLeft, worldRight)));
  place.top = std::round(view.screenY(std::max(worldBottom, worldTop)));
  place.width = std::abs(worldRight - worldLeft) * view.pixelsPerUnit;
  place.height = std::abs(worldTop - worldBottom) * view.pixelsPerUnit;
  place.span = painter.span(place.left, place.top, place.width, place.height);
  return place;
}

std::size_t area(const PixelSpan& s) { return s.empty() ? 0 : static_cast<std::size_t>(s.x1 - s.x0) * (s.y1 - s.y0); }

// The screen pixels a tile layer's picture falls on.
PixelSpan tilesOnScreen(const Painter& painter, const CameraView& view, const TileLayer& layer) {
  const Sprite& source = layer.picture();
  if (source.pixels.empty() || view.pixelsPerUnit <= 0) return {0, 0, 0, 0};
  const Vec3 at = layer.gameObject().position();
  return painter.span(std::round(view.screenX(at.x)), std::round(view.screenY(at.y)), source.width * view.pixelsPerUnit,
                      source.height * view.pixelsPerUnit);
}

// What the camera sees of the room, one sprite or one tile layer each, into `order.entries` in
// creation order; `order.sorted` then holds the drawing order set by content: sorting layer,
// order within it, then the farther (larger z) first; ties keep creation order.
void collectDrawables(World& world, const Painter& painter, const CameraView& view, DrawOrder& order) {
  std::swap(order.entries, order.lastEntries);
  order.entries.clear();
  order.coveredPixels = 0;
  world.forEachObject([&](GameObject& object) {
    if (!object.inPlay()) return;
    for (auto& component : object.components()) {
      if (auto* renderer = dynamic_cast<const SpriteRenderer*>(component.get())) {
        if (!renderer->isActiveAndEnabled() || !renderer->sprite) continue;
        const std::size_t covered = area(placeSprite(painter, view, *renderer).span);
        if (covered == 0) continue;
        order.coveredPixels += covered;
        order.entries.push_back({renderer, nullptr, sortingLayerIndex(world.settings(), renderer->sortingLayer),
                                 renderer->sortingOrder, object.position().z});
      } else if (auto* layer = dynamic_cast<const TileLayer*>(component.get())) {
        if (!layer->isActiveAndEnabled()) continue;
        const std::size_t covered = area(tilesOnScreen(painter, view, *layer));
        if (covered == 0) continue;
        order.coveredPixels += covered;
        order.entries.push_back({nullptr, layer, sortingLayerIndex(world.settings(), layer->sortingLayer),
                                 layer->sortingOrder, object.position().z});
      }
    }
  });
  const bool unchanged = order.entries.size() == order.lastEntries.size() &&
                         std::equal(order.entries.begin(), order.entries.end(), order.lastEntries.begin(),
                                    [](const DrawOrder::Entry& a, const DrawOrder::Entry& b) { return a.sameKeys(b); });
  if (unchanged && order.sorted.size() == order.entries.size()) return;
  order.sorted.resize(order.entries.size());
  for (std::uint32_t i = 0; i < order.sorted.size(); ++i) order.sorted[i] = i;
  std::sort(order.sorted.begin(), order.sorted.end(), [&](std::uint32_t i, std::uint32_t j) {
    const DrawOrder::Entry &a = order.entries[i], &b = order.entries[j];
    if (a.layer != b.layer) return a.layer < b.layer;
    if (a.order != b.order) return a.order < b.order;
    if (a.z != b.z) return a.z > b.z;
    return i < j;
  });
}

double wrapUnit(double v) { return v - std::floor(v); }

// A sprite at its object: the pivot on the object's position, scaled (mirrored by a negative
// scale) by the object's world scale, its texture shifted by the "_MainTex" offset and repeated.
void drawSprite(Painter& painter, const CameraView& view, const SpriteRenderer& renderer) {
  const SpritePlace place = placeSprite(painter, view, renderer);
  const PixelSpan& s = place.span;
  if (s.empty()) return;
  const Sprite& sprite = *renderer.sprite;
  const Vec3 scale = renderer.gameObject().worldScale();
  const FixedTint tint = FixedTint::of(renderer.color * renderer.materialColor());
  if (tint.a <= 0) return;
  if (sprite.pixels.empty()) return painter.plain(s, tint);
  const Vec2 offset = renderer.textureOffset("_MainTex");
  const bool mirrorX = (scale.x < 0) != renderer.flipX;
  const bool mirrorY = (scale.y < 0) != renderer.flipY;
  const int* cols = painter.columns(s, [&](int x) {
    const double across = (x + 0.5 - place.left) / place.width;
    const double fromLeft = wrapUnit((mirrorX ? 1 - across : across) + offset.x);
    return std::min(sprite.width - 1, static_cast<int>(fromLeft * sprite.width));
  });
  for (int y = s.y0; y < s.y1; ++y) {
    const double down = (y + 0.5 - place.top) / place.height;  // 0..1 from the picture's top edge on screen
    const double fromBottom = wrapUnit((mirrorY ? down : 1 - down) + offset.y);
    const int row = sprite.height - 1 - std::min(sprite.height - 1, static_cast<int>(fromBottom * sprite.height));
    painter.texels(s, y, &sprite.pixels[static_cast<std::size_t>(row) * sprite.width], cols, tint);
  }
}

// A widget without a rectangle of its own covers its parent's, or the whole screen.
ScreenRect widgetRect(const GameObject& object, const Settings& settings) {
  if (const auto* rect = object.getComponentInParent<UiRect>()) return rect->screenRect();
  return {{0, 0}, {static_cast<float>(settings.nativeWidth), static_cast<float>(settings.nativeHeight)}};
}

void drawText(Painter& painter, const ScreenRect& rect, const Text& text, float alpha) {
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
              if (px >= 0 && py >= 0 && px < painter.width() && py < painter.height()) painter.blend(px, py, color);
            }
        }
      penX += (g.width + kLetterGap) * scale;
    }
  }
}

const Sprite* namedSprite(World& world, const std::string& name) {
  return world.content() ? static_cast<const Sprite*>(world.content()->findAsset(AssetKind<Sprite>::name, name)) : nullptr;
}

void drawWidgets(Painter& painter, World& world, GameObject& object) {
  const float alpha = groupAlpha(object);
  if (alpha <= 0) return;
  const ScreenRect rect = widgetRect(object, world.settings());
  for (auto& component : object.components()) {
    if (!component->isActiveAndEnabled()) continue;
    if (auto* image = dynamic_cast<const Image*>(component.get())) {
      painter.stretch(rect, image->sprite, {image->color.r, image->color.g, image->color.b, image->color.a * alpha});
    } else if (auto* raw = dynamic_cast<const RawImage*>(component.get())) {
      // No texture shows the colour; a name with no picture behind it (a film not playing) shows nothing.
      const Sprite* texture = raw->texture.empty()                        ? nullptr
                              : raw->texture == VideoPlayer::kVideoTexture ? world.devices().video().picture()
                                                                           : namedSprite(world, raw->texture);
      if (raw->texture.empty() || texture)
        painter.stretch(rect, texture, {raw->color.r, raw->color.g, raw->color.b, raw->color.a * alpha});
    } else if (auto* text = dynamic_cast<const Text*>(component.get())) {
      drawText(painter, rect, *text, alpha);
    }
  }
}

void collectTree(GameObject& object, std::vector<GameObject*>& out) {
  if (!object.inPlay()) return;
  out.push_back(&object);
  for (GameObject* child : object.children()) collectTree(*child, out);
}

}  // namespace

std::vector<GameObject*> widgetsInDrawOrder(World& world) {
  std::vector<const Canvas*> canvases;
  for (GameObject* object : world.objects()) {
    if (!object->inPlay()) continue;
    const Canvas* canvas = object->getComponent<Canvas>();
    // A canvas inside another draws as part of the outer one's tree.
    const GameObject* parent = object->parent();
    if (canvas && canvas->enabled() && !(parent && parent->getComponentInParent<Canvas>())) canvases.push_back(canvas);
  }
  std::stable_sort(canvases.begin(), canvases.end(),
                   [](const Canvas* a, const Canvas* b) { return a->sortingOrder < b->sortingOrder; });
  std::vector<GameObject*> out;
  for (const Canvas* canvas : canvases) collectTree(canvas->gameObject(), out);
  return out;
}

void drawPicture(World& world, Picture& picture) {
  const Settings& settings = world.settings();
  picture.width = settings.nativeWidth;
  picture.height = settings.nativeHeight;
  picture.pixels.resize(static_cast<std::size_t>(picture.width) * picture.height);
  Painter painter(picture, picture.order.columns);
  Color background;
  const CameraView view = mainCameraView(world, &background);
  painter.fill(background);
  collectDrawables(world, painter, view, picture.order);
  for (std::uint32_t index : picture.order.sorted) {
    const DrawOrder::Entry& d = picture.order.entries[index];
    if (d.sprite) {
      drawSprite(painter, view, *d.sprite);
      continue;
    }
    const Vec3 at = d.tiles->gameObject().position();  // on whole pixels, as sprites are
    drawTileLayer(picture, *d.tiles, std::round(view.screenX(at.x)), std::round(view.screenY(at.y)), view.pixelsPerUnit);
  }
  for (GameObject* object : widgetsInDrawOrder(world)) drawWidgets(painter, world, *object);
}

Picture drawPicture(World& world) {
  Picture picture;
  drawPicture(world, picture);
  return picture;
}

}  // namespace engine
