#include "platform/drawing/picture.h"

#include <algorithm>
#include <cmath>

#include "platform/content/assets.h"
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

Color unpack(std::uint32_t p) {
  return {static_cast<float>(p >> 24) / 255.0f, static_cast<float>((p >> 16) & 0xff) / 255.0f,
          static_cast<float>((p >> 8) & 0xff) / 255.0f, static_cast<float>(p & 0xff) / 255.0f};
}

// A rectangle of whole screen pixels, clipped to the picture.
struct PixelSpan {
  int x0, y0, x1, y1;  // x1, y1 exclusive
  bool empty() const { return x0 >= x1 || y0 >= y1; }
};

class Painter {
 public:
  explicit Painter(Picture& picture) : picture_(picture) {}

  void fill(Color color) { std::fill(picture_.pixels.begin(), picture_.pixels.end(), packColor({color.r, color.g, color.b, 1})); }

  // Source over: the picture stays opaque.
  void blend(int x, int y, Color c) {
    const float a = clamp01(c.a);
    if (a <= 0) return;
    std::uint32_t& dst = picture_.pixels[static_cast<std::size_t>(y) * picture_.width + x];
    if (a >= 1) {
      dst = packColor({c.r, c.g, c.b, 1});
      return;
    }
    const Color d = unpack(dst);
    dst = packColor({c.r * a + d.r * (1 - a), c.g * a + d.g * (1 - a), c.b * a + d.b * (1 - a), 1});
  }

  // Pixels whose centres lie in [left, left + width) x [top, top + height).
  PixelSpan span(double left, double top, double width, double height) const {
    auto first = [](double edge) { return static_cast<int>(std::ceil(edge - 0.5)); };
    return {std::max(0, first(left)), std::max(0, first(top)), std::min(picture_.width, first(left + width)),
            std::min(picture_.height, first(top + height))};
  }

  // A picture stretched over a screen rectangle (nearest texel); a sprite without pixels, or
  // none, fills it with the colour alone.
  void stretch(const ScreenRect& rect, const Sprite* sprite, Color tint) {
    if (rect.size.x <= 0 || rect.size.y <= 0) return;
    const PixelSpan s = span(rect.min.x, rect.min.y, rect.size.x, rect.size.y);
    const bool textured = sprite && !sprite->pixels.empty();
    for (int y = s.y0; y < s.y1; ++y)
      for (int x = s.x0; x < s.x1; ++x) {
        if (!textured) {
          blend(x, y, tint);
          continue;
        }
        const int col = std::clamp(static_cast<int>((x + 0.5 - rect.min.x) / rect.size.x * sprite->width), 0, sprite->width - 1);
        const int row = std::clamp(static_cast<int>((y + 0.5 - rect.min.y) / rect.size.y * sprite->height), 0, sprite->height - 1);
        blend(x, y, unpack(sprite->pixels[static_cast<std::size_t>(row) * sprite->width + col]) * tint);
      }
  }

  int width() const { return picture_.width; }
  int height() const { return picture_.height; }

 private:
  Picture& picture_;
};

int sortingLayerIndex(const Settings& settings, const std::string& name) {
  auto at = [&](const std::string& n) {
    auto it = std::find(settings.sortingLayers.begin(), settings.sortingLayers.end(), n);
    return it == settings.sortingLayers.end() ? -1 : static_cast<int>(it - settings.sortingLayers.begin());
  };
  const int index = at(name);
  return index >= 0 ? index : std::max(0, at("Default"));
}

// What the room shows, one sprite or one tile layer each.
struct Drawable {
  const SpriteRenderer* sprite = nullptr;
  const TileLayer* tiles = nullptr;
};

