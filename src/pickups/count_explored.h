#pragma once
// The statistics screen: kills, deaths and play time from the saved record, read once.
#include "platform/core/component.h"
#include "platform/core/fields.h"
#include "platform/core/ref.h"

namespace engine {
class GameObject;
}

namespace game {

class CountExplored : public engine::Component {
 public:
  // The screen shows this many kills more than the record holds.
  static constexpr long long kShownExtraKills = 3;

  engine::Ref<engine::GameObject> variables;
  engine::Ref<engine::GameObject> killsVal;
  engine::Ref<engine::GameObject> deathVal;
  engine::Ref<engine::GameObject> timeVal;

  static void describe(engine::Describe<CountExplored>& d);
  void start() override;
};

}  // namespace game
