/*
 * Implements one pickup station for several finds, with the flag, the operation that records it
 * and the info bar message fixed by template parameters. The start and update hooks obtain the
 * shared hero variables, and update switches the station off once its flag is set. Touching it
 * records the find, shows the message and destroys the station.
 */
#include "pickups/station_form.h"

#include "game/known_objects.h"
#include "hero/player_sounds.h"
#include "platform/core/object.h"
#include "platform/core/world.h"
#include "platform/physics/collider2d.h"

namespace game {

template <PickupRow Row, void (Disappear::*Message)()>
void StationForm<Row, Message>::describe(engine::Describe<StationForm>& d) {
  d.field("variables", &StationForm::variables);
  d.field("info", &StationForm::info);
}

template <PickupRow Row, void (Disappear::*Message)()>
void StationForm<Row, Message>::start() {
  variables = world().find(objects::kHeroVariables);
}

template <PickupRow Row, void (Disappear::*Message)()>
void StationForm<Row, Message>::update() {
  // Past this line `variables` is dereferenced without another check.
  if (objects::lookedUpNow(variables, world(), objects::kHeroVariables)) return;
  const auto* hero = variables->getComponent<HeroVariables>();
  if (hero && hero->*Row.flag) gameObject().setActive(false);
}

template <PickupRow Row, void (Disappear::*Message)()>
void StationForm<Row, Message>::onTriggerEnter(engine::Collider2D& other) {
  engine::GameObject& taker = other.gameObject();
  if (taker.tag() != objects::kPlayerTag || !variables) return;
  auto* hero = variables->getComponent<HeroVariables>();
  // The flag, not the station's presence, decides: a hero with two colliders enters twice in
  // one step, and the first physics step comes before the first frame's check.
  if (hero && hero->*Row.flag) return;
  if (auto* sounds = taker.getComponent<PlayerSounds>()) sounds->soundPowerup();
  // Recorded during the contact itself, so a second contact in the same step finds the flag set
  // and returns above.
  if (hero) (hero->*Row.found)();
  if (auto* bar = componentOf<Disappear>(info)) (bar->*Message)();
  world().destroy(gameObject());
}

// The member bodies live in this file, so each form needs its instantiation here to match the
// header's `extern template` line; a new form without one would fail to link.
template class StationForm<kDoubleJumpRow, &Disappear::show>;
template class StationForm<kKnifeRow, &Disappear::show>;
template class StationForm<kMapRow, &Disappear::show>;
template class StationForm<kWallSlideRow, &Disappear::show>;
template class StationForm<kFirstExtraLifeRow, &Disappear::showMedkit>;
template class StationForm<kSecondExtraLifeRow, &Disappear::showMedkit>;

}  // namespace game
