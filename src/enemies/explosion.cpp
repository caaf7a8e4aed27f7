/*
 * Has no timer of its own: the object lasts until something calls the "OnExplode" op.
 */
#include "enemies/explosion.h"

#include "platform/core/object.h"
#include "platform/core/world.h"

namespace game {

void Explosion::describe(engine::Describe<Explosion>& d) { d.op("OnExplode", &Explosion::OnExplode); }

void Explosion::OnExplode() { world().destroy(gameObject()); }

}  // namespace game
