#pragma once
// Placed in rooms: entering a room further on than the stored "roomID" submits the statistic
// "progress" (twice the room's level number) to the portal.
#include <cstdint>

#include "platform/core/component.h"
#include "platform/core/fields.h"
#include "platform/core/ref.h"
#include "rooms/level_details.h"

namespace game {

class SendProgressToZorbitane : public engine::Component {
 public:
  std::int32_t progress = 0;  // the value last submitted
  engine::Ref<LevelDetails> details;

  static void describe(engine::Describe<SendProgressToZorbitane>& d);
  void start() override;
};

}  // namespace game
