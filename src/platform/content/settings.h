#pragma once
// Project settings: layers, tags, the collision matrix, gravity, timing, input, resolution and
// named settings such as web addresses. Loaded from content/project.json.
#include <array>
#include <cstdint>
#include <map>
#include <string>
#include <vector>

#include "platform/physics/layer_set.h"
#include "platform/core/math.h"

namespace engine {

constexpr int kLayerCount = 32;

struct ButtonBinding {
  std::string name;                // e.g. "Jump"
  std::vector<std::string> keys;   // engine key names
};

struct AxisBinding {
  std::string name;                // e.g. "Horizontal"
  std::vector<std::string> positive, negative;
  float sensitivity = 0;           // units per second toward the target; 0 = raw (jumps at once)
  float gravity = 0;               // units per second back to 0 when nothing is held; 0 = raw
};

struct Settings {
  std::array<std::string, kLayerCount> layers{};  // empty = unused
  std::vector<std::string> tags{"Untagged", "Player"};
  std::array<LayerMask, kLayerCount> collides{};  // collides[a] bit b: layers a and b collide
  Vec2 gravity{0, -600};
  float fixedStep = 0.02f;
  float maxFrameTime = 0.1f;      // real-time play clamps a stalled frame to this
  int maxPhysicsSteps = 8;        // physics steps in one frame at most; time beyond is dropped
  int nativeWidth = 160, nativeHeight = 144;
  // Sprite sorting layers, drawn first to last; a renderer naming another layer sorts as "Default".
  std::vector<std::string> sortingLayers{"Default"};
  std::string firstScene;
  // Templates made once at launch, before the first scene, and kept across scene loads.
  std::vector<std::string> launchObjects;
  std::vector<ButtonBinding> buttons;
  std::vector<AxisBinding> axes;
  std::map<std::string, std::string> values;  // named settings, e.g. web addresses

  Settings();
  int layerIndex(const std::string& name) const;  // -1 when unknown
  LayerMask layerMask(const std::vector<std::string>& names) const;
  bool layersCollide(int a, int b) const { return (collides[a] >> b) & 1u; }
  void setCollision(int a, int b, bool value);
  std::string value(const std::string& key) const;
};

}  // namespace engine