// Drawing order set by content: sorting layer, order within it, then the farther (larger z)
// first; ties keep creation order.
std::vector<Drawable> drawablesInDrawOrder(World& world) {
  struct Entry {
    Drawable drawable;
    int layer, order;
    float z;
  };
  std::vector<Entry> entries;
  for (GameObject* object : world.objects()) {
    if (!object->inPlay()) continue;
    const float z = object->position().z;
    for (auto* renderer : object->getComponents<SpriteRenderer>())
      if (renderer->isActiveAndEnabled() && renderer->sprite)
        entries.push_back({{renderer, nullptr}, sortingLayerIndex(world.settings(), renderer->sortingLayer), renderer->sortingOrder, z});
    for (auto* layer : object->getComponents<TileLayer>())
      if (layer->isActiveAndEnabled())
        entries.push_back({{nullptr, layer}, sortingLayerIndex(world.settings(), layer->sortingLayer), layer->sortingOrder, z});
  }
  std::stable_sort(entries.begin(), entries.end(), [](const Entry& a, const Entry& b) {
    if (a.layer != b.layer) return a.layer < b.layer;
    if (a.order != b.order) return a.order < b.order;
    return a.z > b.z;
  });
  std::vector<Drawable> out;
  for (auto& e : entries) out.push_back(e.drawable);
  return out;
}

double wrapUnit(double v) { return v - std::floor(v); }

// A sprite at its object: the pivot on the object's position, scaled (mirrored by a negative
// scale) by the object's world scale, its texture shifted by the "_MainTex" offset and repeated.
void drawSprite(Painter& painter, const CameraView& view, const SpriteRenderer& renderer) {
  const Sprite& sprite = *renderer.sprite;
  const GameObject& object = renderer.gameObject();
  const Vec3 at = object.position();
  const Vec3 scale = object.worldScale();
  if (sprite.width <= 0 || sprite.height <= 0 || scale.x == 0 || scale.y == 0) return;
  const double worldLeft = at.x - sprite.pivot.x * sprite.width * scale.x;
  const double worldRight = at.x + (1 - sprite.pivot.x) * sprite.width * scale.x;
  const double worldBottom = at.y - sprite.pivot.y * sprite.height * scale.y;
  const double worldTop = at.y + (1 - sprite.pivot.y) * sprite.height * scale.y;
  // Edges on whole pixels, so every texel covers the same number of pixels.
  const double left = std::round(view.screenX(std::min(worldLeft, worldRight)));
  const double top = std::round(view.screenY(std::max(worldBottom, worldTop)));
  const double width = std::abs(worldRight - worldLeft) * view.pixelsPerUnit;
  const double height = std::abs(worldTop - worldBottom) * view.pixelsPerUnit;
  const PixelSpan s = painter.span(left, top, width, height);
  if (s.empty()) return;

  const Color tint = renderer.color * renderer.materialColor();
  const Vec2 offset = renderer.textureOffset("_MainTex");
  const bool mirrorX = (scale.x < 0) != renderer.flipX;
  const bool mirrorY = (scale.y < 0) != renderer.flipY;
  for (int y = s.y0; y < s.y1; ++y) {
    const double down = (y + 0.5 - top) / height;  // 0..1 from the picture's top edge on screen
    const double fromBottom = wrapUnit((mirrorY ? down : 1 - down) + offset.y);
    const int row = sprite.height - 1 - std::min(sprite.height - 1, static_cast<int>(fromBottom * sprite.height));
    for (int x = s.x0; x < s.x1; ++x) {
      if (sprite.pixels.empty()) {
        painter.blend(x, y, tint);
        continue;
      }
      const double across = (x + 0.5 - left) / width;
      const double fromLeft = wrapUnit((mirrorX ? 1 - across : across) + offset.x);
      const int col = std::min(sprite.width - 1, static_cast<int>(fromLeft * sprite.width));
      painter.blend(x, y, unpack(sprite.pixels[static_cast<std::size_t>(row) * sprite.width + col]) * tint);
    }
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
  const Color color{text.color.r, text.color.g, text.color.b, text.color.a * alpha};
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
  Painter painter(picture);
  Color background;
  const CameraView view = mainCameraView(world, &background);
  painter.fill(background);
  for (const Drawable& d : drawablesInDrawOrder(world)) {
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
