#include "hero/load_saved_gane.h"

#include "platform/core/object.h"
#include "player/unbuilt_flags.h"

namespace game {

void LoadSavedGane::describe(engine::Describe<LoadSavedGane>& d) { d.field("manager", &LoadSavedGane::manager); }

void LoadSavedGane::start() {
  if (manager) unbuilt::titleContinueGame(*manager);
}

}  // namespace game
