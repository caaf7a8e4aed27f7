/*
 * Passes a component's requests for time, sequences and delayed calls on to its World, handing
 * itself over where the world must know whose they are; world_ has to be set before these are
 * used.
 */
#include "platform/core/component.h"

#include "platform/core/object.h"
#include "platform/core/registry.h"
#include "platform/core/world.h"

namespace engine {

std::string_view Component::typeName() const { return type_ ? std::string_view(type_->name) : std::string_view("?"); }

void Component::setEnabled(bool value) {
  // An unchanged value returns early, so the world hears only of real changes, and by then
  // enabled_ holds the new value.
  if (value == enabled_) return;
  enabled_ = value;
  world().setComponentEnabled(*this, value);
}

bool Component::isActiveAndEnabled() const { return enabled_ && object_->inPlay(); }

float Component::time() const { return world().time(); }
float Component::deltaTime() const { return world().deltaTime(); }

void Component::startSequence(Sequence sequence) { world().startSequence(*this, std::move(sequence)); }
void Component::stopAllSequences() { world().stopSequences(*this); }

// Rate 0 stands for a single call, so invokeRepeating with rate 0 asks the world for the same
// thing.
void Component::invoke(std::string_view operation, float delay) { world().invoke(*this, operation, delay, 0); }
void Component::invokeRepeating(std::string_view operation, float delay, float rate) {
  world().invoke(*this, operation, delay, rate);
}
void Component::cancelInvoke(std::string_view operation) { world().cancelInvoke(*this, operation); }
bool Component::isInvoking(std::string_view operation) const { return world().isInvoking(*this, operation); }

}  // namespace engine
