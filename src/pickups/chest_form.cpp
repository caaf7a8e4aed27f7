#include "pickups/chest_form.h"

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

template <PickupRow Row>
void ChestForm<Row>::describe(engine::Describe<ChestForm>& d) {
  d.field("chest", &ChestForm::chest);
  d.field("heroVariables", &ChestForm::heroVariables);
  d.field("chestOpen", &ChestForm::chestOpen);
  d.field("towardSign", &ChestForm::towardSign);
  d.field("Arrow", &ChestForm::Arrow);
  d.field("Sign", &ChestForm::Sign);
  d.field("hideDelay", &ChestForm::hideDelay);
  d.state("timeElapsed", &ChestForm::timeElapsed);
}

template <PickupRow Row>
void ChestForm<Row>::onTriggerEnter(engine::Collider2D& other) {
  if (other.gameObject().tag() != objects::kPlayerTag || chestOpen) return;
  towardSign = true;
  setShown(Arrow, true);
}

// Any collider leaving ends the prompt, even a knife passing through while the hero stays.
template <PickupRow Row>
void ChestForm<Row>::onTriggerExit(engine::Collider2D&) {
  towardSign = false;
  setShown(Arrow, false);
}

template <PickupRow Row>
void ChestForm<Row>::update() {
  if (!objects::lookedUpNow(heroVariables, world(), objects::kHeroVariables)) {
    if (const auto* hero = heroVariables->getComponent<HeroVariables>()) chestOpen = hero->*Row.flag;
  }
  setShown(chest, !chestOpen);

  const bool upPressed = world().input().getKeyDown("up");
  if (upPressed) {
    if (!towardSign)
      setShown(Sign, false);
    else if (!chestOpen)
      open();
  } else if (!towardSign) {
    setShown(Sign, false);
  }
  if (Sign && Sign->activeSelf() && timeElapsed > hideDelay) setShown(Sign, false);
  timeElapsed += deltaTime();
}

template <PickupRow Row>
void ChestForm<Row>::open() {
  auto* hero = componentOf<HeroVariables>(heroVariables);
  // `chestOpen` lags a frame behind the flag (and a whole frame when the game state was only
  // just found), so the flag itself decides: an extra life is never granted twice.
  if (hero && !(hero->*Row.flag)) {
    (hero->*Row.found)();
    if (auto* player = world().find(objects::kPlayer))
      if (auto* sounds = player->template getComponent<PlayerSounds>()) sounds->soundAbility();
  }
  timeElapsed = 0;
  setShown(Sign, true);
}

template class ChestForm<kDoubleJumpRow>;
template class ChestForm<kKnifeRow>;
template class ChestForm<kMapRow>;
template class ChestForm<kWallSlideRow>;
template class ChestForm<kFirstExtraLifeRow>;
template class ChestForm<kSecondExtraLifeRow>;

}  // namespace game
