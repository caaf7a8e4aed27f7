#pragma once
// Keeps the full-screen fade pointed at `level`, so whatever starts the fade to black leads
// there.
#include <string>

#include "platform/core/component.h"
#include "platform/core/fields.h"
#include "platform/core/ref.h"

namespace engine {
class GameObject;
}

namespace game {

class ProceedToLevel : public engine::Component {
 public:
  engine::Ref<engine::GameObject> fadeCanvas;
  std::string level;

  static void describe(engine::Describe<ProceedToLevel>& d);
  void start() override;
  void update() override;
};

}  // namespace game
