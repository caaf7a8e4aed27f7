#pragma once
// The Droid's room, laid out once per visit on the first frame that finds HeroVariables:
// before the Droid is beaten its fake walls, fake routes, the Droid and its trigger are there
// and the true routes are not; afterwards the other way round. (When the Droid is beaten
// during the visit, the Droid opens the room itself.)
#include "platform/core/component.h"
#include "platform/core/fields.h"
#include "platform/core/ref.h"

namespace engine {
class GameObject;
}

namespace game {

class DroidSceneRules : public engine::Component {
 public:
  engine::Ref<engine::GameObject> variables;
  engine::Ref<engine::GameObject> fakeWall_1;
  engine::Ref<engine::GameObject> fakeWall_2;
  engine::Ref<engine::GameObject> fakeRoutes;
  engine::Ref<engine::GameObject> trueRoutes;
  engine::Ref<engine::GameObject> boss;
  engine::Ref<engine::GameObject> bossTrigger;

  static void describe(engine::Describe<DroidSceneRules>& d);
  void update() override;

 private:
  bool called = false;
};

}  // namespace game
