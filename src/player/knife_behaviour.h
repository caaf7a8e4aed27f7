#pragma once
// A thrown knife: flies level at `speed` for `lifeCycle` seconds, or until its trigger meets
// solid ground or anything deadly, and leaves a puff of dust where it ends.
#include <cstdint>

#include "platform/content/assets.h"
#include "platform/core/component.h"
#include "platform/core/fields.h"
#include "platform/core/ref.h"
#include "platform/physics/rigidbody2d.h"

namespace game {

class KnifeBehaviour : public engine::Component {
 public:
  std::int32_t speed = 200;  // negative flies left
  const engine::Template* dustPrefab = nullptr;
  float lifeCycle = 0.3f;

  static void describe(engine::Describe<KnifeBehaviour>& d);
  void awake() override;
  void fixedUpdate() override;
  void onTriggerEnter(engine::Collider2D& other) override;

 private:
  void end();

  engine::Ref<engine::Rigidbody2D> myBody;
  float timeElapsed = 0;  // seconds flown
};

}  // namespace game
