#pragma once
// What a picture's last draw collected of the room, kept with the picture. The world's sprite
// renderers, tile layers and canvases are searched for only when its composition changed (a
// component added, an object removed); each frame then looks at what was found, refills the
// same storage (no allocation once it has grown) and sorts again only when what it collected
// differs from the last frame's.
#include <cstddef>
#include <cstdint>
#include <string>
#include <unordered_map>
#include <vector>

#include "platform/drawing/pixel_span.h"
#include "platform/drawing/texel_picks.h"
#include "platform/ui/ui_widgets.h"

namespace engine {

class GameObject;
class SpriteRenderer;
class TileLayer;
class World;
struct CameraView;

struct DrawOrder {
  // One sprite or one tile layer that the camera sees, with its drawing keys and its place on
  // screen (for a tile layer: its picture's top left corner and size in screen pixels).
  struct Entry {
    const SpriteRenderer* sprite = nullptr;
    const TileLayer* tiles = nullptr;
    int layer = 0, order = 0;
    float z = 0;
    double left = 0, top = 0, width = 0, height = 0;
    PixelSpan span;
    bool sameKeys(const Entry& o) const {
      return sprite == o.sprite && tiles == o.tiles && layer == o.layer && order == o.order && z == o.z;
    }
  };
  // A sprite renderer or tile layer of the world, in play or not, with the index of the sorting
  // layer it named when last looked at.
  struct Found {
    const SpriteRenderer* sprite = nullptr;
    const TileLayer* tiles = nullptr;
    std::string layerName;
    int layerIndex = 0;
  };

  // What an object's widgets are drawn with: its first rectangle, its canvas groups
  // (`groups[groupsBegin, groupsEnd)`) and its images, raw images and texts
  // (`shows[showsBegin, showsEnd)`), each in the object's order; whether it holds a canvas.
  struct WidgetParts {
    const UiRect* rect = nullptr;
    std::uint32_t groupsBegin = 0, groupsEnd = 0, showsBegin = 0, showsEnd = 0;
    bool canvas = false;
  };
  // One object of a canvas tree, in drawing order: its parts (none when it has none), the index
  // of its parent in `widgets` (-1 at a tree's top) and the rectangle its widgets cover.
  struct Widget {
    GameObject* object = nullptr;
    const WidgetParts* parts = nullptr;
    int parent = -1;
    ScreenRect rect;
  };

  std::uint64_t searched = 0;            // the world's composition stamp when it was searched
  std::vector<Found> found;              // in creation order
  std::vector<const Canvas*> canvases;   // each object's first canvas, in creation order
  std::unordered_map<const GameObject*, WidgetParts> partsOf;  // objects with a widget part or a canvas
  std::vector<const CanvasGroup*> groups;
  struct Show {
    enum class Kind : std::uint8_t { Image, RawImage, Text };
    const Component* component;
    Kind kind;
    std::uint32_t lines = 0;  // a text's entry in `lines`
  };
  std::vector<Show> shows;
  // A text's lines as last broken for its width, kept while the text and the width stay.
  struct Lines {
    std::string text;
    int width = -1;
    std::vector<std::u32string> lines;
  };
  std::vector<Lines> lines;
  std::vector<Entry> entries, lastEntries;  // in creation order: this draw's, the last one's
  std::vector<std::uint32_t> sorted;       // indices into `entries`, in drawing order
  TexelTables texels;                      // a sprite's texel for each screen column and row
  std::vector<const Canvas*> shownCanvases;  // this draw's canvases, in drawing order
  std::vector<Widget> widgets;               // this draw's widget objects, in drawing order
  std::size_t coveredPixels = 0;           // screen pixels under the collected sprites and tiles
};

// What `view` sees of the room, one sprite or one tile layer each, into `order.entries` in
// creation order; `order.sorted` then holds the drawing order set by content: sorting layer,
// order within it, then the farther (larger z) first; ties keep creation order.
void collectDrawables(World& world, const CameraView& view, DrawOrder& order);

// Objects under canvases in play, in the order their widgets are drawn, into `order.widgets`:
// canvases by ascending sorting order, each tree parent first, children in order.
void collectWidgets(World& world, DrawOrder& order);

// The product of the canvas groups' alphas on widget `widget` (an index into `order.widgets`)
// and its ancestors, multiplied in the order groupAlpha() takes them: the object's first.
float widgetAlpha(const DrawOrder& order, std::size_t widget);

}  // namespace engine
