/*
 * Registers the door reference as a field and runs no logic.
 */
#include "rooms/mobile_door_trigger.h"

namespace game {

void MobileDoorTrigger::describe(engine::Describe<MobileDoorTrigger>& d) { d.field("door", &MobileDoorTrigger::door); }

}  // namespace game
