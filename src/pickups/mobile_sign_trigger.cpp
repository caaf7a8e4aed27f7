/*
 * Passes a pointer press on to the sign's touchSigh, which itself ignores the press unless
 * `towardSign` is set. An empty `sign` does nothing.
 */
#include "pickups/mobile_sign_trigger.h"

#include "pickups/sign_script.h"
#include "platform/core/object.h"
#include "platform/core/world.h"

namespace game {

void MobileSignTrigger::describe(engine::Describe<MobileSignTrigger>& d) {
  d.field("sign", &MobileSignTrigger::sign);
}

void MobileSignTrigger::update() {
  if (!world().input().pointerPressed()) return;
  if (auto* script = sign ? sign->getComponent<SignScript>() : nullptr) script->touchSigh();
}

}  // namespace game
