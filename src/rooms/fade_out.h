#pragma once
// Starts the full-screen fade's reveal once, as soon as "FadeCanvas" can be found.
#include "platform/core/component.h"
#include "platform/core/fields.h"
#include "platform/core/ref.h"

namespace engine {
class GameObject;
}

namespace game {

class FadeOut : public engine::Component {
 public:
  engine::Ref<engine::GameObject> fadeCanvas;

  static void describe(engine::Describe<FadeOut>& d);
  void start() override;
  void update() override;

 private:
  bool call = false;
};

}  // namespace game
