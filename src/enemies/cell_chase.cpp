/*
 * Tests reach on x alone, then steps the cell in x and y.
 */
#include "enemies/cell_chase.h"

#include "platform/core/math.h"
#include "platform/core/object.h"

namespace game {

bool heroWithinCellReach(const engine::GameObject& cell, const engine::GameObject& hero) {
  const float cellX = cell.position().x;
  const float heroX = hero.position().x;
  // Both limits are strict: for a cell at x 200, a hero at 41 is within reach, one at 40 is not.
  return (heroX < cellX && cellX - heroX < kCellReach) || (heroX > cellX && heroX - cellX < kCellReach);
}

bool driftTowardHero(engine::GameObject& cell, const engine::GameObject& hero, float speed, float frameTime) {
  const bool follow = heroWithinCellReach(cell, hero);
  const engine::Vec3 here = cell.position();
  // Taking the cell's own z keeps the drift in its plane and lets it arrive whatever the hero's
  // depth.
  const engine::Vec3 target{hero.position().x, hero.position().y, here.z};
  if (follow && !engine::samePosition(here, target))
    cell.setPosition(engine::stepToward(here, target, speed * frameTime));
  return follow;
}

}  // namespace game
