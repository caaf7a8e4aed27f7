#pragma once
// An arrow: flies at a constant horizontal speed and goes at the first thing it touches.
#include <cstdint>

#include "platform/core/component.h"
#include "platform/core/fields.h"
#include "platform/core/ref.h"
#include "platform/physics/rigidbody2d.h"

namespace game {

class ArrowLeft : public engine::Component {
 public:
  std::int32_t speed = -200;  // negative flies left

  static void describe(engine::Describe<ArrowLeft>& d);
  void awake() override;
  void fixedUpdate() override;
  void onTriggerEnter(engine::Collider2D& other) override;

 private:
  engine::Ref<engine::Rigidbody2D> myBody;
};

}  // namespace game
