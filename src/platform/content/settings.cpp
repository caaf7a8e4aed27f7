/*
 * Resolves layer names to their numbers by linear search and builds masks from them; the collision
 * matrix starts with all pairs colliding and stays symmetric because setCollision writes both
 * directions.
 */
#include "platform/content/settings.h"

namespace engine {

Settings::Settings() {
  layers[0] = "Default";
  collides.fill(~LayerMask{0});
}

int Settings::layerIndex(const std::string& name) const {
  for (int i = 0; i < kLayerCount; ++i)
    if (!layers[i].empty() && layers[i] == name) return i;
  return -1;
}

// Unknown names are skipped, so a list without a known layer gives 0.
LayerMask Settings::layerMask(const std::vector<std::string>& names) const {
  LayerMask mask = 0;
  for (auto& n : names)
    if (int i = layerIndex(n); i >= 0) mask |= LayerMask{1} << i;
  return mask;
}

void Settings::setCollision(int a, int b, bool value) {
  auto set = [value](LayerMask& m, int bit) { m = value ? (m | (LayerMask{1} << bit)) : (m & ~(LayerMask{1} << bit)); };
  set(collides[a], b);
  set(collides[b], a);
}

std::string Settings::value(const std::string& key) const {
  auto it = values.find(key);
  return it == values.end() ? std::string() : it->second;
}

}  // namespace engine
