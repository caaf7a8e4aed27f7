#pragma once
// The life display: shows the picture for the hero's current number of lives.
#include <cstdint>
#include <vector>

#include "platform/assets.h"
#include "platform/component.h"
#include "platform/fields.h"
#include "platform/ref.h"
#include "platform/ui_widgets.h"

namespace engine {
class GameObject;
}

namespace game {

class LiveMeter : public engine::Component {
 public:
  std::vector<const engine::Sprite*> sprites;  // one per life count, from 0
  engine::Ref<engine::Image> myImageComponent;
  engine::Ref<engine::GameObject> heroVariables;
  std::int32_t lives = 0;

  static void describe(engine::Describe<LiveMeter>& d);
  void start() override;
  void update() override;

 private:
  void show();
};

}  // namespace game
