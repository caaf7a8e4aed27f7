/*
 * Moves its object toward the target by speed times the frame time, and once there stops both
 * backgrounds from scrolling.
 */
#include "presentation/landscape_mover.h"

#include "platform/core/math.h"
#include "platform/core/object.h"
#include "platform/core/world.h"
#include "presentation/anim_starfield.h"

namespace game {
namespace {

void stopScrolling(const engine::Ref<engine::GameObject>& background) {
  // A background that is unset or has no AnimStarfield is skipped.
  if (auto* starfield = background ? background->getComponent<AnimStarfield>() : nullptr) starfield->speed = {0, 0};
}

}  // namespace

void LandscapeMover::describe(engine::Describe<LandscapeMover>& d) {
  d.field("background_1", &LandscapeMover::background_1);
  d.field("background_2", &LandscapeMover::background_2);
  d.field("target", &LandscapeMover::target);
  d.field("speed", &LandscapeMover::speed);
}

void LandscapeMover::update() {
  if (!target) return;
  const engine::Vec3 here = gameObject().position();
  const engine::Vec3 goal = target->position();
  if (!engine::samePosition(here, goal)) {
    gameObject().setPosition(engine::stepToward(here, goal, speed * deltaTime()));
  } else if (world().sceneName() != "scene_cutscene_4") {
    // In "scene_cutscene_4" this branch is not taken, so the backgrounds scroll on after arrival.
    // Elsewhere it repeats every frame at the goal, setting the same zero speed.
    stopScrolling(background_1);
    stopScrolling(background_2);
  }
}

}  // namespace game
