/*
 * Registers the flag under its name and lets callers switch it through the boss object instead of
 * looking up the component themselves.
 */
#include "bosses/boss_variables.h"

#include "platform/core/object.h"

namespace game {

void BossVariables::describe(engine::Describe<BossVariables>& d) {
  d.field("hideInterface", &BossVariables::hideInterface);
}

void setBossInterfaceHidden(engine::GameObject& boss, bool hidden) {
  if (auto* variables = boss.getComponent<BossVariables>()) variables->hideInterface = hidden;
}

}  // namespace game
