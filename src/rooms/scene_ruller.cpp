#include "rooms/scene_ruller.h"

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

void SceneRuller::describe(engine::Describe<SceneRuller>& d) {
  d.field("target", &SceneRuller::target);
  d.state("_t", &SceneRuller::_t);
  d.field("minX", &SceneRuller::minX);
  d.field("maxX", &SceneRuller::maxX);
  d.field("minY", &SceneRuller::minY);
  d.field("maxY", &SceneRuller::maxY);
  d.field("onlyX", &SceneRuller::onlyX);
  d.field("onlyY", &SceneRuller::onlyY);
  d.field("botchXY", &SceneRuller::botchXY);
  d.state("deploy", &SceneRuller::deploy);
}

void SceneRuller::start() {
  if (target) _t = target;
}

void SceneRuller::update() {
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
engine::Vec3 SceneRuller::followModes(engine::Vec3 follower, engine::Vec3 t) {
  if ((onlyX || botchXY) && minX <= t.x && t.x <= maxX) follower.x = t.x;
  if ((onlyY || botchXY) && minY <= t.y && t.y <= maxY) follower.y = t.y;
  if (onlyY && !deploy && t.y <= minY) {
    deploy = true;
    follower.y = minY;
  }
  return follower;
}

}  // namespace game
