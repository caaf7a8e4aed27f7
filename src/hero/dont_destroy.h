#pragma once
// Keeps the object it sits on across scene loads.
#include "platform/component.h"
#include "platform/fields.h"

namespace game {

class DontDestroy : public engine::Component {
 public:
  static void describe(engine::Describe<DontDestroy>& d);
  void awake() override;
};

}  // namespace game
