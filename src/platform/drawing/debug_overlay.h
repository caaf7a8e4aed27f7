#pragma once
// The debug overlay, drawn over the frame's picture (F3 in the window, --debug-draw for
// screenshots and headless pictures): every collider in play as its outline (solids green,
// trigger zones yellow), and the lines components add through their type's `debugLines`
// (the hero's collision probes, walkers' sight lines, the camera's dead zone).
#include <vector>

#include "platform/core/math.h"

namespace engine {

class World;
struct Picture;

// Lines in world units that a component adds for the overlay.
class DebugLines {
 public:
  struct Segment {
    Vec2 from, to;
    Color color;
  };
  void line(Vec2 from, Vec2 to, Color color) { segments_.push_back({from, to, color}); }
  void box(Vec2 centre, Vec2 halfSize, Color color);
  void circle(Vec2 centre, float radius, Color color);
  const std::vector<Segment>& segments() const { return segments_; }

 private:
  std::vector<Segment> segments_;
};

constexpr Color kDebugSolidColor{0.2f, 1, 0.3f, 1};
constexpr Color kDebugTriggerColor{1, 0.85f, 0.1f, 1};

// What the overlay shows of the world now, in world units.
DebugLines collectDebugLines(World& world);
// Draws it over `picture` through the main camera's view.
void drawDebugOverlay(World& world, Picture& picture);

}  // namespace engine
