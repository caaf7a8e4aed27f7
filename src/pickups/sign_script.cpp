/*
 * Shows a prompt and a timed message for a sign. Trigger contacts set `towardSign`, which gates
 * both ways of showing the message: the key in update and touchSigh. Both end in showMessage,
 * which restarts the clock that update counts and compares with `hideDelay`.
 */
#include "pickups/sign_script.h"

#include "game/known_objects.h"
#include "hero/player_sounds.h"
#include "platform/core/object.h"
#include "platform/core/world.h"
#include "platform/physics/collider2d.h"

namespace game {
namespace {

void setShown(const engine::Ref<engine::GameObject>& object, bool shown) {
  if (object) object->setActive(shown);
}

}  // namespace

void SignScript::describe(engine::Describe<SignScript>& d) {
  d.field("towardSign", &SignScript::towardSign);
  d.field("Arrow", &SignScript::Arrow);
  d.field("Sign", &SignScript::Sign);
  d.field("hideDelay", &SignScript::hideDelay);
  d.state("timeElapsed", &SignScript::timeElapsed);
  d.op("touchSigh", &SignScript::touchSigh);
}

void SignScript::onTriggerEnter(engine::Collider2D& other) {
  if (other.gameObject().tag() != objects::kPlayer) return;
  towardSign = true;
  setShown(Arrow, true);
}

// Any collider leaving ends the prompt, even a knife passing through while the hero stays.
void SignScript::onTriggerExit(engine::Collider2D&) {
  // Only the arrow goes here; the next update sees the cleared flag and hides the message.
  towardSign = false;
  setShown(Arrow, false);
}

void SignScript::update() {
  if (world().input().getKeyDown("up") && towardSign)
    showMessage();
  else if (!towardSign)
    setShown(Sign, false);
  // Compared before the frame's time is added. With a delay of 4 and frames of 0.5 s, the eighth
  // frame after showing compares 4.0 and keeps the message; the ninth compares 4.5 and hides it.
  if (Sign && Sign->activeSelf() && timeElapsed > hideDelay) setShown(Sign, false);
  timeElapsed += deltaTime();
}

void SignScript::touchSigh() {
  if (towardSign) showMessage();
}

void SignScript::showMessage() {
  setShown(Sign, true);
  timeElapsed = 0;
  if (auto* sounds = objects::find<PlayerSounds>(world(), objects::kPlayer)) sounds->soundSign();
}

}  // namespace game
