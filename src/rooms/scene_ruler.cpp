#include "rooms/scene_ruler.h"

#include "platform/core/object.h"

namespace game {

namespace {
// The rectangle rule for one axis: outside the range pins to the bound, strictly inside
// follows, exactly on a bound leaves the value as it was.
float ruled(float current, float t, float lo, float hi) {
  if (t < lo) return lo;
  if (t > hi) return hi;
  if (lo < t && t < hi) return t;
  return current;
}
}  // namespace

void SceneRuler::describe(engine::Describe<SceneRuler>& d) {
  d.field("target", &SceneRuler::target);
  d.state("_t", &SceneRuler::_t);
  d.field("minX", &SceneRuler::minX);
  d.field("maxX", &SceneRuler::maxX);
  d.field("minY", &SceneRuler::minY);
  d.field("maxY", &SceneRuler::maxY);
  d.field("onlyX", &SceneRuler::onlyX);
  d.field("onlyY", &SceneRuler::onlyY);
  d.field("botchXY", &SceneRuler::bothXY);
  d.state("deploy", &SceneRuler::deploy);
}

void SceneRuler::start() {
  if (target) _t = target;
}

void SceneRuler::update() {
  if (!target) return;
  if (_t != target) _t = target;  // the content may point it elsewhere later
  const engine::Vec3 t = _t->position();
  engine::Vec3 p = followModes(gameObject().position(), t);
  p.x = ruled(p.x, t.x, minX, maxX);
  p.y = ruled(p.y, t.y, minY, maxY);
  if (p != gameObject().position()) gameObject().setPosition(p);
}

// Partial follows that run before the rectangle rule; they only show for a target lying
// exactly on a bound, which the rectangle rule leaves alone.
engine::Vec3 SceneRuler::followModes(engine::Vec3 follower, engine::Vec3 t) {
  if ((onlyX || bothXY) && minX <= t.x && t.x <= maxX) follower.x = t.x;
  if ((onlyY || bothXY) && minY <= t.y && t.y <= maxY) follower.y = t.y;
  if (onlyY && !deploy && t.y <= minY) {
    deploy = true;
    follower.y = minY;
  }
  return follower;
}

}  // namespace game
