#pragma once
// A station holding one find: the hero walks into it, it tells the info bar and goes. A
// station whose find is already made is gone from its first frame on.
#include "pickups/disappear.h"
#include "pickups/pickup_row.h"
#include "platform/core/component.h"
#include "platform/core/fields.h"
#include "platform/core/ref.h"

namespace engine {
class GameObject;
}

namespace game {

template <PickupRow Row, void (Disappear::*Message)()>
class StationForm : public engine::Component {
 public:
  engine::Ref<engine::GameObject> variables;
  engine::Ref<engine::GameObject> info;

  static void describe(engine::Describe<StationForm>& d);
  void start() override;
  void update() override;
  void onTriggerEnter(engine::Collider2D& other) override;
};

using FoundDoubleJumpStation = StationForm<kDoubleJumpRow, &Disappear::show>;
using FoundWeapon = StationForm<kKnifeRow, &Disappear::show>;
using FoundMapStation = StationForm<kMapRow, &Disappear::show>;
using FoundWallStickStation = StationForm<kWallSlideRow, &Disappear::show>;
using FoundFirstExtraLifeStation = StationForm<kFirstExtraLifeRow, &Disappear::showMedkit>;
using FoundSecondExtraLifeStation = StationForm<kSecondExtraLifeRow, &Disappear::showMedkit>;

extern template class StationForm<kDoubleJumpRow, &Disappear::show>;
extern template class StationForm<kKnifeRow, &Disappear::show>;
extern template class StationForm<kMapRow, &Disappear::show>;
extern template class StationForm<kWallSlideRow, &Disappear::show>;
extern template class StationForm<kFirstExtraLifeRow, &Disappear::showMedkit>;
extern template class StationForm<kSecondExtraLifeRow, &Disappear::showMedkit>;

}  // namespace game
