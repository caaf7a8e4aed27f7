#pragma once
// The flag every boss carries on its object "Boss": while set, the touch controls hide the
// left, right, jump and fire buttons. Fights set it with holding the hero; elevators and
// switch terminals set it too.
#include "platform/core/component.h"
#include "platform/core/fields.h"

namespace game {

class BossVariables : public engine::Component {
 public:
  bool hideInterface = false;

  static void describe(engine::Describe<BossVariables>& d);
};

// Sets `hideInterface` on the object's BossVariables, if it carries one.
void setBossInterfaceHidden(engine::GameObject& boss, bool hidden);

}  // namespace game
