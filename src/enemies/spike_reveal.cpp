/*
 * Moves the spikes toward one of two marker children in each physics step. The trigger callbacks
 * only flip `reveal`, so a hero leaving halfway sends the spikes back from where they are.
 */
#include "enemies/spike_reveal.h"

#include "enemies/trap_parts.h"
#include "game/known_objects.h"
#include "platform/core/object.h"
#include "platform/physics/collider2d.h"

namespace game {

void SpikeReveal::describe(engine::Describe<SpikeReveal>& d) {
  d.field("speed", &SpikeReveal::speed);
  d.field("reveal", &SpikeReveal::reveal);
  d.field("spike", &SpikeReveal::spike);
  d.field("startPosition", &SpikeReveal::startPosition);
  d.field("endPosition", &SpikeReveal::endPosition);
}

void SpikeReveal::awake() {
  // These lookups replace whatever the described fields held; fixedUpdate does nothing unless all
  // three are found.
  spike = gameObject().findChild(trap_parts::kSpikes);
  startPosition = gameObject().findChild(trap_parts::kStartPosition);
  endPosition = gameObject().findChild(trap_parts::kEndPosition);
}

void SpikeReveal::fixedUpdate() {
  if (!spike || !startPosition || !endPosition) return;
  const engine::Vec3 target = (reveal ? endPosition : startPosition)->position();
  // `speed` is per second: at 100, a step of 0.02 s allows 2 units.
  spike->setPosition(engine::stepToward(spike->position(), target, speed * deltaTime()));
}

void SpikeReveal::onTriggerEnter(engine::Collider2D& other) {
  if (other.gameObject().tag() == objects::kPlayerTag) reveal = true;
}

void SpikeReveal::onTriggerExit(engine::Collider2D& other) {
  if (other.gameObject().tag() == objects::kPlayerTag) reveal = false;
}

}  // namespace game
