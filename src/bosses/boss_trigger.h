#pragma once
// The zone at an arena's entrance that starts the Droid's or the Bee's fight when the hero
// walks in: it holds the hero, hides the touch movement buttons and calls the boss out (the
// Bee's arena also shuts its doors). It fires once; an empty `bossname` disables it.
#include <string>

#include "platform/core/component.h"
#include "platform/core/fields.h"
#include "platform/core/ref.h"

namespace engine {
class GameObject;
}

namespace game {

class BossTrigger : public engine::Component {
 public:
  engine::Ref<engine::GameObject> player;
  engine::Ref<engine::GameObject> variables;
  engine::Ref<engine::GameObject> boss;
  std::string bossname;  // "Droid" or "Bee"

  static void describe(engine::Describe<BossTrigger>& d);
  void start() override;
  void update() override;
  void onTriggerEnter(engine::Collider2D& other) override;

 private:
  void findMissing();
  void callOutBoss();

  bool activated = false;
};

}  // namespace game
