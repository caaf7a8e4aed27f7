#pragma once
// A station holding one find: the hero walks into it, it tells the info bar and goes. A
// station whose find is already made is gone from its first frame on.
#include "pickups/desapear.h"
#include "pickups/pickup_row.h"
#include "platform/core/component.h"
#include "platform/core/fields.h"
#include "platform/core/ref.h"

namespace engine {
class GameObject;
}

namespace game {

template <PickupRow Row, void (Desapear::*Message)()>
class StationForm : public engine::Component {
 public:
  engine::Ref<engine::GameObject> variables;
  engine::Ref<engine::GameObject> info;

  static void describe(engine::Describe<StationForm>& d);
  void start() override;
  void update() override;
  void onTriggerEnter(engine::Collider2D& other) override;
};

using FoundDoublwJumpStation = StationForm<kDoubleJumpRow, &Desapear::show>;
using FoundWeapon = StationForm<kKnifeRow, &Desapear::show>;
using FoundMapStation = StationForm<kMapRow, &Desapear::show>;
using FoundWallStickStation = StationForm<kWallSlideRow, &Desapear::show>;
using FoundFirstExtraLifeStation = StationForm<kFirstExtraLifeRow, &Desapear::showMedkit>;
using FoundSecondExtraLifeStation = StationForm<kSecondExtraLifeRow, &Desapear::showMedkit>;

extern template class StationForm<kDoubleJumpRow, &Desapear::show>;
extern template class StationForm<kKnifeRow, &Desapear::show>;
extern template class StationForm<kMapRow, &Desapear::show>;
extern template class StationForm<kWallSlideRow, &Desapear::show>;
extern template class StationForm<kFirstExtraLifeRow, &Desapear::showMedkit>;
extern template class StationForm<kSecondExtraLifeRow, &Desapear::showMedkit>;

}  // namespace game
