#pragma once
// The life display: shows the picture for the hero's current number of lives.
#include <cstdint>
#include <vector>

#include "platform/content/assets.h"
#include "platform/core/component.h"
#include "platform/core/fields.h"
#include "platform/core/ref.h"
#include "platform/ui/ui_widgets.h"

namespace engine {
class GameObject;
}

namespace game {

class LifeMeter : public engine::Component {
 public:
  std::vector<const engine::Sprite*> sprites;  // one per life count, from 0
  engine::Ref<engine::Image> myImageComponent;
  engine::Ref<engine::GameObject> heroVariables;
  std::int32_t lives = 0;

  static void describe(engine::Describe<LifeMeter>& d);
  void start() override;
  void update() override;

 private:
  void show();
};

}  // namespace game
