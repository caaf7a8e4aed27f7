#pragma once
// A hanging stone's trap zone: the hero walking in drops the child "Stone" and sets it rolling.
#include "platform/core/component.h"
#include "platform/core/fields.h"
#include "platform/core/ref.h"

namespace engine {
class Animator;
}

namespace game {

class StoneFall : public engine::Component {
 public:
  bool deploy = true;  // the stone still waits to fall

  static void describe(engine::Describe<StoneFall>& d);
  void awake() override;
  void onTriggerEnter(engine::Collider2D& other) override;

 private:
  engine::Ref<engine::Animator> animator;  // the stone's
};

}  // namespace game
