// Finding objects by name and tag through indexes kept up to date, never a scan of the scene.
#include "platform/core/world.h"

namespace engine {

// object.name_ must already hold the new name; the old one is passed in because the index still
// files the object under it.
void World::nameChanged(GameObject& object, const std::string& oldName) {
  byName_.remove(oldName, object);
  byName_.add(object.name_, object);
}

void World::tagChanged(GameObject& object, const std::string& oldTag) {
  byTag_.remove(oldTag, object);
  byTag_.add(object.tag_, object);
}

// Objects out of play stay indexed and are passed over here, so an earlier match out of play does
// not hide a later one.
GameObject* World::firstInPlay(const ObjectIndex& index, std::string_view key) const {
  return index.findFirst(key, [](const GameObject& o) { return o.inPlay(); });
}

GameObject* World::find(std::string_view name) const { return firstInPlay(byName_, name); }
GameObject* World::findWithTag(std::string_view tag) const { return firstInPlay(byTag_, tag); }

std::vector<GameObject*> World::findAllWithTag(std::string_view tag) const {
  std::vector<GameObject*> out;
  // Answering false keeps the search going, so it reaches every object with the tag.
  byTag_.findFirst(tag, [&](GameObject& o) {
    if (o.inPlay()) out.push_back(&o);
    return false;
  });
  return out;
}

std::vector<GameObject*> World::objects() const {
  std::vector<GameObject*> out;
  for (auto& o : objects_)
    if (o) out.push_back(o.get());
  return out;
}

// A separate list, so the world's destructor can remove roots while walking it.
std::vector<GameObject*> World::roots() const {
  std::vector<GameObject*> out;
  for (auto& o : objects_)
    if (o && !o->parent_) out.push_back(o.get());
  return out;
}

}  // namespace engine
