#include "platform/drawing/draw_order.h"

#include <algorithm>

#include "platform/core/object.h"
#include "platform/core/world.h"
#include "platform/drawing/camera.h"
#include "platform/drawing/sprite_drawing.h"
#include "platform/drawing/sprite_renderer.h"
#include "platform/drawing/tile_layer.h"
#include "platform/ui/ui_widgets.h"

namespace engine {

namespace {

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

// Searches the world again when its composition changed since the last search.
void refresh(World& world, DrawOrder& order) {
  const std::uint64_t stamp = world.compositionStamp();
  if (stamp == order.searched) return;
  order.searched = stamp;
  order.found.clear();
  order.canvases.clear();
  const Settings& settings = world.settings();
  world.forEachObject([&](GameObject& object) {
    bool hasCanvas = false;
    for (auto& component : object.components()) {
      if (auto* renderer = dynamic_cast<const SpriteRenderer*>(component.get())) {
        order.found.push_back({renderer, nullptr, renderer->sortingLayer, sortingLayerIndex(settings, renderer->sortingLayer)});
      } else if (auto* layer = dynamic_cast<const TileLayer*>(component.get())) {
        order.found.push_back({nullptr, layer, layer->sortingLayer, sortingLayerIndex(settings, layer->sortingLayer)});
      } else if (auto* canvas = dynamic_cast<const Canvas*>(component.get()); canvas && !hasCanvas) {
        order.canvases.push_back(canvas);  // an object's first canvas is the one that counts
        hasCanvas = true;
      }
    }
  });
}

void collectTree(GameObject& object, std::vector<GameObject*>& out) {
  if (!object.inPlay()) return;
  out.push_back(&object);
  for (GameObject* child : object.children()) collectTree(*child, out);
}

}  // namespace

void collectDrawables(World& world, const CameraView& view, DrawOrder& order) {
  refresh(world, order);
  const Settings& settings = world.settings();
  std::swap(order.entries, order.lastEntries);
  order.entries.clear();
  order.coveredPixels = 0;
  for (DrawOrder::Found& found : order.found) {
    if (const SpriteRenderer* renderer = found.sprite) {
      if (!renderer->isActiveAndEnabled() || !renderer->sprite) continue;
      const SpritePlace place = placeSprite(view, *renderer);
      if (place.span.empty()) continue;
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
    const double width = source.width * view.pixelsPerUnit, height = source.height * view.pixelsPerUnit;
    const PixelSpan span = pixelsUnder(left, top, width, height, view.width, view.height);
    if (span.empty()) continue;
    order.coveredPixels += span.area();
    order.entries.push_back({nullptr, &layer, layerIndex(found, layer.sortingLayer, settings), layer.sortingOrder, at.z,
                             left, top, width, height, span});
  }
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

void collectWidgets(World& world, DrawOrder& order) {
  refresh(world, order);
  auto& shown = order.shownCanvases;
  shown.clear();
  for (const Canvas* canvas : order.canvases) {
    const GameObject& object = canvas->gameObject();
    if (!object.inPlay() || !canvas->enabled()) continue;
    // A canvas inside another draws as part of the outer one's tree.
    const GameObject* parent = object.parent();
    if (parent && parent->getComponentInParent<Canvas>()) continue;
    shown.push_back(canvas);
  }
  // By sorting order, ties in creation order (an insertion sort: a handful of canvases).
  for (std::size_t i = 1; i < shown.size(); ++i) {
    const Canvas* canvas = shown[i];
    std::size_t j = i;
    for (; j > 0 && shown[j - 1]->sortingOrder > canvas->sortingOrder; --j) shown[j] = shown[j - 1];
    shown[j] = canvas;
  }
  order.widgets.clear();
  for (const Canvas* canvas : shown) collectTree(canvas->gameObject(), order.widgets);
}

}  // namespace engine
