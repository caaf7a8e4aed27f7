#include "rooms/mobile_door_trigger.h"

namespace game {

void mobileDoorTrigger::describe(engine::Describe<mobileDoorTrigger>& d) { d.field("door", &mobileDoorTrigger::door); }

}  // namespace game
