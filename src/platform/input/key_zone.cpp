#include "platform/input/key_zone.h"

#include "platform/core/object.h"
#include "platform/core/world.h"
#include "platform/input/input.h"
#include "platform/physics/collider2d.h"

namespace engine {

void KeyZone::describe(Describe<KeyZone>& d) {
  d.field("key", &KeyZone::key).fits([](const Json& value) {
    return Input::isKeyName(value.get<std::string>()) ? std::string() : "unknown key name " + value.dump();
  });
  d.field("tag", &KeyZone::tag);
  d.field("prompt", &KeyZone::prompt);
  d.field("onKeyDown", &KeyZone::onKeyDown);
  d.state("inside", &KeyZone::inside_);
  d.state("promptShown", &KeyZone::promptShown_);
}

void KeyZone::update() {
  if (inside_ > 0 && (!prompt || promptShown_) && world().input().getKeyDown(key)) runActions(onKeyDown, gameObject());
}

void KeyZone::lateUpdate() { promptShown_ = prompt && prompt->inPlay(); }

void KeyZone::onTriggerEnter(Collider2D& other) {
  if (other.gameObject().tag() == tag) ++inside_;
}

void KeyZone::onTriggerExit(Collider2D& other) {
  if (other.gameObject().tag() == tag && inside_ > 0) --inside_;
}

// Leaving play ends the zone's contacts, and coming back starts them anew: count afresh. A
// component only switched off keeps its contacts, and its count.
void KeyZone::onDisable() {
  if (!gameObject().inPlay()) inside_ = 0;
}

}  // namespace engine
