/*
 * Moves a value by a limited step; the Vec2 form runs through Vec3 with z at 0.
 */
#include "platform/core/math.h"

namespace engine {

Vec3 stepToward(Vec3 from, Vec3 to, float maxDistance) {
  Vec3 delta = to - from;
  float distance = delta.length();
  // The zero test prevents a division by zero when maxDistance is negative.
  if (distance <= maxDistance || distance == 0.0f) return to;
  return from + delta * (maxDistance / distance);
}

Vec2 stepToward(Vec2 from, Vec2 to, float maxDistance) {
  return stepToward(Vec3(from), Vec3(to), maxDistance).xy();
}

float stepToward(float from, float to, float maxDistance) {
  if (std::fabs(to - from) <= maxDistance) return to;
  return to > from ? from + maxDistance : from - maxDistance;
}

}  // namespace engine
