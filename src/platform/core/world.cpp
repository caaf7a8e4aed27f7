#include "platform/core/world.h"

#include <atomic>

#include "platform/app/devices.h"
#include "platform/core/log.h"
#include "platform/physics/physics.h"

namespace engine {

World::World(Services services)
    : services_(services),
      scheduler_(clock_, services.log),
      input_(services.settings),
      physics_(std::make_unique<Physics>(*this)) {}

World::~World() {
  scheduler_.stopAll();
  // Components may look at each other while going: remove everything through the normal path.
  for (auto* root : roots()) removeNow(*root);
  objects_.clear();
  physics_.reset();
}

std::uint64_t World::compositionStamp() {
  // One count for every world, so a stamp never matches another world's.
  static std::atomic<std::uint64_t> nextStamp{1};
  if (compositionChanged_) compositionStamp_ = nextStamp.fetch_add(1, std::memory_order_relaxed);
  compositionChanged_ = false;
  return compositionStamp_;
}

void World::openURL(const std::string& url) {
  if (url.rfind("http://", 0) != 0 && url.rfind("https://", 0) != 0) {
    services_.log.warning("refused to open \"" + url + "\": only http and https addresses are opened");
    return;
  }
  if (!services_.devices.openURL(url)) services_.log.warning("could not open \"" + url + "\"");
}

}  // namespace engine
