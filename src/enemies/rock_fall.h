#pragma once
// A hanging rock's trap zone: the hero walking in drops the child "RockBlock", once.
#include "platform/core/component.h"
#include "platform/core/fields.h"

namespace game {

class RockFall : public engine::Component {
 public:
  bool deploy = true;  // the rock still waits to fall

  static void describe(engine::Describe<RockFall>& d);
  void onTriggerEnter(engine::Collider2D& other) override;
};

}  // namespace game
