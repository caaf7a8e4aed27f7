#pragma once
// A chest holding one find: the hero stands at it and presses Up. An arrow prompts while the
// chest is closed; the message shows for `hideDelay` seconds or until the hero walks away.
#include "pickups/pickup_row.h"
#include "platform/core/component.h"
#include "platform/core/fields.h"
#include "platform/core/ref.h"

namespace engine {
class GameObject;
}

namespace game {

template <PickupRow Row>
class ChestForm : public engine::Component {
 public:
  engine::Ref<engine::GameObject> chest;
  engine::Ref<engine::GameObject> heroVariables;
  bool chestOpen = false;
  bool towardSign = false;
  engine::Ref<engine::GameObject> Arrow;
  engine::Ref<engine::GameObject> Sign;
  float hideDelay = 4.0f;

  static void describe(engine::Describe<ChestForm>& d);
  void update() override;
  void onTriggerEnter(engine::Collider2D& other) override;
  void onTriggerExit(engine::Collider2D& other) override;

 private:
  float timeElapsed = 0.0f;

  void open();
};

using FoundDoubleJump = ChestForm<kDoubleJumpRow>;
using FoundKnife = ChestForm<kKnifeRow>;
using FoundMap = ChestForm<kMapRow>;
using FoundWallSlide = ChestForm<kWallSlideRow>;
using FoundFirstExtraLife = ChestForm<kFirstExtraLifeRow>;
using FoundSecondExtraLife = ChestForm<kSecondExtraLifeRow>;

extern template class ChestForm<kDoubleJumpRow>;
extern template class ChestForm<kKnifeRow>;
extern template class ChestForm<kMapRow>;
extern template class ChestForm<kWallSlideRow>;
extern template class ChestForm<kFirstExtraLifeRow>;
extern template class ChestForm<kSecondExtraLifeRow>;

}  // namespace game
