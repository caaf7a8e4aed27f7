/*
 * Marks its object persistent in awake; it has no fields.
 */
#include "hero/dont_destroy.h"

#include "platform/core/object.h"

namespace game {

void DontDestroy::describe(engine::Describe<DontDestroy>&) {}

void DontDestroy::awake() { gameObject().markPersistent(); }

}  // namespace game
