#pragma once
// Keeps the object it sits on across scene loads.
#include "platform/core/component.h"
#include "platform/core/fields.h"

namespace game {

class DontDestroy : public engine::Component {
 public:
  static void describe(engine::Describe<DontDestroy>& d);
  void awake() override;
};

}  // namespace game
