// Loading scenes: the current one goes, except its persistent objects, and the next is made.
#include "platform/content/content.h"
#include "platform/core/log.h"
#include "platform/core/world.h"
#include "platform/core/world_observer.h"

namespace engine {

void World::loadScene(std::string name) { pendingScene_ = std::move(name); }

bool World::loadSceneNow(const std::string& name, std::string* error) {
  if (!services_.content) {
    if (error) *error = "no content to load scenes from";
    return false;
  }
  std::string message;
  const auto* scene = services_.content->findScene(name);
  if (!scene) {
    if (error) *error = "no scene named \"" + name + "\"";
    return false;
  }
  // Checked before the current scene goes: a refused scene must not leave an empty room, and
  // must leave nothing behind, not even dormant objects. A folder's scenes were checked at load.
  const Content& content = *services_.content;
  if (!content.checkedAtLoad(*scene, services_.registry, services_.settings) &&
      !content.checkScene(*scene, services_.registry, services_.settings, message)) {
    if (error) *error = message;
    return false;
  }
  unloadScene();
  if (!content.buildScene(*this, *scene, message)) {
    if (error) *error = message;
    return false;
  }
  sceneName_ = scene->name;
  if (observer_) observer_->sceneLoaded(sceneName_);
  return true;
}

// The end of a frame: the scene asked for during it.
void World::loadPendingScene() {
  if (pendingScene_.empty()) return;
  std::string name = std::exchange(pendingScene_, {});
  std::string error;
  if (!loadSceneNow(name, &error)) services_.log.warning("scene \"" + name + "\" not loaded: " + error);
}

void World::unloadScene() {
  for (auto* root : roots())
    if (!root->persistent_) removeNow(*root);
}

}  // namespace engine
