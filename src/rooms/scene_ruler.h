#pragma once
// Makes its own object follow a target, held inside a rectangle.
#include "platform/core/component.h"
#include "platform/core/fields.h"
#include "platform/core/ref.h"

namespace engine {
class GameObject;
}

namespace game {

class SceneRuler : public engine::Component {
 public:
  engine::Ref<engine::GameObject> target;
  float minX = 0, maxX = 0, minY = 0, maxY = 0;
  bool onlyX = false, onlyY = false, bothXY = false;

  static void describe(engine::Describe<SceneRuler>& d);
  void start() override;
  void update() override;

 private:
  engine::Vec3 followModes(engine::Vec3 follower, engine::Vec3 t);

  engine::Ref<engine::GameObject> _t;
  bool deploy = false;
};

}  // namespace game
