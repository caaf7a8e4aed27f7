/*
 * Activates the closed door, if one is set, and then deactivates its own object, which is hidden
 * rather than destroyed.
 */
#include "rooms/door_changer.h"

#include "platform/core/object.h"

namespace game {

void DoorChanger::describe(engine::Describe<DoorChanger>& d) {
  d.field("closedDoor", &DoorChanger::closedDoor);
  d.op("DeployAndDestroy", &DoorChanger::DeployAndDestroy);
}

void DoorChanger::DeployAndDestroy() {
  if (closedDoor) closedDoor->setActive(true);
  gameObject().setActive(false);
}

}  // namespace game
