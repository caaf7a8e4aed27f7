/*
 * Works out what is to be drawn and in which order: sprites and tile layers by collectDrawables,
 * canvas widgets by collectWidgets. Both first call refresh, which caches the components found in
 * the world and searches again only when its composition stamp changes; state such as enabled or
 * in play is tested on each call instead. The DrawOrder carries this cache and the last frame's
 * entries from call to call, so it should stay with one world. widgetAlpha reads the widget list,
 * so it comes after collectWidgets.
 */
#include "platform/drawing/draw_order.h"

#include <algorithm>
#include <cmath>

#include "platform/core/object.h"
#include "platform/core/world.h"
#include "platform/drawing/camera.h"
#include "platform/drawing/sprite_drawing.h"
#include "platform/drawing/sprite_renderer.h"
#include "platform/drawing/tile_layer.h"
#include "platform/ui/ui_widgets.h"

namespace engine {

namespace {

// An unknown name falls back to "Default", or to index 0 if that is not listed either. With layers
// Back, Default, Front, the name "Front" gives 2 and "Fog" gives 1.
int sortingLayerIndex(const Settings& settings, const std::string& name) {
  auto at = [&](const std::string& n) {
    auto it = std::find(settings.sortingLayers.begin(), settings.sortingLayers.end(), n);
    return it == settings.sortingLayers.end() ? -1 : static_cast<int>(it - settings.sortingLayers.begin());
  };
  const int index = at(name);
  return index >= 0 ? index : std::max(0, at("Default"));
}

// The index of the sorting layer `current` names, looked up again only when the name changed.
int layerIndex(DrawOrder::Found& found, const std::string& current, const Settings& settings) {
  if (found.layerName != current) {
    found.layerName = current;
    found.layerIndex = sortingLayerIndex(settings, current);
  }
  return found.layerIndex;
}

// What `object` holds of widget parts, into the order's lists; false when nothing.
bool findWidgetParts(const GameObject& object, DrawOrder& order, DrawOrder::WidgetParts& parts) {
  // An object's groups and shows are half-open index ranges into lists shared by the whole order,
  // empty when begin equals end. Indices stay good while those lists grow, and the ranges are
  // unbroken because one object is handled at a time.
  parts.groupsBegin = parts.groupsEnd = static_cast<std::uint32_t>(order.groups.size());
  parts.showsBegin = parts.showsEnd = static_cast<std::uint32_t>(order.shows.size());
  using Kind = DrawOrder::Show::Kind;
  for (auto& component : object.components()) {
    const Component* c = component.get();
    if (auto* rect = dynamic_cast<const UiRect*>(c)) {
      // The object's first rectangle counts; later ones are ignored.
      if (!parts.rect) parts.rect = rect;
    } else if (auto* group = dynamic_cast<const CanvasGroup*>(c)) {
      order.groups.push_back(group);
    } else if (dynamic_cast<const Image*>(c)) {
      order.shows.push_back({c, Kind::Image});
    } else if (dynamic_cast<const RawImage*>(c)) {
      order.shows.push_back({c, Kind::RawImage});
    } else if (dynamic_cast<const Text*>(c)) {
      // A text also records the index of its own slot in `lines`, added empty here.
      order.shows.push_back({c, Kind::Text, static_cast<std::uint32_t>(order.lines.size())});
      order.lines.emplace_back();
    }
  }
  parts.groupsEnd = static_cast<std::uint32_t>(order.groups.size());
  parts.showsEnd = static_cast<std::uint32_t>(order.shows.size());
  return parts.rect || parts.groupsEnd > parts.groupsBegin || parts.showsEnd > parts.showsBegin;
}

// Searches the world again when its composition changed since the last search.
void refresh(World& world, DrawOrder& order) {
  const std::uint64_t stamp = world.compositionStamp();
  if (stamp == order.searched) return;
  order.searched = stamp;
  // These lists go together: partsOf holds indices into groups and shows, and shows holds indices
  // into lines.
  order.found.clear();
  order.canvases.clear();
  order.partsOf.clear();
  order.groups.clear();
  order.shows.clear();
  order.lines.clear();
  const Settings& settings = world.settings();
  world.forEachObject([&](GameObject& object) {
    bool hasCanvas = false;
    for (auto& component : object.components()) {
      if (auto* renderer = dynamic_cast<const SpriteRenderer*>(component.get())) {
        // Listed even when disabled or without a sprite; collectDrawables checks that on each
        // call.
        order.found.push_back({renderer, nullptr, renderer->sortingLayer, sortingLayerIndex(settings, renderer->sortingLayer)});
      } else if (auto* layer = dynamic_cast<const TileLayer*>(component.get())) {
        order.found.push_back({nullptr, layer, layer->sortingLayer, sortingLayerIndex(settings, layer->sortingLayer)});
      } else if (auto* canvas = dynamic_cast<const Canvas*>(component.get()); canvas && !hasCanvas) {
        order.canvases.push_back(canvas);  // an object's first canvas is the one that counts
        hasCanvas = true;
      }
    }
    DrawOrder::WidgetParts parts;
    parts.canvas = hasCanvas;
    // findWidgetParts must stand first: it fills `parts`, and after a true hasCanvas it would be
    // skipped.
    if (findWidgetParts(object, order, parts) || hasCanvas) order.partsOf.emplace(&object, parts);
  });
}

// A canvas inside another draws as part of the outer one's tree.
bool insideCanvas(const GameObject& object, const DrawOrder& order) {
  // Starts at the parent, so a canvas does not count as inside itself. The flag is set for
  // disabled canvases too.
  for (const GameObject* o = object.parent(); o; o = o->parent())
    if (auto it = order.partsOf.find(o); it != order.partsOf.end() && it->second.canvas) return true;
  return false;
}

// A widget's rectangle the long way: the nearest one at or above `object`, else the screen.
ScreenRect widgetRect(const GameObject& object, const ScreenRect& screen) {
  if (const auto* rect = object.getComponentInParent<UiRect>()) return rect->screenRect();
  return screen;
}

// `object` and, parent first, its subtree in play; `base` is the rectangle above it.
void collectTree(GameObject& object, int parent, const ScreenRect& base, DrawOrder& order) {
  if (!object.inPlay()) return;
  const auto it = order.partsOf.find(&object);
  const DrawOrder::WidgetParts* parts = it == order.partsOf.end() ? nullptr : &it->second;
  const ScreenRect rect = parts && parts->rect ? parts->rect->screenRectWithin(base) : base;
  // Taken before the push, so it is this widget's own position. A parent's index is therefore
  // lower than its children's, and -1 marks the top of a tree.
  const int index = static_cast<int>(order.widgets.size());
  order.widgets.push_back({&object, parts, parent, rect});
  for (GameObject* child : object.children()) collectTree(*child, index, rect, order);
}

}  // namespace

void collectDrawables(World& world, const CameraView& view, DrawOrder& order) {
  refresh(world, order);
  const Settings& settings = world.settings();
  // Keeps the last call's entries for the comparison below and reuses the older list's memory.
  std::swap(order.entries, order.lastEntries);
  order.entries.clear();
  order.coveredPixels = 0;
  for (DrawOrder::Found& found : order.found) {
    if (const SpriteRenderer* renderer = found.sprite) {
      if (!renderer->isActiveAndEnabled() || !renderer->sprite) continue;
      const SpritePlace place = placeSprite(view, *renderer);
      if (place.span.empty()) continue;
      // A sum over entries, so pixels under two sprites count twice.
      order.coveredPixels += place.span.area();
      order.entries.push_back({renderer, nullptr, layerIndex(found, renderer->sortingLayer, settings),
                               renderer->sortingOrder, renderer->gameObject().position().z, place.left, place.top,
                               place.width, place.height, place.span});
      continue;
    }
    const TileLayer& layer = *found.tiles;
    if (!layer.isActiveAndEnabled()) continue;
    const Sprite& source = layer.picture();
    if (source.pixels.empty() || view.pixelsPerUnit <= 0) continue;
    const Vec3 at = layer.gameObject().position();  // on whole pixels, as sprites are
    const double left = std::round(view.screenX(at.x)), top = std::round(view.screenY(at.y));
    // One texel is one world unit: a picture 16 wide at 2 pixels per unit covers 32 pixels.
    const double width = source.width * view.pixelsPerUnit, height = source.height * view.pixelsPerUnit;
    const PixelSpan span = pixelsUnder(left, top, width, height, view.width, view.height);
    if (span.empty()) continue;
    order.coveredPixels += span.area();
    order.entries.push_back({nullptr, &layer, layerIndex(found, layer.sortingLayer, settings), layer.sortingOrder, at.z,
                             left, top, width, height, span});
  }
  // The sizes are compared first because std::equal reads as many old entries as there are new
  // ones. `sorted` holds indices, not entries, so with the same keys the old order still fits
  // entries that have moved.
  const bool unchanged = order.entries.size() == order.lastEntries.size() &&
                         std::equal(order.entries.begin(), order.entries.end(), order.lastEntries.begin(),
                                    [](const DrawOrder::Entry& a, const DrawOrder::Entry& b) { return a.sameKeys(b); });
  if (unchanged && order.sorted.size() == order.entries.size()) return;
  order.sorted.resize(order.entries.size());
  for (std::uint32_t i = 0; i < order.sorted.size(); ++i) order.sorted[i] = i;
  // By layer, then order, then larger z first: at equal layer and order, z 5 comes before z 2. The
  // index settles what is left, since std::sort does not keep ties in place by itself.
  std::sort(order.sorted.begin(), order.sorted.end(), [&](std::uint32_t i, std::uint32_t j) {
    const DrawOrder::Entry &a = order.entries[i], &b = order.entries[j];
    if (a.layer != b.layer) return a.layer < b.layer;
    if (a.order != b.order) return a.order < b.order;
    if (a.z != b.z) return a.z > b.z;
    return i < j;
  });
}

void collectWidgets(World& world, DrawOrder& order) {
  refresh(world, order);
  auto& shown = order.shownCanvases;
  shown.clear();
  for (const Canvas* canvas : order.canvases) {
    const GameObject& object = canvas->gameObject();
    if (!object.inPlay() || !canvas->enabled()) continue;
    if (!insideCanvas(object, order)) shown.push_back(canvas);
  }
  // By sorting order, ties in creation order (an insertion sort: a handful of canvases).
  for (std::size_t i = 1; i < shown.size(); ++i) {
    const Canvas* canvas = shown[i];
    std::size_t j = i;
    // The strict comparison keeps ties in place: sorting orders 2, 0, 2 become 0, 2, 2 with the
    // first 2 still ahead.
    for (; j > 0 && shown[j - 1]->sortingOrder > canvas->sortingOrder; --j) shown[j] = shown[j - 1];
    shown[j] = canvas;
  }
  order.widgets.clear();
  const Settings& settings = world.settings();
  const ScreenRect screen{{0, 0}, {static_cast<float>(settings.nativeWidth), static_cast<float>(settings.nativeHeight)}};
  for (const Canvas* canvas : shown) {
    GameObject& top = canvas->gameObject();
    // A top canvas may hang below a plain object with a rectangle, so its base is looked up rather
    // than assumed to be the screen.
    collectTree(top, -1, top.parent() ? widgetRect(*top.parent(), screen) : screen, order);
  }
}

// The product of the alphas of the groups on the widget and on what lies above it: 0.5 on the
// widget and 0.8 on its parent give 0.4, and no group gives 1. `widget` must be a valid index into
// order.widgets, or `top` is not set.
float widgetAlpha(const DrawOrder& order, std::size_t widget) {
  float alpha = 1;
  auto multiply = [&](const DrawOrder::WidgetParts& parts) {
    for (std::uint32_t g = parts.groupsBegin; g < parts.groupsEnd; ++g) alpha *= order.groups[g]->alpha();
  };
  const GameObject* top = nullptr;
  for (int i = static_cast<int>(widget); i >= 0; i = order.widgets[static_cast<std::size_t>(i)].parent) {
    const DrawOrder::Widget& w = order.widgets[static_cast<std::size_t>(i)];
    if (w.parts) multiply(*w.parts);
    top = w.object;
  }
  // Objects above the tree's top canvas are not in the widget list, so their groups are found
  // through partsOf.
  for (const GameObject* o = top->parent(); o; o = o->parent())
    if (auto it = order.partsOf.find(o); it != order.partsOf.end()) multiply(it->second);
  return alpha;
}

}  // namespace engine
