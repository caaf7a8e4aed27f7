/*
 * Activates the doors of `doorArray` in one call, skipping unset entries; nothing here hides them
 * again.
 */
#include "rooms/door_close.h"

#include "platform/core/object.h"

namespace game {

void DoorClose::describe(engine::Describe<DoorClose>& d) {
  d.field("doorArray", &DoorClose::doorArray);
  d.op("DoorReveal", &DoorClose::DoorReveal);
}

void DoorClose::DoorReveal() {
  for (auto& door : doorArray)
    if (door) door->setActive(true);
}

}  // namespace game
