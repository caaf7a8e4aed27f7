// Finding objects by name and tag through indexes kept up to date, never a scan of the scene.
#include <algorithm>

#include "platform/core/world.h"

namespace engine {

void World::nameChanged(GameObject& object, const std::string& oldName) {
  indexRemove(byName_, oldName, &object);
  indexAdd(byName_, object.name_, &object);
}

void World::tagChanged(GameObject& object, const std::string& oldTag) {
  indexRemove(byTag_, oldTag, &object);
  indexAdd(byTag_, object.tag_, &object);
}

void World::indexAdd(Index& index, const std::string& key, GameObject* object) {
  index[key].insert(object);
}

void World::indexRemove(Index& index, const std::string& key, GameObject* object) {
  auto it = index.find(key);
  if (it == index.end()) return;
  it->second.erase(object);
  if (it->second.empty()) index.erase(it);
}

GameObject* World::firstInPlay(const Index& index, std::string_view key) const {
  auto it = index.find(key);
  if (it == index.end()) return nullptr;
  for (auto* o : it->second)
    if (o->inPlay()) return o;
  return nullptr;
}

GameObject* World::find(std::string_view name) const { return firstInPlay(byName_, name); }
GameObject* World::findWithTag(std::string_view tag) const { return firstInPlay(byTag_, tag); }

std::vector<GameObject*> World::findAllWithTag(std::string_view tag) const {
  std::vector<GameObject*> out;
  auto it = byTag_.find(tag);
  if (it == byTag_.end()) return out;
  for (auto* o : it->second)
    if (o->inPlay()) out.push_back(o);
  return out;
}

std::vector<GameObject*> World::objects() const {
  std::vector<GameObject*> out;
  for (auto& o : objects_)
    if (o) out.push_back(o.get());
  return out;
}

std::vector<GameObject*> World::roots() const {
  std::vector<GameObject*> out;
  for (auto& o : objects_)
    if (o && !o->parent_) out.push_back(o.get());
  return out;
}

}  // namespace engine
