#pragma once
// Starts the full-screen fade's reveal when its scene starts, if the scene has "FadeCanvas".
#include "platform/core/component.h"
#include "platform/core/fields.h"
#include "platform/core/ref.h"

namespace engine {
class GameObject;
}

namespace game {

class FadeIn : public engine::Component {
 public:
  engine::Ref<engine::GameObject> fadeCanvas;

  static void describe(engine::Describe<FadeIn>& d);
  void start() override;
};

}  // namespace game
