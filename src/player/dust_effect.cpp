/*
 * Describes no fields, because the dust marker holds no data.
 */
#include "player/dust_effect.h"

namespace game {

void DustEffect::describe(engine::Describe<DustEffect>&) {}

}  // namespace game
