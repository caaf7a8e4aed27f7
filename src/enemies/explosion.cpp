#include "enemies/explosion.h"

#include "platform/object.h"
#include "platform/world.h"

namespace game {

void Explosion::describe(engine::Describe<Explosion>& d) { d.op("OnExplode", &Explosion::OnExplode); }

void Explosion::OnExplode() { world().destroy(gameObject()); }

}  // namespace game
