/*
 * Lists savedGame in the field table so content can set it.
 */
#include "hero/destroy_restart.h"

namespace game {

void DestroyRestart::describe(engine::Describe<DestroyRestart>& d) { d.field("savedGame", &DestroyRestart::savedGame); }

}  // namespace game
