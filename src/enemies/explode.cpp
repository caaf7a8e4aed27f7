#include "enemies/explode.h"

#include "hero/body_parts.h"
#include "platform/core/object.h"
#include "platform/core/world.h"

namespace game {
namespace {
// Most parts fly to the right, all of them up.
constexpr PushRange kPartSideways{-500, 2000};
constexpr PushRange kPartUpward{1000, 10000};
}  // namespace

void Explode::describe(engine::Describe<Explode>& d) {
  d.field("bodyParts", &Explode::bodyParts);
  d.field("totalParts", &Explode::totalParts);
  d.op("OnExplode", &Explode::OnExplode);
}

void Explode::OnExplode() {
  world().destroy(gameObject());
  throwBodyParts(world(), bodyParts, totalParts, gameObject().position(), kPartSideways, kPartUpward);
}

}  // namespace game
