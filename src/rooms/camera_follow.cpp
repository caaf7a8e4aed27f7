/*
 * Moves its own object after the hero found by tag. Each lateUpdate() first notes a change of room
 * name, then looks up the hero, makes a pending jump, and glides for whatever distance is left.
 * `reposition` carries the jump, so one requested while there is no hero waits until there is.
 */
#include "rooms/camera_follow.h"

#include <cmath>

#include "game/known_objects.h"
#include "platform/core/object.h"
#include "platform/drawing/camera.h"
#include "platform/drawing/debug_overlay.h"
#include "platform/core/world.h"
#include "rooms/level_details.h"

namespace game {

namespace {
// Goals are whole units, halves going to the even neighbour (nearbyint in the default mode).
float roundHalfEven(float v) { return std::nearbyint(v); }
}  // namespace

void CameraFollow::describe(engine::Describe<CameraFollow>& d) {
  d.field("target", &CameraFollow::target);
  d.state("_t", &CameraFollow::_t);
  d.state("lastSceneName", &CameraFollow::lastSceneName);
  d.state("currentSceneName", &CameraFollow::currentSceneName);
  d.state("reposition", &CameraFollow::reposition);
  // The vertical dead zone: the hero moves between these lines without the view following.
  d.debugLines([](const CameraFollow& self, engine::DebugLines& lines) {
    const engine::Vec3 at = self.gameObject().position();
    const auto* camera = self.getComponent<engine::Camera>();
    const engine::Settings& settings = self.world().settings();
    // Half the view's height times its aspect ratio: a half height of 90 in a 320 by 180 view
    // gives 160.
    const float halfWidth = camera ? camera->orthographicSize * settings.nativeWidth / settings.nativeHeight : 80.0f;
    for (float y : {at.y - kDeadZone, at.y + kDeadZone})
      lines.line({at.x - halfWidth, y}, {at.x + halfWidth, y}, kDeadZoneColor);
  });
}

void CameraFollow::start() {
  auto* hero = world().findWithTag(objects::kPlayerTag);
  if (!hero) return;
  const engine::Vec3 h = hero->position();
  // A hero at (10.5, 3.5) puts the view at (10, 36): both halves round to the even number, then 32
  // is added to the height. The depth is kept.
  gameObject().setPosition({roundHalfEven(h.x), roundHalfEven(h.y) + kStartLift, gameObject().position().z});
}

void CameraFollow::lateUpdate() {
  // A new room name (or an empty one) means a fresh room: jump instead of gliding.
  if (auto* details = world().find(objects::kLevelDetails)) {
    // An empty lastSceneName also asks for the jump, which centres the view on the hero without
    // the lift that start() adds.
    if (auto* level = details->getComponent<LevelDetails>();
        level && (lastSceneName.empty() || level->currentSceneName != lastSceneName)) {
      lastSceneName = level->currentSceneName;
      reposition = true;
    }
  }

  // Looked up anew every frame, so a replaced hero is picked up.
  target = world().findWithTag(objects::kPlayerTag);
  if (!target) return;
  _t = target;

  engine::GameObject& self = gameObject();
  if (reposition) {
    const engine::Vec3 h = _t->position();
    self.setPosition({roundHalfEven(h.x), roundHalfEven(h.y), self.position().z});
    reposition = false;
  }

  const engine::Vec3 cam = self.position();
  const engine::Vec3 hero = _t->position();
  const float goalX = roundHalfEven(hero.x);
  // The goal lies 40 beyond the hero, not at the zone's edge. With the view at 0 and the hero at
  // 50 the goal is 90, but the glide stops once the view reaches 10, where the hero is back inside
  // the zone.
  if (hero.y < cam.y - kDeadZone)
    moveToward({goalX, roundHalfEven(hero.y) - kDeadZone, kFollowDepth});
  else if (hero.y > cam.y + kDeadZone)
    moveToward({goalX, roundHalfEven(hero.y) + kDeadZone, kFollowDepth});

  // The height is read again because the vertical glide may just have changed it; `cam.y` would
  // pull the view back.
  if (hero.x != cam.x) moveToward({goalX, self.position().y, kFollowDepth});
}

// Caps one step at kSpeed times the frame time: 100 * 0.02 = 2 units in a 0.02-second frame.
void CameraFollow::moveToward(engine::Vec3 goal) {
  gameObject().setPosition(engine::stepToward(gameObject().position(), goal, kSpeed * deltaTime()));
}

}  // namespace game
