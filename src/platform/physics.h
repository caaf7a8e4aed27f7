#pragma once
// Physics on Box2D (owned by the physics module; the world calls these three each step).
#include <memory>

namespace engine {

class World;

class Physics {
 public:
  explicit Physics(World& world);
  ~Physics();
  void beforeStep();         // moved transforms into bodies, rescaled colliders rebuilt
  void step(float seconds);  // one fixed step; dynamic bodies write their positions back
  void deliverContacts();    // the step's enter, stay and leave notifications

 private:
  World& world_;
};

}  // namespace engine
